"""The glass (back and front) and the 20 drinks that stand in it, with their strip icons.

A drink picture is the liquid only, anchored at the glass's lower-left corner; the eating
screen uses it as its own mask and slides it down, so the level sinks."""
import random

from art import BERRY, CREAM, WHITE, Doc, darker, lighter, mix, polar, star_points, poly_path
from layout import DRINK_COUNT, SIZE

CW, CH = SIZE["cup"]
GLASS = "#DDF3FB"
# Inside of the glass, in svg units of the cup canvas: a slightly tapered tumbler.
IN_TOP, IN_BOTTOM = 28, CH - 24
IN_L_TOP, IN_R_TOP, IN_L_BOT, IN_R_BOT = 16, CW - 16, 28, CW - 28


def inner_x(y):
    t = (y - IN_TOP) / (IN_BOTTOM - IN_TOP)
    return IN_L_TOP + (IN_L_BOT - IN_L_TOP) * t, IN_R_TOP + (IN_R_BOT - IN_R_TOP) * t


def glass_back():
    d = Doc(CW, CH)
    d.path("M10,14 L%d,14 L%d,%d Q%d,%d %d,%d L38,%d Q20,%d 22,%d Z"
           % (CW - 10, CW - 22, CH - 20, CW - 24, CH - 6, CW - 38, CH - 6, CH - 6, CH - 6, CH - 20),
           GLASS, flat=True, stroke=darker(GLASS, 0.7), width=4, opacity=0.85)
    d.ellipse(CW / 2, 16, CW / 2 - 10, 9, lighter(GLASS, 0.4), hl=False, flat=True, stroke=darker(GLASS, 0.7), width=3)
    return d


def glass_front():
    d = Doc(CW, CH)
    d.path("M10,14 L22,%d Q22,%d 38,%d L%d,%d Q%d,%d %d,%d L%d,14"
           % (CH - 20, CH - 6, CH - 6, CW - 38, CH - 6, CW - 24, CH - 6, CW - 22, CH - 20, CW - 10),
           "none", stroke=darker(GLASS, 0.62), width=5)
    d.curve("M%d,14 L%d,14" % (10, CW - 10), darker(GLASS, 0.62), 5)
    d.rrect(30, 40, 12, CH - 90, 6, WHITE, hl=False, flat=True, stroke="none", opacity=0.5)
    d.rrect(48, 50, 6, CH - 150, 3, WHITE, hl=False, flat=True, stroke="none", opacity=0.35)
    # A striped straw shared by every drink.
    d.raw('<g transform="rotate(14 %d %d)">' % (CW - 50, 40))
    d.rrect(CW - 58, -20, 16, 190, 8, BERRY, hl=False, width=3)
    for y in range(-10, 170, 26):
        d.rrect(CW - 57, y, 14, 10, 2, WHITE, hl=False, flat=True, stroke="none")
    d.raw("</g>")
    return d


def a(color, top=None, **kw):
    return color, top, kw


# colour of the liquid, topping, and what floats in it
DRINKS = [
    a("#FFA726", "foam", slice_="#FB8C00"),           # orange juice
    a("#F9E07F", None, bubbles=True),                 # apple juice
    a("#F8BBD0", "cream", berry="#E53950"),           # strawberry milk
    a("#8D5A3B", "marshmallow"),                      # chocolate milk
    a("#FFFFFF", "foam"),                             # milk
    a("#FFF176", None, slice_="#FDD835", ice=True),   # lemonade
    a("#7B1FA2", None, bubbles=True),                 # grape juice
    a("#EF5350", None, ice=True),                     # watermelon juice
    a("#9CCC65", "cream", slice_="#8BC34A"),          # kiwi smoothie
    a("#5C6BC0", "cream", berry="#3F51B5"),           # blueberry smoothie
    a("#FFB74D", "foam", layer="#FFE0B2"),            # mango lassi
    a("#F48FB1", None, ice=True, slice_="#FDD835"),   # pink lemonade
    a("#6D4C41", "cream", sprinkles=True),            # hot cocoa
    a("#A5D6A7", None, leaf=True, ice=True),          # mint
    a("#FFCC80", "foam", layer="#FFAB91"),            # peach
    a("#C2185B", None, cherry=True),                  # cherry
    a("#FFF59D", "cream", banana=True),               # banana milk
    a("#E91E63", None, layer="#FFEB3B"),              # sunrise layers
    a("#4FC3F7", None, bubbles=True, star=True),      # blue soda
    a("#FFE0B2", "cream", sprinkles=True, cherry=True),  # vanilla shake
]
assert len(DRINKS) == DRINK_COUNT


