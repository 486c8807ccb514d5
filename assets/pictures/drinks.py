"""The drinks, each in its own vessel (back and front), with their strip icons.

A drink picture is the liquid only, anchored at the vessel's lower-left corner; the eating
screen uses it as its own mask and slides it down, so the level sinks. What stands over the rim
(a straw, a fruit on a pick) belongs to the vessel's front: it stays whole on the empty glass."""
import random
from collections import namedtuple

from art import BERRY, CREAM, LEAF, SKY, WHITE, YOLK, Doc, darker, lighter, polar, star_points, poly_path
from _food import leaf, slice_, wedge
from layout import DRINK_COUNT, SIZE

CW, CH = SIZE["cup"]
GLASS = "#DDF3FB"
WALL, FLOOR, LIP = 8, 14, 10   # glass thickness at the sides, under the liquid and at the rim

# A vessel is clear glass, so the level shows as it sinks: its body's sides from the rim down
# (svg y, left x, right x; the corners under the last row are rounded), the y of its bottom,
# and where a straw leans out over the rim (x at the rim, degrees), if it has one. Each stands
# on the table behind the plate, whose rim hides its foot; the rim, the straw and what stands
# over it stay under the decoration strip on 2:3 and 3:4 screens (in the cup canvas, y down).
Vessel = namedtuple("Vessel", "sides bottom straw")
VESSELS = {
    "tumbler": Vessel([(156, 28, 142), (244, 42, 128)], 258, (112, 14)),
    "mug": Vessel([(150, 22, 124), (244, 22, 124)], 258, None),                  # a handle on the right
    "teacup": Vessel([(190, 18, 150), (206, 22, 146), (222, 34, 134), (232, 50, 118)], 244, None),
    "bottle": Vessel([(152, 62, 108), (170, 62, 108), (194, 32, 138), (244, 32, 138)], 258, (92, 8)),
    "stemmed": Vessel([(158, 22, 148), (178, 26, 144), (194, 40, 130), (204, 58, 112)], 216, (116, 18)),
    "jar": Vessel([(156, 28, 142), (168, 28, 142), (178, 22, 148), (244, 22, 148)], 258, (108, 10)),
}
STRAW_UP = 24          # how far a straw stands over the rim
ICON_TOP, ICON_FOOT = 104, 264   # every vessel with what stands over it fits between these


def side(v, y):
    """Left and right x of the vessel's outer wall at y (the rows are kept beyond their ends)."""
    rows = v.sides
    if y <= rows[0][0]:
        return rows[0][1:]
    for (y0, l0, r0), (y1, l1, r1) in zip(rows, rows[1:]):
        if y <= y1:
            t = (y - y0) / (y1 - y0)
            return l0 + (l1 - l0) * t, r0 + (r1 - r0) * t
    return rows[-1][1:]


def rim(v):
    return v.sides[0][0]


def centre(v):
    l, r = side(v, rim(v))
    return (l + r) / 2


def inside(v):
    """Top and bottom y of the liquid's room."""
    return rim(v) + LIP, v.bottom - FLOOR


def inner_x(v, y):
    l, r = side(v, y)
    return l + WALL, r - WALL


def unit(v):
    """What floats in a drink was first sized for a glass 138 wide: scaled to this one's widest."""
    top, bottom = inside(v)
    return max(b - a for a, b in (inner_x(v, y) for y in range(round(top), round(bottom) + 1, 4))) / 138


def outline(v):
    """The body from the rim down, its bottom corners rounded."""
    rows = v.sides
    (yl, l, r), b = rows[-1], v.bottom
    pts = ["%.1f,%.1f" % (x, y) for y, x, _ in rows]
    right = ["%.1f,%.1f" % (x, y) for y, _, x in reversed(rows)]
    return ("M%s Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %s L%s Z"
            % (" L".join(pts), l + 1, b, l + 12, b, r - 12, b, r - 1, b, right[0], " L".join(right)))


def glass_line():
    return darker(GLASS, 0.62)


