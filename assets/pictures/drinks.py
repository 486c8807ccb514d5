"""The glass (back and front) and the 20 drinks that stand in it, with their strip icons.

A drink picture is the liquid only, anchored at the glass's lower-left corner; the eating
screen uses it as its own mask and slides it down, so the level sinks."""
import random

from art import BERRY, CREAM, WHITE, Doc, darker, lighter, mix, polar, star_points, poly_path
from _food import leaf, slice_, wedge
from layout import DRINK_COUNT, SIZE

CW, CH = SIZE["cup"]
GLASS = "#DDF3FB"
# A short tumbler standing on the table behind the plate: its foot is hidden by the plate's rim,
# its top and the straw stay under the strip of the decoration screen on 2:3 and 3:4 screens
# (svg units of the cup canvas, y down).
RIM_Y, BASE_Y = 156, 258
RIM_X0, RIM_X1, BASE_X0, BASE_X1 = 28, 142, 42, 128
STRAW_TOP = RIM_Y - 26
GARNISH_TOP = RIM_Y - 56   # a pick's ball or star, an umbrella
IN_TOP, IN_BOTTOM = RIM_Y + 10, BASE_Y - 14
IN_L_TOP, IN_R_TOP, IN_L_BOT, IN_R_BOT = RIM_X0 + 8, RIM_X1 - 8, BASE_X0 + 8, BASE_X1 - 8
U = (IN_R_TOP - IN_L_TOP) / 138   # what floats in a drink was first sized for a glass 138 wide


def inner_x(y):
    t = (y - IN_TOP) / (IN_BOTTOM - IN_TOP)
    return IN_L_TOP + (IN_L_BOT - IN_L_TOP) * t, IN_R_TOP + (IN_R_BOT - IN_R_TOP) * t


def glass_outline():
    return ("M%d,%d L%d,%d L%d,%d Q%d,%d %d,%d L%d,%d Q%d,%d %d,%d Z"
            % (RIM_X0, RIM_Y, RIM_X1, RIM_Y, BASE_X1, BASE_Y - 14, BASE_X1 - 1, BASE_Y, BASE_X1 - 12, BASE_Y,
               BASE_X0 + 12, BASE_Y, BASE_X0 + 1, BASE_Y, BASE_X0, BASE_Y - 14))


def glass_back():
    d = Doc(CW, CH)
    d.shadow(CW / 2 + 4, BASE_Y + 2, (BASE_X1 - BASE_X0) / 2 + 10, 8, 0.2)
    d.path(glass_outline(), GLASS, flat=True, stroke=darker(GLASS, 0.7), width=4, opacity=0.85)
    d.ellipse(CW / 2, RIM_Y + 2, (RIM_X1 - RIM_X0) / 2, 7, lighter(GLASS, 0.4), hl=False, flat=True,
              stroke=darker(GLASS, 0.7), width=3)
    return d


def glass_front():
    d = Doc(CW, CH)
    # A striped straw shared by every drink, leaning out over the rim.
    d.raw('<g transform="rotate(14 %d %d)">' % (RIM_X1 - 30, RIM_Y))
    d.rrect(RIM_X1 - 38, STRAW_TOP, 13, BASE_Y - 30 - STRAW_TOP, 6.5, BERRY, hl=False, width=3)
    for y in range(STRAW_TOP + 8, BASE_Y - 40, 20):
        d.rrect(RIM_X1 - 37, y, 11, 8, 2, WHITE, hl=False, flat=True, stroke="none")
    d.raw("</g>")
    d.path(glass_outline(), "none", stroke=darker(GLASS, 0.62), width=5)
    d.curve("M%d,%d L%d,%d" % (RIM_X0, RIM_Y, RIM_X1, RIM_Y), darker(GLASS, 0.62), 5)
    d.rrect(RIM_X0 + 12, RIM_Y + 16, 9, BASE_Y - RIM_Y - 40, 4.5, WHITE, hl=False, flat=True, stroke="none",
            opacity=0.5)
    d.rrect(RIM_X0 + 25, RIM_Y + 24, 5, BASE_Y - RIM_Y - 70, 2.5, WHITE, hl=False, flat=True, stroke="none",
            opacity=0.35)
    return d


