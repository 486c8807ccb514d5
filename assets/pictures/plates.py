"""The 21 plates (same size as the default plate, since they replace its picture) and icons.

Each plate has its own outline as well as its own colours and rim pattern: a shape (oval,
scalloped, square, octagonal, flower, cloud, boat) in one of three builds (wide, narrow, with
handles), so no two plates of the strip share a silhouette."""
import math

from art import BERRY, CREAM, LEAF, SKY, TOMATO, WHITE, YOLK, Doc, darker, lighter, poly_path, star_points
from layout import PLATE_COUNT, SIZE


def _oval(t):
    return math.cos(t), math.sin(t)


def _radial(rf):
    return lambda t: (rf(t) * math.cos(t), rf(t) * math.sin(t))


def _square(t):
    c, s = math.cos(t), math.sin(t)
    k = 2 / 5   # a superellipse: straight sides, round corners
    return math.copysign(abs(c) ** k, c), math.copysign(abs(s) ** k, s)


def _boat(t):
    return math.cos(t), math.sin(t) * (0.35 + 0.65 * abs(math.sin(t)))


SHAPES = {
    "oval": _oval,
    "scallop": _radial(lambda t: 0.9 + 0.1 * abs(math.cos(7 * t))),
    "square": _square,
    "octagon": _radial(lambda t: math.cos(math.pi / 8) / math.cos((t % (math.pi / 4)) - math.pi / 8)),
    "flower": _radial(lambda t: 0.9 + 0.1 * math.cos(8 * t)),
    "cloud": _radial(lambda t: 0.88 + 0.12 * abs(math.cos(2.5 * t))),
    "boat": _boat,
}
BUILDS = {"wide": (1.0, 1.0), "narrow": (0.8, 1.0), "handles": (0.84, 0.94)}

# shape, build, rim colour, well colour, rim pattern, pattern colour. Plates whose colours are
# near each other (0, 9, 20 blues; 1, 10 pinks; 7, 13 teals; 4, 14 reds) differ in shape and pattern.
PLATES = [
    ("oval", "wide", SKY, WHITE, "dots", WHITE), ("flower", "wide", BERRY, "#FFF0F5", "hearts", WHITE),
    ("boat", "wide", LEAF, "#F1F8E9", "leaves", WHITE), ("scallop", "wide", YOLK, "#FFFDE7", "stars", WHITE),
    ("oval", "handles", TOMATO, "#FFF3E0", "dots", YOLK), ("octagon", "wide", "#8E7CC3", "#F3E5F5", "stars", YOLK),
    ("cloud", "wide", "#FF9800", "#FFF8E1", "scallop", WHITE), ("scallop", "narrow", "#26A69A", "#E0F2F1", "waves", WHITE),
    ("cloud", "narrow", WHITE, WHITE, "dots", SKY), ("square", "wide", "#90CAF9", "#FFFFFF", "checks", WHITE),
    ("boat", "handles", "#F48FB1", "#FFFFFF", "stripes", WHITE), ("octagon", "narrow", "#A1887F", "#EFEBE9", "leaves", "#D7CCC8"),
    ("flower", "narrow", "#FFEB3B", "#FFFFFF", "hearts", TOMATO), ("square", "handles", "#4DB6AC", "#FFFFFF", "stars", WHITE),
    ("square", "narrow", "#E57373", "#FFEBEE", "checks", WHITE), ("oval", "narrow", CREAM, WHITE, "waves", BERRY),
    ("octagon", "handles", "#7986CB", "#E8EAF6", "dots", "#FFEB3B"), ("cloud", "handles", "#AED581", "#FFFFFF", "hearts", BERRY),
    ("boat", "narrow", "#FFB74D", "#FFFFFF", "leaves", LEAF), ("flower", "handles", "#BA68C8", "#FFFFFF", "waves", WHITE),
    ("scallop", "handles", SKY, "#FFFDE7", "stripes", YOLK),
]
assert len(PLATES) == PLATE_COUNT
assert len({(p[0], p[1]) for p in PLATES}) == PLATE_COUNT
DEFAULT_PLATE = ("oval", "wide", WHITE, WHITE, "plain", WHITE)
STEEL_GREY = "#B8C4CC"
STEPS = 96


def heart(cx, cy, r):
    return ("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
            % (cx, cy + r, cx - r * 1.6, cy - r * 0.2, cx - r * 0.6, cy - r * 1.4, cx, cy - r * 0.4,
               cx + r * 0.6, cy - r * 1.4, cx + r * 1.6, cy - r * 0.2, cx, cy + r))