def vessel_back(v):
    d = Doc(CW, CH)
    cx, (l, r) = centre(v), side(v, v.sides[-1][0])
    if v is VESSELS["teacup"]:   # on its saucer
        d.shadow(cx + 4, v.bottom + 8, 76, 9, 0.2)
        d.ellipse(cx, v.bottom + 3, 74, 11, CREAM, hl=False, stroke=darker(CREAM, 0.7), width=4)
        d.ellipse(cx, v.bottom + 1, 46, 6, darker(CREAM, 0.93), hl=False, flat=True, stroke="none")
    elif v is VESSELS["stemmed"]:   # a stem down to a round foot
        d.shadow(cx + 4, 254, 50, 8, 0.2)
        d.ellipse(cx, 250, 44, 8, GLASS, hl=False, flat=True, stroke=glass_line(), width=4, opacity=0.9)
        d.rrect(cx - 7, v.bottom - 6, 14, 250 - v.bottom, 6, GLASS, hl=False, flat=True, stroke=glass_line(), width=4,
                opacity=0.9)
    else:
        d.shadow(cx + 4, v.bottom + 2, (r - l) / 2 + 10, 8, 0.2)
    d.path(outline(v), GLASS, flat=True, stroke=darker(GLASS, 0.7), width=4, opacity=0.85)
    top_l, top_r = side(v, rim(v))
    d.ellipse(cx, rim(v) + 2, (top_r - top_l) / 2, 7, lighter(GLASS, 0.4), hl=False, flat=True,
              stroke=darker(GLASS, 0.7), width=3)
    return d


def straw(d, v, color):
    x, lean = v.straw
    top, bottom = rim(v) - STRAW_UP, inside(v)[1] - 4
    d.raw('<g transform="rotate(%d %d %d)">' % (lean, x, rim(v)))
    d.rrect(x - 6.5, top, 13, bottom - top, 6.5, color, hl=False, width=3)
    for y in range(round(top) + 8, round(bottom) - 10, 20):
        d.rrect(x - 5.5, y, 11, 8, 2, WHITE, hl=False, flat=True, stroke="none")
    d.raw("</g>")


def handle(d, v):
    """The mug's big handle and the teacup's small one, on the right."""
    r = side(v, rim(v))[1]
    if v is VESSELS["mug"]:
        path = "M%d,%d C%d,%d %d,%d %d,%d" % (r - 2, 172, r + 40, 168, r + 40, 236, r - 2, 232)
        widths = (18, 9)
    else:
        path = "M%d,%d C%d,%d %d,%d %d,%d" % (r - 4, 200, r + 20, 194, r + 22, 226, r - 22, 232)
        widths = (12, 5)
    d.curve(path, glass_line() if v is VESSELS["mug"] else darker(CREAM, 0.7), widths[0])
    d.curve(path, GLASS if v is VESSELS["mug"] else CREAM, widths[1])


def vessel_front(v, drink):
    color, top, kw = drink[1:]
    d = Doc(CW, CH)
    if v.straw:
        straw(d, v, kw.get("straw", BERRY))
    if kw.get("rim"):
        garnish(d, v, *kw["rim"])
    if v in (VESSELS["mug"], VESSELS["teacup"]):
        handle(d, v)
    d.path(outline(v), "none", stroke=glass_line(), width=5)
    l, r = side(v, rim(v))
    d.curve("M%.1f,%.1f L%.1f,%.1f" % (l, rim(v), r, rim(v)), glass_line(), 5)
    if v is VESSELS["jar"]:   # the screw thread under the rim
        for y in (rim(v) + 5, rim(v) + 12):
            d.curve("M%.1f,%.1f L%.1f,%.1f" % (l + 3, y, r - 3, y), glass_line(), 3, 0.7)
    if v is VESSELS["bottle"]:   # the bottle's lip
        d.rrect(l - 4, rim(v) - 3, r - l + 8, 10, 5, GLASS, hl=False, flat=True, stroke=glass_line(), width=4)
    # two shines down the left wall
    top_in, bottom_in = inside(v)
    for dx, w, y0, shrink, alpha in ((12, 9, 6, 16, 0.5), (25, 5, 14, 40, 0.35)):
        y = top_in + y0
        h = bottom_in - y - shrink
        if h > w:
            d.rrect(inner_x(v, y)[0] + dx - WALL, y, w, h, w / 2, WHITE, hl=False, flat=True, stroke="none",
                    opacity=alpha)
    return d