def a(color, top=None, **kw):
    return color, top, kw


# colour of the liquid, topping, and what floats in it; `level` is how far down the glass the
# surface is, `rim` what stands over the rim (kind, colour). No two drinks share level, topping
# and garnish, so each has its own outline above the glass, not only its own colour.
DRINKS = [
    a("#FFA726", "foam", rim=("wheel", "#FB8C00")),                        # orange juice
    a("#F9E07F", None, bubbles=True, level=0.1, rim=("ball", "#8BC34A")),  # apple juice
    a("#F8BBD0", "cream", berry="#E53950"),                                # strawberry milk
    a("#8D5A3B", "marshmallow"),                                           # chocolate milk
    a("#FFFFFF", "foam", level=0.5),                                       # milk
    a("#FFF176", None, ice=True, rim=("wedge", "#FDD835")),                # lemonade
    a("#7B1FA2", None, bubbles=True, level=0.45, rim=("ball", "#9C27B0")),  # grape juice
    a("#EF5350", None, ice=True, level=0.1, rim=("wedge", "#EF5350")),     # watermelon juice
    a("#9CCC65", "cream", level=0.5, rim=("wheel", "#8BC34A")),            # kiwi smoothie
    a("#5C6BC0", "cream", berry="#3F51B5", level=0.1),                     # blueberry smoothie
    a("#FFB74D", "foam", layer="#FFE0B2", rim=("sprig", "#43A047")),       # mango lassi
    a("#F48FB1", None, ice=True, rim=("umbrella", "#5BC0EB")),             # pink lemonade
    a("#6D4C41", "tower", sprinkles=True),                                 # hot cocoa
    a("#A5D6A7", None, ice=True, level=0.1, rim=("sprig", "#2E7D32")),     # mint
    a("#FFCC80", "foam", layer="#FFAB91", level=0.3, rim=("ball", "#FF8A65")),  # peach
    a("#C2185B", None, cherry=True),                                       # cherry
    a("#FFF59D", "cream", banana=True, level=0.45),                        # banana milk
    a("#E91E63", None, layer="#FFEB3B", level=0.1, rim=("umbrella", "#FFC83D")),  # sunrise layers
    a("#4FC3F7", None, bubbles=True, star=True, rim=("star", "#FFC83D")),  # blue soda
    a("#FFE0B2", "tower", cherry=True, level=0.45),                        # vanilla shake
]
assert len(DRINKS) == DRINK_COUNT