def outline(shape, cx, cy, rx, ry, k=1.0):
    f = SHAPES[shape]
    return [(cx + rx * k * x, cy + ry * k * y) for x, y in (f(2 * math.pi * i / STEPS) for i in range(STEPS))]


def rim_pattern(d, pts, pattern, deco, s):
    n = len(pts)
    for i, (x, y) in enumerate(pts):
        turn = math.degrees(math.atan2(y - pts[(i - 1) % n][1], x - pts[(i - 1) % n][0]))
        if pattern == "dots":
            d.circle(x, y, s * 0.6, deco, hl=False, flat=True, stroke="none")
        elif pattern == "hearts":
            d.path(heart(x, y, s * 0.55), deco, flat=True, stroke="none")
        elif pattern == "stars":
            d.path(poly_path(star_points(x, y, s * 0.8, s * 0.35)), deco, flat=True, stroke="none")
        elif pattern == "leaves":
            d.ellipse(x, y, s * 0.8, s * 0.4, deco, hl=False, flat=True, stroke="none", rot=turn + 30)
        elif pattern == "checks" and i % 2 == 0:
            d.rrect(x - s * 0.5, y - s * 0.5, s, s, 3, deco, hl=False, flat=True, stroke="none")
        elif pattern == "scallop":
            d.circle(x, y, s * 0.45, deco, hl=False, flat=True, stroke="none", opacity=0.9)
        elif pattern == "waves":
            d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,0" % (x - s * 0.6, y, s * 0.3, -s * 0.6, s * 1.2), deco, 3)
        elif pattern == "stripes":
            d.raw('<g transform="rotate(%.1f %.1f %.1f)">' % (turn + 90, x, y))
            d.rrect(x - s * 0.7, y - s * 0.18, s * 1.4, s * 0.36, s * 0.18, deco, hl=False, flat=True, stroke="none")
            d.raw("</g>")


def plate(d, cx, cy, rx, ry, variant, small=False):
    shape, build, rim, well, pattern, deco = variant
    bx, by = BUILDS[build]
    rx, ry = rx * bx, ry * by
    edge = darker(rim if rim != WHITE else STEEL_GREY, 0.7)
    if build == "handles":   # two rounded lugs either side, under the rim
        for side in (-1, 1):
            hx = cx + side * rx * 1.02
            d.rrect(hx - rx * 0.14, cy - ry * 0.16, rx * 0.28, ry * 0.32, ry * 0.14, rim, hl=False, stroke=edge)
    body = outline(shape, cx, cy, rx, ry)
    d.raw('<path d="%s" fill="#3A2410" opacity="0.15" transform="translate(6 %.1f)"/>'
          % (poly_path(body), ry * 0.12))
    d.path(poly_path(body), rim, stroke=edge)
    d.path(poly_path(outline(shape, cx, cy + ry * 0.04, rx * 0.72, ry * 0.68)), well, flat=True,
           stroke=darker(edge, 1.2), width=3)
    d.path(poly_path(outline(shape, cx, cy + ry * 0.06, rx * 0.6, ry * 0.54)),
           lighter(well, 0.3) if well != WHITE else "#F7F9FA", flat=True, stroke="none")
    ring = outline(shape, cx, cy, rx * 0.86, ry * 0.84)
    n = 10 if small else 16
    rim_pattern(d, ring[::len(ring) // n][:n], pattern, deco, max(rx, 40) * 0.07)
    d.highlight(cx - rx * 0.5, cy - ry * 0.62, rx * 0.22, ry * 0.06, rot=-8, opacity=0.55)


def plate_picture(variant):
    w, h = SIZE["plate"]
    d = Doc(w, h, outline=4)
    plate(d, w / 2, h / 2 - 4, w / 2 - 8, h / 2 - 14, variant)
    return d


def plate_icon(variant):
    iw = SIZE["icon"][0]
    d = Doc(iw, iw, outline=2.5)
    d.circle(iw / 2, iw / 2, iw / 2 - 4, lighter(YOLK, 0.85), hl=False, flat=True, stroke=lighter(YOLK, 0.5), width=3)
    plate(d, iw / 2, iw / 2, iw / 2 - 12, iw / 2 - 30, variant, small=True)
    return d


def pictures():
    yield "decoration/default_plate.png", plate_picture(DEFAULT_PLATE)
    for i, variant in enumerate(PLATES):
        yield "decoration/Category/plate/%d.png" % i, plate_picture(variant)
        yield "decoration/Category/plate_icon/%d.png" % i, plate_icon(variant)