def a(vessel, color, top=None, **kw):
    return VESSELS[vessel], color, top, kw


# vessel, colour of the liquid, topping, and what floats in it; `level` is how far down the
# vessel the surface is, `rim` what stands over the rim (kind, colour), `straw` its colour. No two
# drinks share vessel, level, topping and garnish, so each has its own outline, not only its
# own colour.
DRINKS = [
    a("tumbler", "#FFA726", "foam", rim=("wheel", "#FB8C00")),                           # orange juice
    a("bottle", "#F9E07F", None, bubbles=True, level=0.1, straw=LEAF),                     # apple juice
    a("jar", "#F8BBD0", "cream", berry="#E53950", straw=SKY),                               # strawberry milk
    a("mug", "#8D5A3B", "marshmallow"),                                                    # chocolate milk
    a("bottle", "#FFFFFF", None, level=0.3, straw=SKY),                                    # milk
    a("jar", "#FFF176", None, ice=True, rim=("wedge", "#FDD835")),                         # lemonade
    a("stemmed", "#7B1FA2", None, bubbles=True, level=0.2, rim=("ball", "#9C27B0"), straw=YOLK),  # grape
    a("tumbler", "#EF5350", None, ice=True, level=0.1, rim=("wedge", "#EF5350"), straw=LEAF),  # watermelon
    a("jar", "#9CCC65", "cream", level=0.5, rim=("wheel", "#8BC34A"), straw=YOLK),          # kiwi smoothie
    a("stemmed", "#5C6BC0", "cream", berry="#3F51B5", level=0.1, straw=BERRY),              # blueberry smoothie
    a("tumbler", "#FFB74D", "foam", layer="#FFE0B2", level=0.55, rim=("sprig", "#43A047"), straw=SKY),  # mango lassi
    a("stemmed", "#F48FB1", None, bubbles=True, level=0.45, rim=("umbrella", "#5BC0EB"), straw=LEAF),  # pink lemonade
    a("mug", "#6D4C41", "tower", sprinkles=True),                                           # hot cocoa
    a("teacup", "#A5D6A7", None, level=0.1, rim=("sprig", "#2E7D32")),                      # mint
    a("teacup", "#FFCC80", "foam", level=0.1),                                              # peach
    a("stemmed", "#C2185B", None, cherry=True, level=0.2, straw=SKY),                       # cherry
    a("bottle", "#FFF59D", "cream", banana=True, level=0.45, straw=BERRY),                     # banana milk
    a("tumbler", "#E91E63", None, layer="#FFEB3B", level=0.3, rim=("umbrella", "#FFC83D")),  # sunrise layers
    a("bottle", "#4FC3F7", None, bubbles=True, star=True, level=0.2, straw=YOLK),           # blue soda
    a("jar", "#FFE0B2", "tower", cherry=True, level=0.45, straw=BERRY),                     # vanilla shake
]
assert len(DRINKS) == DRINK_COUNT