def liquid(d, color, top, kw, ox=0, oy=0, sx=1.0):
    """Fill the glass from the bottom to the drink level; ox, oy, sx place it in an icon."""
    level = IN_TOP + (IN_BOTTOM - IN_TOP) * kw.get("level", 0.3)    # svg y of the surface in cup units
    u = U    # sizes of what floats in it, in cup units
    pts = [(inner_x(level)[0], level), (inner_x(level)[1], level), (inner_x(IN_BOTTOM)[1], IN_BOTTOM),
           (inner_x(IN_BOTTOM)[0], IN_BOTTOM)]
    tr = lambda p: (ox + p[0] * sx, oy + p[1] * sx)
    P = [tr(p) for p in pts]
    d.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z" % (P[0] + P[1] + P[2] + (P[2][0] - 4 * u * sx, P[2][1] + 10 * u * sx)
                                                                        + P[3]), color, stroke=darker(color, 0.7),
           width=3)
    if kw.get("layer"):
        mid = (level + IN_BOTTOM) / 2 + 20 * u
        l, r = inner_x(mid)
        Q = [tr(p) for p in ((l, mid), (r, mid), (inner_x(IN_BOTTOM)[1], IN_BOTTOM), (inner_x(IN_BOTTOM)[0], IN_BOTTOM))]
        d.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z"
               % (Q[0] + ((Q[0][0] + Q[1][0]) / 2, Q[0][1] + 14 * u * sx) + Q[1] + Q[2] + Q[3]), kw["layer"], width=0)
    rnd = random.Random(color)
    cx = ox + CW / 2 * sx
    if kw.get("ice"):
        for i in range(2):
            x, y = cx + (i * 40 - 30) * u * sx, oy + (level + (30 + i * 24) * u) * sx
            d.rrect(x, y, 34 * u * sx, 30 * u * sx, 8 * u * sx, "#FFFFFF", hl=True, stroke=darker(color, 0.75), width=2, opacity=0.75)
    if kw.get("bubbles"):
        for _ in range(10):
            x, y = cx + rnd.uniform(-45, 45) * u * sx, oy + rnd.uniform(level + 20 * u, IN_BOTTOM - 20 * u) * sx
            d.circle(x, y, rnd.uniform(3, 7) * u * sx, lighter(color, 0.6), hl=False, width=1.5,
                     stroke=lighter(color, 0.8), opacity=0.8)
    if kw.get("leaf"):
        for i in range(2):
            d.ellipse(cx + (i * 36 - 18) * u * sx, oy + (level + 4 * u) * sx, 16 * u * sx, 8 * u * sx, "#43A047", rot=(-30, 30)[i])
    if top in ("foam", "cream"):
        l, r = inner_x(level)
        bumps = 5 if top == "foam" else 4
        for i in range(bumps):
            x = ox + (l + (r - l) * (i + 0.5) / bumps) * sx
            d.circle(x, oy + (level - (4 if top == "foam" else 12) * u) * sx, ((r - l) / bumps * 0.62) * sx,
                     lighter(color, 0.75) if top == "foam" else CREAM, hl=i == 1, width=2.5)
    if top == "tower":   # whipped cream piled up in three rings
        l, r = inner_x(level)
        for k, (wk, up) in enumerate(((0.5, 6), (0.36, 26), (0.2, 42))):
            x = ox + (l + r) / 2 * sx
            d.ellipse(x, oy + (level - up * u) * sx, (r - l) * wk * sx, 13 * u * sx, CREAM, hl=k == 2, width=2.5)
    if top == "marshmallow":
        for i, x in enumerate((-30, 0, 28)):
            d.rrect(cx + (x - 14) * u * sx, oy + (level - (18 + (i % 2) * 8) * u) * sx, 28 * u * sx, 24 * u * sx, 7 * u * sx,
                    ("#FFFFFF", "#F8BBD0", "#FFFFFF")[i], width=2.5)
    if kw.get("sprinkles"):
        for i in range(9):
            x = cx + rnd.uniform(-40, 40) * u * sx
            y = oy + (level - rnd.uniform(4, 22) * u) * sx
            d.line([(x, y), (x + 6 * u * sx, y - 4 * u * sx)], ("#E53950", "#5BC0EB", "#FFC83D", "#5DBB63")[i % 4], 4 * u * sx)
    if kw.get("slice_"):
        x, y = ox + (inner_x(level)[0] + 6 * u) * sx, oy + (level - 10 * u) * sx
        d.circle(x, y, 24 * u * sx, kw["slice_"], hl=False, width=2.5)
        d.circle(x, y, 18 * u * sx, lighter(kw["slice_"], 0.5), hl=False, width=1.5)
        for k in range(6):
            d.line([(x, y), polar(x, y, 16 * u * sx, k * 60)], kw["slice_"], 2)
    if kw.get("berry"):
        d.circle(cx - 10 * u * sx, oy + (level - 34 * u) * sx, 14 * u * sx, kw["berry"], width=2.5)
    if kw.get("cherry"):
        x, y = cx + 10 * u * sx, oy + (level - 36 * u) * sx
        d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,%.1f" % (x, y - 10 * u * sx, 4 * u * sx, -18 * u * sx, 16 * u * sx, -26 * u * sx), "#6E8B3D", 3)
        d.circle(x, y, 14 * u * sx, "#D32F2F", width=2.5)
    if kw.get("banana"):
        d.path("M%.1f,%.1f q%.1f,%.1f %.1f,0 q%.1f,%.1f %.1f,0 Z"
               % (cx - 40 * u * sx, oy + (level - 20 * u) * sx, 40 * u * sx, -30 * u * sx, 80 * u * sx, -40 * u * sx,
                  -10 * u * sx, -80 * u * sx),
               "#FFE082", width=2.5)
    if kw.get("star"):
        d.path(poly_path(star_points(cx, oy + (level + 50 * u) * sx, 16 * u * sx, 7 * u * sx)), "#FFFFFF", width=2, opacity=0.8)
    if kw.get("rim"):
        garnish(d, *kw["rim"], ox, oy, sx)
    d.highlight(ox + (inner_x(level)[0] + 14) * sx, oy + (level + 30 * u) * sx, 5 * sx, 22 * u * sx, rot=-4, opacity=0.35)