def liquid(d, color, top, kw, ox=0, oy=0, sx=1.0):
    """Fill the glass from the bottom to the drink level; ox, oy, sx place it in an icon."""
    level = IN_TOP + 112    # svg y of the surface in cup units
    pts = [(inner_x(level)[0], level), (inner_x(level)[1], level), (inner_x(IN_BOTTOM)[1], IN_BOTTOM),
           (inner_x(IN_BOTTOM)[0], IN_BOTTOM)]
    tr = lambda p: (ox + p[0] * sx, oy + p[1] * sx)
    P = [tr(p) for p in pts]
    d.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z" % (P[0] + P[1] + P[2] + (P[2][0] - 4, P[2][1] + 14)
                                                                        + P[3]), color, stroke=darker(color, 0.7),
           width=3)
    if kw.get("layer"):
        mid = (level + IN_BOTTOM) / 2 + 20
        l, r = inner_x(mid)
        Q = [tr(p) for p in ((l, mid), (r, mid), (inner_x(IN_BOTTOM)[1], IN_BOTTOM), (inner_x(IN_BOTTOM)[0], IN_BOTTOM))]
        d.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z"
               % (Q[0] + ((Q[0][0] + Q[1][0]) / 2, Q[0][1] + 14 * sx) + Q[1] + Q[2] + Q[3]), kw["layer"], width=0)
    rnd = random.Random(color)
    cx = ox + CW / 2 * sx
    if kw.get("ice"):
        for i in range(2):
            x, y = cx + (i * 40 - 30) * sx, oy + (level + 30 + i * 24) * sx
            d.rrect(x, y, 34 * sx, 30 * sx, 8 * sx, "#FFFFFF", hl=True, stroke=darker(color, 0.75), width=2, opacity=0.75)
    if kw.get("bubbles"):
        for _ in range(10):
            x, y = cx + rnd.uniform(-45, 45) * sx, oy + rnd.uniform(level + 20, IN_BOTTOM - 20) * sx
            d.circle(x, y, rnd.uniform(3, 7) * sx, lighter(color, 0.6), hl=False, width=1.5,
                     stroke=lighter(color, 0.8), opacity=0.8)
    if kw.get("leaf"):
        for i in range(2):
            d.ellipse(cx + (i * 36 - 18) * sx, oy + (level + 4) * sx, 16 * sx, 8 * sx, "#43A047", rot=(-30, 30)[i])
    if top in ("foam", "cream"):
        l, r = inner_x(level)
        bumps = 5 if top == "foam" else 4
        for i in range(bumps):
            x = ox + (l + (r - l) * (i + 0.5) / bumps) * sx
            d.circle(x, oy + (level - (4 if top == "foam" else 12)) * sx, ((r - l) / bumps * 0.62) * sx,
                     lighter(color, 0.75) if top == "foam" else CREAM, hl=i == 1, width=2.5)
    if top == "marshmallow":
        for i, x in enumerate((-30, 0, 28)):
            d.rrect(cx + (x - 14) * sx, oy + (level - 18 - (i % 2) * 8) * sx, 28 * sx, 24 * sx, 7 * sx,
                    ("#FFFFFF", "#F8BBD0", "#FFFFFF")[i], width=2.5)
    if kw.get("sprinkles"):
        for i in range(9):
            x = cx + rnd.uniform(-40, 40) * sx
            y = oy + (level - rnd.uniform(4, 22)) * sx
            d.line([(x, y), (x + 6 * sx, y - 4 * sx)], ("#E53950", "#5BC0EB", "#FFC83D", "#5DBB63")[i % 4], 4 * sx)
    if kw.get("slice_"):
        x, y = ox + (inner_x(level)[0] + 6) * sx, oy + (level - 10) * sx
        d.circle(x, y, 24 * sx, kw["slice_"], hl=False, width=2.5)
        d.circle(x, y, 18 * sx, lighter(kw["slice_"], 0.5), hl=False, width=1.5)
        for k in range(6):
            d.line([(x, y), polar(x, y, 16 * sx, k * 60)], kw["slice_"], 2)
    if kw.get("berry"):
        d.circle(cx - 10 * sx, oy + (level - 34) * sx, 14 * sx, kw["berry"], width=2.5)
    if kw.get("cherry"):
        x, y = cx + 10 * sx, oy + (level - 36) * sx
        d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,%.1f" % (x, y - 10 * sx, 4 * sx, -18 * sx, 16 * sx, -26 * sx), "#6E8B3D", 3)
        d.circle(x, y, 14 * sx, "#D32F2F", width=2.5)
    if kw.get("banana"):
        d.path("M%.1f,%.1f q%.1f,%.1f %.1f,0 q%.1f,%.1f %.1f,0 Z"
               % (cx - 40 * sx, oy + (level - 20) * sx, 40 * sx, -30 * sx, 80 * sx, -40 * sx, -10 * sx, -80 * sx),
               "#FFE082", width=2.5)
    if kw.get("star"):
        d.path(poly_path(star_points(cx, oy + (level + 50) * sx, 16 * sx, 7 * sx)), "#FFFFFF", width=2, opacity=0.8)
    d.highlight(ox + (inner_x(level)[0] + 18) * sx, oy + (level + 40) * sx, 6 * sx, 30 * sx, rot=-4, opacity=0.35)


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
    s = 0.32
    ox, oy = iw / 2 - CW * s / 2, iw / 2 - CH * s / 2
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