def liquid(v, color, top, kw):
    """The drink from the bottom of the vessel up to its level, in the cup canvas."""
    d = Doc(CW, CH, outline=3)
    top_in, bottom_in = inside(v)
    level = top_in + (bottom_in - top_in) * kw.get("level", 0.3)    # svg y of the surface
    u = unit(v)    # sizes of what floats in it
    ys = [level] + [y for y, _, _ in v.sides if level < y < bottom_in] + [bottom_in]
    right = ["%.1f,%.1f" % (inner_x(v, y)[1], y) for y in ys]
    left = ["%.1f,%.1f" % (inner_x(v, y)[0], y) for y in reversed(ys)]
    r_bottom = inner_x(v, bottom_in)[1]
    d.path("M%s Q%.1f,%.1f %s Z" % (" L".join(right), r_bottom - 4 * u, bottom_in + 10 * u, " L".join(left)),
           color, stroke=darker(color, 0.7), width=3)
    if kw.get("layer"):
        mid = (level + bottom_in) / 2 + 20 * u
        (l, r), (bl, br) = inner_x(v, mid), inner_x(v, bottom_in)
        d.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z"
               % (l, mid, (l + r) / 2, mid + 14 * u, r, mid, br, bottom_in, bl, bottom_in), kw["layer"], width=0)
    rnd = random.Random(color)
    cx = centre(v)
    if kw.get("ice"):
        for i in range(2):
            y = min(level + (30 + i * 24) * u, bottom_in - 34 * u)   # resting above the floor
            x = cx + (i * 40 - 30) * u
            d.rrect(x, y, 34 * u, 30 * u, 8 * u, "#FFFFFF", hl=True, stroke=darker(color, 0.75), width=2, opacity=0.75)
    if kw.get("bubbles"):   # kept inside the walls, also where the vessel narrows
        for _ in range(10):
            y = rnd.uniform(level + 20 * u, bottom_in - 20 * u)
            r = rnd.uniform(3, 7) * u
            l, rr = inner_x(v, y)
            x = min(max(cx + rnd.uniform(-45, 45) * u, l + r + 3), rr - r - 3)
            d.circle(x, y, r, lighter(color, 0.6), hl=False, width=1.5, stroke=lighter(color, 0.8), opacity=0.8)
    if top in ("foam", "cream"):
        l, r = inner_x(v, level)
        bumps = 5 if top == "foam" else 4
        for i in range(bumps):
            d.circle(l + (r - l) * (i + 0.5) / bumps, level - (4 if top == "foam" else 12) * u, (r - l) / bumps * 0.62,
                     lighter(color, 0.75) if top == "foam" else CREAM, hl=i == 1, width=2.5)
    if top == "tower":   # whipped cream piled up in three rings
        l, r = inner_x(v, level)
        for k, (wk, up) in enumerate(((0.5, 6), (0.36, 26), (0.2, 42))):
            d.ellipse((l + r) / 2, level - up * u, (r - l) * wk, 13 * u, CREAM, hl=k == 2, width=2.5)
    if top == "marshmallow":
        for i, x in enumerate((-30, 0, 28)):
            d.rrect(cx + (x - 14) * u, level - (18 + (i % 2) * 8) * u, 28 * u, 24 * u, 7 * u,
                    ("#FFFFFF", "#F8BBD0", "#FFFFFF")[i], width=2.5)
    if kw.get("sprinkles"):
        for i in range(9):
            x, y = cx + rnd.uniform(-40, 40) * u, level - rnd.uniform(4, 22) * u
            d.line([(x, y), (x + 6 * u, y - 4 * u)], ("#E53950", "#5BC0EB", "#FFC83D", "#5DBB63")[i % 4], 4 * u)
    if kw.get("berry"):
        d.circle(cx - 10 * u, level - 34 * u, 14 * u, kw["berry"], width=2.5)
    if kw.get("cherry"):
        x, y = cx + 10 * u, level - 36 * u
        d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,%.1f" % (x, y - 10 * u, 4 * u, -18 * u, 16 * u, -26 * u), "#6E8B3D", 3)
        d.circle(x, y, 14 * u, "#D32F2F", width=2.5)
    if kw.get("banana"):
        d.path("M%.1f,%.1f q%.1f,%.1f %.1f,0 q%.1f,%.1f %.1f,0 Z"
               % (cx - 40 * u, level - 20 * u, 40 * u, -30 * u, 80 * u, -40 * u, -10 * u, -80 * u), "#FFE082", width=2.5)
    if kw.get("star"):
        d.path(poly_path(star_points(cx, level + 50 * u, 16 * u, 7 * u)), "#FFFFFF", width=2, opacity=0.8)
    d.highlight(inner_x(v, level)[0] + 14, level + 30 * u, 5, 22 * u, rot=-4, opacity=0.35)
    return d