def garnish(d, kind, color, ox, oy, sx):
    """What stands over the left of the rim (the straw leans out on the right)."""
    T = lambda x, y: (ox + x * sx, oy + y * sx)
    L = lambda v: v * U * sx
    x, y = T(RIM_X0 + 14 * U, RIM_Y - 6 * U)
    if kind == "wheel":    # a citrus or kiwi wheel cut onto the rim
        slice_(d, x, y, L(64), color, lighter(color, 0.5), pattern="segments")
    elif kind == "wedge":  # a wedge of fruit on the rim, rind outwards
        d.raw('<g transform="rotate(-30 %.1f %.1f)">' % (x, y))
        wedge(d, x, y - L(8), L(80), darker(color, 0.85) if color != "#EF5350" else "#43A047", color, seed="#3A2410")
        d.raw("</g>")
    elif kind in ("ball", "star"):   # a cocktail pick with a ball of fruit or a star on top
        tip = T(RIM_X0 + 40 * U, RIM_Y - 54 * U)
        d.line([T(RIM_X0 + 62 * U, RIM_Y + 30 * U), tip], "#C98B55", L(5))
        if kind == "ball":
            d.circle(tip[0], tip[1] + L(6), L(18), color, width=2.5)
        else:
            d.path(poly_path(star_points(tip[0], tip[1] + L(4), L(24), L(11))), color, width=2.5)
    elif kind == "umbrella":
        top = T(RIM_X0 + 20 * U, RIM_Y - 52 * U)
        d.line([T(RIM_X0 + 56 * U, RIM_Y + 24 * U), top], "#C98B55", L(4))
        d.path("M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z"
               % (top[0] - L(34), top[1] + L(14), L(34), L(26), top[0] + L(34), top[1] + L(14), top[0] + L(17),
                  top[1] + L(8), top[0], top[1] + L(14), top[0] - L(17), top[1] + L(8), top[0] - L(34), top[1] + L(14)),
               color, width=2.5)
        d.line([top, (top[0], top[1] + L(14))], WHITE, L(3), 0.8)
    elif kind == "sprig":  # mint leaves standing up out of the drink
        for k, turn in ((-1, -60), (0, -90), (1, -120)):
            leaf(d, x + L(8 + 14 * k), y - L(16) + abs(k) * L(8), L(34), color, rot=turn)


def drink_picture(variant):
    color, top, kw = variant
    w, h = SIZE["drink"]
    d = Doc(w, h, outline=3)
    liquid(d, color, top, kw, 0, h - CH)    # same origin as the glass: lower-left corner
    return d


def drink_icon(variant):
    color, top, kw = variant
    iw = SIZE["icon"][0]
    d = Doc(iw, iw, outline=2.5)
    d.circle(iw / 2, iw / 2, iw / 2 - 4, lighter("#5BC0EB", 0.8), hl=False, flat=True, stroke=lighter("#5BC0EB", 0.5),
             width=3)
    # The glass from the top of its tallest garnish to its foot, centred in the icon's circle.
    s = (iw - 30) / (BASE_Y + 4 - GARNISH_TOP)
    ox, oy = iw / 2 - CW / 2 * s, iw / 2 - (GARNISH_TOP + BASE_Y + 4) / 2 * s
    d.group("translate(%.1f %.1f) scale(%.2f)" % (ox, oy, s), glass_back())
    liquid(d, color, top, kw, ox, oy, s)
    d.group("translate(%.1f %.1f) scale(%.2f)" % (ox, oy, s), glass_front())
    return d


def pictures():
    yield "decoration/Category/drink/cup1.png", glass_back()
    yield "decoration/Category/drink/cup0.png", glass_front()
    for i, variant in enumerate(DRINKS):
        yield "decoration/Category/drink/%d.png" % i, drink_picture(variant)
        yield "decoration/Category/drink_icon/%d.png" % i, drink_icon(variant)