def garnish(d, v, kind, color):
    """What stands over the left of the rim (a straw leans out on the right)."""
    U = unit(v)
    L = lambda n: n * U
    x0, y0 = side(v, rim(v))[0], rim(v)
    x, y = x0 + 14 * U, y0 - 6 * U
    if kind == "wheel":    # a citrus or kiwi wheel cut onto the rim
        slice_(d, x, y, L(64), color, lighter(color, 0.5), pattern="segments")
    elif kind == "wedge":  # a wedge of fruit on the rim, rind outwards
        d.raw('<g transform="rotate(-30 %.1f %.1f)">' % (x, y))
        wedge(d, x, y - L(8), L(80), darker(color, 0.85) if color != "#EF5350" else "#43A047", color, seed="#3A2410")
        d.raw("</g>")
    elif kind in ("ball", "star"):   # a cocktail pick with a ball of fruit or a star on top
        tip = (x0 + 40 * U, y0 - 54 * U)
        d.line([(x0 + 62 * U, y0 + 30 * U), tip], "#C98B55", L(5))
        if kind == "ball":
            d.circle(tip[0], tip[1] + L(6), L(18), color, width=2.5)
        else:
            d.path(poly_path(star_points(tip[0], tip[1] + L(4), L(24), L(11))), color, width=2.5)
    elif kind == "umbrella":
        top = (x0 + 20 * U, y0 - 52 * U)
        d.line([(x0 + 56 * U, y0 + 24 * U), top], "#C98B55", L(4))
        d.path("M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z"
               % (top[0] - L(34), top[1] + L(14), L(34), L(26), top[0] + L(34), top[1] + L(14), top[0] + L(17),
                  top[1] + L(8), top[0], top[1] + L(14), top[0] - L(17), top[1] + L(8), top[0] - L(34), top[1] + L(14)),
               color, width=2.5)
        d.line([top, (top[0], top[1] + L(14))], WHITE, L(3), 0.8)
    elif kind == "sprig":  # mint leaves standing up out of the drink
        for k, turn in ((-1, -60), (0, -90), (1, -120)):
            leaf(d, x + L(8 + 14 * k), y - L(16) + abs(k) * L(8), L(34), color, rot=turn)


def drink_picture(drink):
    w, h = SIZE["drink"]
    d = Doc(w, h, outline=3)
    d.group("translate(0 %d)" % (h - CH), liquid(*drink))    # same origin as the vessel: lower-left corner
    return d


def drink_icon(drink):
    iw = SIZE["icon"][0]
    d = Doc(iw, iw, outline=2.5)
    d.circle(iw / 2, iw / 2, iw / 2 - 4, lighter("#5BC0EB", 0.8), hl=False, flat=True, stroke=lighter("#5BC0EB", 0.5),
             width=3)
    # The vessel from over its tallest garnish to its foot, centred in the icon's circle; every
    # vessel at one scale, so a teacup is small beside a bottle.
    s = (iw - 30) / (ICON_FOOT - ICON_TOP)
    ox, oy = iw / 2 - CW / 2 * s, iw / 2 - (ICON_TOP + ICON_FOOT) / 2 * s
    for layer in (vessel_back(drink[0]), liquid(*drink), vessel_front(drink[0], drink)):
        d.group("translate(%.1f %.1f) scale(%.3f)" % (ox, oy, s), layer)
    return d


def pictures():
    for i, drink in enumerate(DRINKS):
        yield "decoration/Category/drink/back/%d.png" % i, vessel_back(drink[0])
        yield "decoration/Category/drink/front/%d.png" % i, vessel_front(drink[0], drink)
        yield "decoration/Category/drink/%d.png" % i, drink_picture(drink)
        yield "decoration/Category/drink_icon/%d.png" % i, drink_icon(drink)
