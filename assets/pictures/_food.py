"""Shape kinds for small foods (fillings and fruits). Each kind draws one item centred at
(cx, cy) with size s (about its diameter); the families pick a kind and colours per item."""
import math
import random

from art import CREAM, LEAF, WHITE, darker, lighter, mix, polar, poly_path, smooth_path, star_points, wobbly_circle


def slice_(d, cx, cy, s, rim, flesh, seed=None, pattern="seeds", core=None):
    """A round cross-section: rim, flesh and its inner pattern (seeds, segments, ring of seeds)."""
    r = s / 2
    d.circle(cx, cy, r, rim, hl=False)
    d.circle(cx, cy, r * 0.84, flesh, hl=False, width=2, stroke=darker(flesh, 0.8))
    if pattern == "segments":
        for i in range(8):
            a = i * 45
            d.path(poly_path([polar(cx, cy, r * 0.12, a - 15), polar(cx, cy, r * 0.74, a - 18),
                              polar(cx, cy, r * 0.74, a + 18), polar(cx, cy, r * 0.12, a + 15)]),
                   lighter(flesh, 0.2), width=2, stroke=darker(flesh, 0.85))
    elif pattern == "chambers":   # tomato
        for i in range(3):
            x, y = polar(cx, cy, r * 0.42, i * 120 - 90)
            d.ellipse(x, y, r * 0.22, r * 0.3, lighter(flesh, 0.25), hl=False, rot=i * 120, width=2)
            for k in (-1, 1):
                sx, sy = polar(x, y, r * 0.1, i * 120 + 90 * k)
                d.ellipse(sx, sy, r * 0.06, r * 0.09, seed, hl=False, flat=True, stroke="none")
    elif pattern == "seedring":   # kiwi, dragon fruit
        d.circle(cx, cy, r * 0.28, core, hl=False, flat=True, stroke="none")
        for i in range(14):
            x, y = polar(cx, cy, r * 0.46, i * 360 / 14)
            d.ellipse(x, y, r * 0.05, r * 0.09, seed, hl=False, flat=True, stroke="none", rot=i * 360 / 14 + 90)
    elif pattern == "dots":
        rnd = random.Random(rim)
        for _ in range(9):
            x, y = polar(cx, cy, r * 0.55 * math.sqrt(rnd.random()), rnd.uniform(0, 360))
            d.circle(x, y, r * 0.05, seed, hl=False, flat=True, stroke="none")
    d.highlight(cx - r * 0.38, cy - r * 0.45, r * 0.28, r * 0.1)


def ring(d, cx, cy, s, color, hole=0.55, inner=None):
    r = s / 2
    circ = "M%.1f,%.1f a{0},{0} 0 1 0 {1},0 a{0},{0} 0 1 0 -{1},0 Z"
    d.raw('<path d="%s %s" fill-rule="evenodd" fill="%s" stroke="%s" stroke-width="%.1f"/>'
          % (circ.format(r, 2 * r) % (cx - r, cy), circ.format(r * hole, 2 * r * hole) % (cx - r * hole, cy),
             d.grad(color), darker(color), d.outline))
    if inner:
        d.raw('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="%.1f" opacity="0.7"/>'
              % (cx, cy, r * (1 + hole) / 2, inner, r * 0.08))
    d.highlight(cx - r * 0.45, cy - r * 0.5, r * 0.2, r * 0.08)


def leaf(d, cx, cy, s, color, rot=-30):
    r = s / 2
    d.raw('<g transform="rotate(%d %.1f %.1f)">' % (rot, cx, cy))
    d.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
           % (cx - r, cy, cx - r * 0.4, cy - r * 0.8, cx + r * 0.5, cy - r * 0.7, cx + r, cy,
              cx + r * 0.5, cy + r * 0.7, cx - r * 0.4, cy + r * 0.8, cx - r, cy), color)
    d.curve("M%.1f,%.1f L%.1f,%.1f" % (cx - r * 1.05, cy, cx + r * 0.8, cy), darker(color, 0.75), 2.5)
    for k in (-0.3, 0.1, 0.45):
        d.curve("M%.1f,%.1f l%.1f,%.1f M%.1f,%.1f l%.1f,%.1f" % (cx + r * k, cy, r * 0.25, -r * 0.35, cx + r * k,
                                                               cy, r * 0.25, r * 0.35), darker(color, 0.8), 2)
    d.highlight(cx - r * 0.3, cy - r * 0.3, r * 0.25, r * 0.08)
    d.raw("</g>")


def cluster(d, cx, cy, s, color, n=5, small=0.26, spot=None, hollow=False):
    """Round things in a heap: peas, corn; hollow ones are little rings (spring onion)."""
    r = s / 2
    rnd = random.Random(color + str(n))
    pts = [(cx, cy)] + [polar(cx, cy, r * 0.52, i * 360 / (n - 1) + rnd.uniform(-10, 10)) for i in range(n - 1)]
    for x, y in sorted(pts, key=lambda p: p[1]):
        d.circle(x, y, r * small * 1.6 if n < 6 else r * small * 1.35, color, width=max(2, d.outline * 0.7))
        if hollow:
            d.circle(x, y, r * small * 0.6, spot, hl=False, flat=True, stroke=darker(color, 0.8), width=1.5)
        elif spot:
            d.circle(x + r * 0.08, y + r * 0.06, r * 0.05, spot, hl=False, flat=True, stroke="none")


BLUEBERRIES = [(-0.42, -0.22, 0.42), (0.42, -0.26, 0.4), (0.0, 0.3, 0.46)]   # x, y, radius (of s / 2)
GRAPE_ROWS = [4, 3, 2, 1]   # grapes per row, top to bottom: a bunch that narrows as it hangs


def blueberries(d, cx, cy, s, color):
    """Three round berries, each with the little five-pointed crown on top."""
    r = s / 2
    for x, y, k in BLUEBERRIES:
        bx, by, br = cx + r * x, cy + r * y, r * k
        d.circle(bx, by, br, color, width=max(2, d.outline * 0.8))
        d.path(poly_path(star_points(bx + br * 0.1, by - br * 0.42, br * 0.34, br * 0.15, 5)), darker(color, 0.55),
               flat=True, stroke=darker(color, 0.45), width=1.5)


def grapes(d, cx, cy, s, color):
    """A hanging bunch of oval grapes under a stem and a leaf."""
    r = s / 2
    d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,%.1f" % (cx, cy - r * 0.42, r * 0.02, -r * 0.3, r * 0.2, -r * 0.45),
            "#7A4E2A", max(3, r * 0.1))
    leaf(d, cx - r * 0.32, cy - r * 0.62, s * 0.4, LEAF, rot=-15)
    for row, count in enumerate(GRAPE_ROWS):
        for k in range(count):
            x = cx + (k - (count - 1) / 2) * r * 0.4
            d.ellipse(x, cy - r * 0.24 + row * r * 0.33, r * 0.2, r * 0.25, color, width=max(2, d.outline * 0.7))


def cube(d, cx, cy, s, color, pattern=None):
    r = s * 0.42
    top, side = lighter(color, 0.25), darker(color, 0.85)
    d.path(poly_path([(cx - r, cy - r * 0.5), (cx - r * 0.4, cy - r), (cx + r, cy - r), (cx + r * 0.4, cy - r * 0.5)]),
           top, width=3)
    d.path(poly_path([(cx + r * 0.4, cy - r * 0.5), (cx + r, cy - r), (cx + r, cy + r * 0.5), (cx + r * 0.4, cy + r)]),
           side, width=3)
    d.rrect(cx - r, cy - r * 0.5, r * 1.4, r * 1.5, 6, color, hl=True, width=3)
    if pattern == "diamonds":
        for i in range(3):
            d.curve("M%.1f,%.1f l%.1f,%.1f" % (cx - r + i * r * 0.45, cy - r * 0.5, r * 0.5, r * 1.5),
                    darker(color, 0.75), 2, 0.6)


def strip(d, cx, cy, s, color, stripe=None, wavy=True):
    r = s / 2
    k = 0.25 if wavy else 0
    d.path("M%.1f,%.1f q%.1f,%.1f %.1f,0 q%.1f,%.1f %.1f,0 l0,%.1f q%.1f,%.1f %.1f,0 q%.1f,%.1f %.1f,0 Z"
           % (cx - r, cy - r * 0.2, r * 0.5, -r * k, r, r * 0.5, r * k, r, r * 0.4, -r * 0.5, -r * k, -r,
              -r * 0.5, r * k, -r), color)
    if stripe:
        d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,0 q%.1f,%.1f %.1f,0" % (cx - r * 0.9, cy, r * 0.45, -r * k, r * 0.9,
                                                                 r * 0.45, r * k, r * 0.9), stripe, s * 0.09)
    d.highlight(cx - r * 0.5, cy - r * 0.12, r * 0.25, r * 0.05, rot=-8)


def disc(d, cx, cy, s, color, rim=None, flecks=None):
    """Round meat slices: ham with its fat rim, sausage with flecks."""
    r = s / 2
    d.circle(cx, cy, r, rim or color, hl=False)
    if rim:
        d.circle(cx, cy, r * 0.82, color, hl=False, width=2)
    if flecks:
        rnd = random.Random(color)
        for _ in range(8):
            x, y = polar(cx, cy, r * 0.6 * math.sqrt(rnd.random()), rnd.uniform(0, 360))
            d.circle(x, y, r * 0.08, flecks, hl=False, flat=True, stroke="none")
    d.highlight(cx - r * 0.38, cy - r * 0.45, r * 0.28, r * 0.1)


def wedge(d, cx, cy, s, rind, flesh, seed=None, holes=False, seeds_n=4):
    """A triangle-ish wedge: cheese (with holes), watermelon (rind and seeds), orange wedge."""
    r = s / 2
    d.path("M%.1f,%.1f L%.1f,%.1f A%.1f,%.1f 0 0 0 %.1f,%.1f Z"
           % (cx, cy - r * 0.9, cx - r * 0.9, cy + r * 0.35, r * 0.9, r * 0.4, cx + r * 0.9, cy + r * 0.35), rind)
    d.path("M%.1f,%.1f L%.1f,%.1f A%.1f,%.1f 0 0 0 %.1f,%.1f Z"
           % (cx, cy - r * 0.66, cx - r * 0.66, cy + r * 0.25, r * 0.66, r * 0.26, cx + r * 0.66, cy + r * 0.25),
           flesh, width=2)
    if holes:
        for x, y, rr in ((-0.35, 0.15, 0.1), (0.2, 0.0, 0.13), (0.0, -0.25, 0.08)):
            d.circle(cx + r * x, cy + r * y, r * rr, darker(flesh, 0.85), hl=False, width=1.5)
    if seed:
        for i in range(seeds_n):
            x, y = cx + (i - (seeds_n - 1) / 2) * r * 0.28, cy - r * 0.05 + abs(i - (seeds_n - 1) / 2) * r * 0.1
            d.ellipse(x, y, r * 0.05, r * 0.09, seed, hl=False, flat=True, stroke="none")
    d.highlight(cx - r * 0.45, cy - r * 0.05, r * 0.2, r * 0.07)


def triangle(d, cx, cy, s, color, holes=True):
    r = s / 2
    d.path(poly_path([(cx - r, cy + r * 0.6), (cx + r * 0.9, cy + r * 0.6), (cx + r * 0.2, cy - r * 0.8)]), color)
    if holes:
        for x, y, rr in ((-0.3, 0.3, 0.12), (0.3, 0.35, 0.09), (0.15, -0.1, 0.1)):
            d.circle(cx + r * x, cy + r * y, r * rr, darker(color, 0.82), hl=False, width=1.5)
    d.highlight(cx - r * 0.1, cy - r * 0.1, r * 0.2, r * 0.06, rot=-50)


def mushroom(d, cx, cy, s, color):
    r = s / 2
    d.rrect(cx - r * 0.22, cy - r * 0.05, r * 0.44, r * 0.9, r * 0.15, CREAM, hl=False)
    d.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" % (cx - r, cy + r * 0.05, cx - r, cy - r * 1.1, cx + r,
                                                            cy - r * 1.1, cx + r, cy + r * 0.05), color)
    for i in range(7):   # gills under the cap
        x = cx - r * 0.8 + i * r * 0.27
        d.curve("M%.1f,%.1f L%.1f,%.1f" % (x, cy + r * 0.02, cx + (x - cx) * 0.4, cy - r * 0.12), darker(color, 0.7), 2)
    d.highlight(cx - r * 0.4, cy - r * 0.55, r * 0.25, r * 0.1)


def floret(d, cx, cy, s, color):
    r = s / 2
    d.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (cx - r * 0.2, cy, cx - r * 0.3, cy + r, cx + r * 0.3,
                                                             cy + r, cx + r * 0.2, cy), lighter(color, 0.35), width=3)
    for x, y, rr in ((-0.45, -0.1, 0.38), (0.45, -0.1, 0.38), (0, -0.45, 0.42), (0, 0.05, 0.35)):
        d.circle(cx + r * x, cy + r * y, r * rr, color, width=3)


def shrimp(d, cx, cy, s, color):
    r = s / 2
    d.curve("M%.1f,%.1f A%.1f,%.1f 0 1 1 %.1f,%.1f" % (cx - r * 0.6, cy + r * 0.4, r * 0.6, r * 0.6, cx + r * 0.2,
                                                       cy + r * 0.55), darker(color, 0.65), r * 0.62)
    d.curve("M%.1f,%.1f A%.1f,%.1f 0 1 1 %.1f,%.1f" % (cx - r * 0.6, cy + r * 0.4, r * 0.6, r * 0.6, cx + r * 0.2,
                                                       cy + r * 0.55), color, r * 0.5)
    for a in (200, 250, 300, 350):
        x, y = polar(cx, cy, r * 0.6, a)
        x2, y2 = polar(cx, cy, r * 0.85, a)
        d.line([(x, y), (x2, y2)], WHITE, 2.5, 0.7)
    d.path("M%.1f,%.1f l%.1f,%.1f l%.1f,%.1f Z" % (cx + r * 0.2, cy + r * 0.5, r * 0.45, r * 0.05, -r * 0.2, r * 0.35),
           darker(color, 0.9), width=3)


def round_fruit(d, cx, cy, s, color, leaf_color=LEAF, dimple=True, stem=True, shine=True, squash=1.0):
    r = s / 2
    d.ellipse(cx, cy + r * 0.08, r * squash, r * 0.92, color)
    if dimple:
        d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,0" % (cx - r * 0.18, cy - r * 0.76, r * 0.18, r * 0.12, r * 0.36),
                darker(color, 0.7), 2.5)
    if stem:
        d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,%.1f" % (cx, cy - r * 0.7, r * 0.05, -r * 0.2, r * 0.12, -r * 0.32),
                "#7A4E2A", 4)
    if leaf_color:
        leaf(d, cx + r * 0.38, cy - r * 0.86, r * 0.6, leaf_color, rot=-25)


def berry(d, cx, cy, s, color, kind="strawberry"):
    r = s / 2
    if kind == "strawberry":
        d.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
               % (cx, cy + r, cx - r * 1.2, cy + r * 0.1, cx - r * 0.9, cy - r * 0.8, cx, cy - r * 0.6,
                  cx + r * 0.9, cy - r * 0.8, cx + r * 1.2, cy + r * 0.1, cx, cy + r), color)
        for i in range(9):
            x = cx + (i % 3 - 1) * r * 0.38 + (i // 3 % 2) * r * 0.12
            y = cy - r * 0.3 + (i // 3) * r * 0.38
            d.ellipse(x, y, r * 0.04, r * 0.07, "#FFE58A", hl=False, flat=True, stroke="none")
        d.path(poly_path(star_points(cx, cy - r * 0.62, r * 0.42, r * 0.15, 5)), LEAF, width=2.5)
    elif kind == "drupe":   # raspberry: a round heap of drupelets
        for row in range(4):
            for k in range(4 - row % 2):
                x = cx + (k - (3 - row % 2) / 2) * r * 0.42
                y = cy - r * 0.45 + row * r * 0.38
                if abs(x - cx) < r * (0.95 - row * 0.12):
                    d.circle(x, y, r * 0.24, color, width=2.5)
        d.path(poly_path(star_points(cx, cy - r * 0.7, r * 0.35, r * 0.12, 5)), LEAF, width=2)
    else:   # blackberry: longer and narrower, lying on its side, with its stalk
        d.raw('<g transform="rotate(-55 %.1f %.1f)">' % (cx, cy))
        for row in range(5):
            for k in range(3 - row % 2):
                x = cx + (k - (2 - row % 2) / 2) * r * 0.36
                d.circle(x, cy - r * 0.62 + row * r * 0.3, r * 0.21, color, width=2.5)
        d.path(poly_path(star_points(cx, cy - r * 0.86, r * 0.3, r * 0.1, 5)), LEAF, width=2)
        d.raw("</g>")


def cherries(d, cx, cy, s, color):
    r = s / 2
    for dx in (-0.42, 0.42):
        d.curve("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (cx + r * dx, cy + r * 0.1, cx, cy - r * 0.7, cx + r * 0.1,
                                                     cy - r * 0.95), "#6E8B3D", 4)
    leaf(d, cx + r * 0.35, cy - r * 0.85, r * 0.6, LEAF, rot=-20)
    for dx in (-0.42, 0.42):
        d.circle(cx + r * dx, cy + r * 0.4, r * 0.45, color)


def banana(d, cx, cy, s, color):
    r = s / 2
    for dx, dy in ((-0.35, 0.2), (0.35, 0.25), (0, -0.3)):
        slice_(d, cx + r * dx, cy + r * dy, r * 1.05, darker(color, 0.92), lighter(color, 0.55), "#8A6A3A", "dots")


def star_fruit(d, cx, cy, s, color):
    r = s / 2
    d.path(smooth_path(star_points(cx, cy, r, r * 0.55, 5)), color)
    d.path(poly_path(star_points(cx, cy, r * 0.35, r * 0.2, 5)), lighter(color, 0.4), width=2)


def crab_stick(d, cx, cy, s, color):
    r = s / 2
    d.rrect(cx - r, cy - r * 0.28, r * 2, r * 0.56, r * 0.2, WHITE, hl=False)
    d.rrect(cx - r, cy - r * 0.28, r * 2, r * 0.26, r * 0.12, color, hl=True, width=3)


def pear(d, cx, cy, s, color):
    r = s / 2
    d.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
           % (cx, cy - r * 0.8, cx - r * 0.4, cy - r * 0.8, cx - r * 0.2, cy - r * 0.1, cx - r * 0.75, cy + r * 0.45,
              cx - r * 0.3, cy + r * 1.1, cx + r * 0.3, cy + r * 1.1, cx + r * 0.75, cy + r * 0.45), color)
    d.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" % (cx + r * 0.75, cy + r * 0.45, cx + r * 0.2, cy - r * 0.1,
                                                            cx + r * 0.4, cy - r * 0.8, cx, cy - r * 0.8), color)
    d.curve("M%.1f,%.1f l%.1f,%.1f" % (cx, cy - r * 0.8, r * 0.1, -r * 0.25), "#7A4E2A", 4)
    d.highlight(cx - r * 0.3, cy + r * 0.2, r * 0.15, r * 0.25, rot=10)


KINDS = {
    "slice": slice_, "ring": ring, "leaf": leaf, "cluster": cluster, "cube": cube, "strip": strip, "disc": disc,
    "wedge": wedge, "triangle": triangle, "mushroom": mushroom, "floret": floret, "shrimp": shrimp,
    "round": round_fruit, "berry": berry, "blueberries": blueberries, "grapes": grapes, "cherries": cherries,
    "banana": banana, "star": star_fruit, "crab": crab_stick, "pear": pear,
}


def draw(d, kind, cx, cy, s, args):
    KINDS[kind](d, cx, cy, s, *args[0], **args[1])


def icon_backing(d, color):
    """Soft round plate behind a strip icon, so every item reads against the frame."""
    w = d.w
    d.circle(w / 2, w / 2, w / 2 - 4, lighter(color, 0.82), hl=False, flat=True, stroke=lighter(color, 0.5), width=3)


def avocado(d, cx, cy, s, skin, flesh, stone):
    """Half an avocado, cut side up: dark skin rim, pale green flesh and the round brown stone."""
    r = s / 2
    outline = ("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f "
               "C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z")
    pear_shape = lambda k: outline % (
        cx, cy - r * k, cx + r * 0.42 * k, cy - r * k, cx + r * 0.5 * k, cy - r * 0.35 * k, cx + r * 0.72 * k,
        cy + r * 0.2 * k, cx + r * 0.95 * k, cy + r * 0.75 * k, cx + r * 0.35 * k, cy + r * k, cx, cy + r * k,
        cx - r * 0.35 * k, cy + r * k, cx - r * 0.95 * k, cy + r * 0.75 * k, cx - r * 0.72 * k, cy + r * 0.2 * k,
        cx - r * 0.5 * k, cy - r * 0.35 * k, cx - r * 0.42 * k, cy - r * k, cx, cy - r * k)
    d.path(pear_shape(0.98), skin)
    d.path(pear_shape(0.8), mix(flesh, "#FFF59D", 0.35), flat=True, width=2, stroke=darker(flesh, 0.8))
    d.path(pear_shape(0.62), flesh, flat=True, stroke="none", opacity=0.6)
    d.circle(cx, cy + r * 0.32, r * 0.3, stone)
    d.highlight(cx - r * 0.25, cy - r * 0.45, r * 0.12, r * 0.22, rot=15)


def coins(d, cx, cy, s, color, core):
    """Carrot rings: three overlapping coins, each with a pale core and fine lines out from it."""
    r = s / 2
    for dx, dy in ((-0.38, -0.3), (0.38, -0.18), (-0.02, 0.38)):
        x, y, rr = cx + r * dx, cy + r * dy, r * 0.56
        d.circle(x, y, rr, color, hl=False)
        d.circle(x, y, rr * 0.45, core, hl=False, flat=True, stroke=darker(color, 0.85), width=1.5)
        for a in range(0, 360, 45):
            d.line([polar(x, y, rr * 0.5, a), polar(x, y, rr * 0.78, a)], darker(color, 0.85), 1.5, 0.7)
        d.highlight(x - rr * 0.35, y - rr * 0.45, rr * 0.25, rr * 0.1)


def tomato(d, cx, cy, s, color, calyx):
    """A cherry tomato: round and a little wide, with the green star of its stalk on top."""
    r = s / 2
    d.ellipse(cx, cy + r * 0.1, r * 0.95, r * 0.82, color)
    d.path(poly_path(star_points(cx, cy - r * 0.6, r * 0.48, r * 0.14, 6)), calyx, width=2)
    d.curve("M%.1f,%.1f l%.1f,%.1f" % (cx, cy - r * 0.62, r * 0.06, -r * 0.28), darker(calyx, 0.8), 3.5)


def spinach(d, cx, cy, s, color):
    """Spinach: two broad, round-tipped leaves on stalks, their veins showing."""
    r = s / 2
    for dx, rot, k in ((-0.22, -30, 0.95), (0.25, 25, 0.8)):
        x, y = cx + r * dx, cy
        d.raw('<g transform="rotate(%d %.1f %.1f)">' % (rot, x, y + r * 0.75))
        d.curve("M%.1f,%.1f L%.1f,%.1f" % (x, y + r * 0.95, x, y + r * 0.3), darker(color, 0.8), 4)
        d.path(wobbly_circle(x, y - r * 0.1 * k, 0, n=7, amp=0.06, rx=r * 0.48 * k, ry=r * 0.62 * k), color)
        d.curve("M%.1f,%.1f L%.1f,%.1f" % (x, y + r * 0.45 * k, x, y - r * 0.55 * k), lighter(color, 0.35), 2)
        for t in (-0.3, 0.05):
            for side in (-1, 1):
                d.curve("M%.1f,%.1f l%.1f,%.1f" % (x, y + r * t * k, side * r * 0.3 * k, -r * 0.18 * k),
                        lighter(color, 0.3), 1.5)
        d.raw("</g>")


def sprig(d, cx, cy, s, color):
    """A basil sprig: a stem with pairs of small, pointed, glossy leaves and a tip of young ones."""
    r = s / 2
    d.curve("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (cx - r * 0.1, cy + r * 0.95, cx + r * 0.1, cy, cx, cy - r * 0.7),
            darker(color, 0.75), 4)
    for t, k in ((0.45, 0.62), (0.0, 0.55), (-0.42, 0.42)):
        for side in (-1, 1):
            x, y = cx + side * r * 0.34 * k / 0.62, cy + r * t
            leaf(d, x, y, s * k * 0.7, color, rot=-side * 20 - (90 if side < 0 else -90) * 0.35)
    leaf(d, cx, cy - r * 0.72, s * 0.26, lighter(color, 0.2), rot=-90)


def torn(d, cx, cy, s, color, brown):
    """Torn chicken: irregular pale pieces with browned edges and lines of their fibres."""
    r = s / 2
    rnd = random.Random(color)
    for dx, dy, k, ph in ((-0.38, -0.28, 0.5, 0.5), (0.38, -0.2, 0.46, 2.0), (0.0, 0.35, 0.55, 4.0)):
        x, y, rr = cx + r * dx, cy + r * dy, r * k
        d.path(wobbly_circle(x, y, 0, n=7, amp=0.22, phase=ph, rx=rr * 1.05, ry=rr * 0.72), color, stroke=brown)
        d.path(wobbly_circle(x + rr * 0.1, y + rr * 0.12, 0, n=6, amp=0.25, phase=ph, rx=rr * 0.7, ry=rr * 0.4),
               mix(color, brown, 0.35), flat=True, stroke="none", opacity=0.5)
        for i in range(3):
            fy = y - rr * 0.35 + i * rr * 0.3 + rnd.uniform(-2, 2)
            d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,0" % (x - rr * 0.55, fy, rr * 0.5, -rr * 0.12, rr * 1.0),
                    darker(color, 0.82), 1.5)
        d.highlight(x - rr * 0.4, y - rr * 0.35, rr * 0.22, rr * 0.08)


def bacon(d, cx, cy, s, meat, fat):
    """A rasher of bacon: a wavy strip of red meat with cream fat running along it."""
    r = s / 2
    wave = lambda y, k: ("M%.1f,%.1f q%.1f,%.1f %.1f,0 t%.1f,0 t%.1f,0" % (cx - r, y, r * 0.33, -r * k, r * 0.66,
                                                                          r * 0.66, r * 0.66))
    top, bottom = cy - r * 0.42, cy + r * 0.42
    d.path(wave(top, 0.3) + " L%.1f,%.1f q%.1f,%.1f %.1f,0 t%.1f,0 t%.1f,0 Z"
           % (cx + r, bottom, -r * 0.33, r * 0.3, -r * 0.66, -r * 0.66, -r * 0.66), meat)
    for y, w in ((top + r * 0.22, s * 0.1), (cy + r * 0.12, s * 0.07)):
        d.curve(wave(y, 0.3).replace("M%.1f" % (cx - r), "M%.1f" % (cx - r * 0.92)), fat, w)
    d.curve(wave(cy + r * 0.3, 0.3), darker(meat, 0.8), 2, 0.6)
    d.highlight(cx - r * 0.45, top + r * 0.08, r * 0.22, r * 0.05, rot=-10)


def pepper_strip(d, cx, cy, s, color):
    """A strip of bell pepper: a thick glossy arc with a short green stalk end."""
    r = s / 2
    arc = "M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (cx - r * 0.85, cy + r * 0.45, cx, cy - r * 0.95, cx + r * 0.85,
                                                cy + r * 0.45)
    w = r * 0.42
    d.curve(arc, darker(color), w + d.outline * 2)
    d.curve(arc, color, w)
    d.curve("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (cx - r * 0.6, cy + r * 0.12, cx - r * 0.1, cy - r * 0.62,
                                                  cx + r * 0.35, cy - r * 0.3), WHITE, w * 0.22, 0.55)
    d.curve("M%.1f,%.1f l%.1f,%.1f" % (cx + r * 0.85, cy + r * 0.45, r * 0.1, r * 0.22), "#4E8A34", w * 0.45)


def folded_ham(d, cx, cy, s, color, rim):
    """A slice of ham folded in half: a half moon with its pale fat edge along the round side, the
    back half peeping out behind it."""
    r = s / 2
    def half(x, y, k):
        return ("M%.1f,%.1f L%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f Z"
                % (x - r * k, y, x + r * k, y, r * k, r * k * 0.95, x - r * k, y))
    d.raw('<g transform="rotate(-14 %.1f %.1f)">' % (cx, cy))
    y = cy - r * 0.32   # the fold
    d.path(half(cx + r * 0.1, y + r * 0.1, 0.9), darker(rim, 0.92), stroke=darker(rim, 0.6))
    d.path(half(cx, y, 0.92), rim, stroke=darker(rim, 0.6))
    d.path(half(cx, y, 0.76), color, flat=True, stroke=darker(color, 0.85), width=2)
    for k in (0.25, 0.5):   # faint marbling of the meat
        d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,0" % (cx - r * 0.45, y + r * k, r * 0.45, r * 0.12, r * 0.9),
                lighter(color, 0.4), 2, 0.7)
    d.raw("</g>")
    d.highlight(cx - r * 0.35, cy - r * 0.1, r * 0.2, r * 0.06)


def pineapple_ring(d, cx, cy, s, color):
    """A pineapple ring: thick yellow ring, its woody core cut out, fibres running round."""
    ring(d, cx, cy, s, color, hole=0.32)
    r = s / 2
    for a in range(0, 360, 30):
        d.line([polar(cx, cy, r * 0.4, a), polar(cx, cy, r * 0.88, a)], darker(color, 0.82), 1.5, 0.6)
    d.raw('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="%.1f" opacity="0.6"/>'
          % (cx, cy, r * 0.94, "#C8A030", r * 0.1))


def mango_cheek(d, cx, cy, s, flesh, skin):
    """A mango cheek cut into a hedgehog: the skin pushed out so the flesh stands in diamond
    cubes."""
    r = s / 2
    d.path("M%.1f,%.1f A%.1f,%.1f 0 0 0 %.1f,%.1f Z" % (cx - r * 0.95, cy + r * 0.05, r * 0.95, r * 0.75,
                                                       cx + r * 0.95, cy + r * 0.05), skin)
    d.ellipse(cx, cy - r * 0.05, r * 0.88, r * 0.62, flesh, hl=False)
    clip = "mango%d" % len(d.defs)
    d.defs[clip] = ('<clipPath id="%s"><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"/></clipPath>'
                    % (clip, cx, cy - r * 0.05, r * 0.84, r * 0.58))
    lines = "".join("M%.1f,%.1f l%.1f,%.1f M%.1f,%.1f l%.1f,%.1f " % (cx + k * r * 0.32 - r, cy - r, r * 1.1, r * 1.6,
                                                                    cx + k * r * 0.32 + r * 0.1, cy - r, -r * 1.1,
                                                                    r * 1.6) for k in range(-1, 6))
    d.raw('<path d="%s" stroke="%s" stroke-width="2.5" fill="none" clip-path="url(#%s)"/>'
          % (lines, darker(flesh, 0.78), clip))
    d.highlight(cx - r * 0.4, cy - r * 0.35, r * 0.22, r * 0.08)


KINDS.update({
    "avocado": avocado, "coins": coins, "tomato": tomato, "spinach": spinach, "sprig": sprig, "torn": torn,
    "bacon": bacon, "pepper_strip": pepper_strip, "ham": folded_ham, "pineapple": pineapple_ring,
    "mango": mango_cheek,
})


def ham_slice(d, cx, cy, s, color, rim):
    """A slice of sandwich ham: a soft rounded square with a pale edge, faint marbling and one
    corner folded back over it."""
    r = s / 2
    d.raw('<g transform="rotate(-10 %.1f %.1f)">' % (cx, cy))
    d.rrect(cx - r * 0.9, cy - r * 0.85, r * 1.8, r * 1.7, r * 0.45, rim, hl=False, stroke=darker(rim, 0.6))
    d.rrect(cx - r * 0.78, cy - r * 0.73, r * 1.56, r * 1.46, r * 0.36, color, hl=False, flat=True,
            stroke=darker(color, 0.85), width=2)
    for k in (-0.3, 0.15):
        d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,%.1f" % (cx - r * 0.55, cy + r * k, r * 0.4, -r * 0.25, r * 0.9, r * 0.1),
                lighter(color, 0.45), 2.5, 0.8)
    # The folded corner: the slice's paler back showing, bottom right.
    d.path(poly_path([(cx + r * 0.9, cy + r * 0.2), (cx + r * 0.9, cy + r * 0.85), (cx + r * 0.25, cy + r * 0.85)]),
           rim, flat=True, stroke="none")
    d.path(poly_path([(cx + r * 0.9, cy + r * 0.2), (cx + r * 0.25, cy + r * 0.85), (cx + r * 0.3, cy + r * 0.25)]),
           lighter(rim, 0.35), stroke=darker(rim, 0.6), width=2.5)
    d.raw("</g>")
    d.highlight(cx - r * 0.4, cy - r * 0.45, r * 0.25, r * 0.08)


def pepper_ring(d, cx, cy, s, color):
    """A ring of bell pepper: four rounded lobes round a hollow, with the pale ribs inside."""
    r = s / 2
    outer = smooth_path([polar(cx, cy, r * (0.98 if i % 2 == 0 else 0.78), i * 45 + 20) for i in range(8)])
    inner = smooth_path([polar(cx, cy, r * (0.74 if i % 2 == 0 else 0.56), i * 45 + 20) for i in range(8)])
    d.raw('<path d="%s %s" fill-rule="evenodd" fill="%s" stroke="%s" stroke-width="%.1f"/>'
          % (outer, inner, d.grad(color), darker(color), d.outline))
    for i in range(4):
        d.line([polar(cx, cy, r * 0.6, i * 90 + 65), polar(cx, cy, r * 0.42, i * 90 + 65)], lighter(color, 0.55),
               3, 0.9)
    d.highlight(cx - r * 0.45, cy - r * 0.55, r * 0.2, r * 0.07)


def onion_rings(d, cx, cy, s, color, inner):
    """Onion rings falling apart: two thin rings, one inside the other and a little off centre."""
    r = s / 2
    for dx, dy, k in ((0.0, 0.0, 0.95), (0.08, 0.1, 0.62)):
        ring(d, cx + r * dx, cy + r * dy, s * k, color, hole=0.8, inner=inner)


def olive_slices(d, cx, cy, s, color):
    """Sliced black olives: three small thick rings."""
    r = s / 2
    for dx, dy in ((-0.4, -0.3), (0.42, -0.22), (0.0, 0.42)):
        ring(d, cx + r * dx, cy + r * dy, s * 0.5, color, hole=0.38)


def oval_slice(d, cx, cy, s, skin, flesh, seed):
    """A slanted slice of aubergine: a long oval with a dark skin rim, pale flesh and a ring of
    seeds."""
    r = s / 2
    d.ellipse(cx, cy, r, r * 0.62, skin, hl=False, rot=-25)
    d.ellipse(cx, cy, r * 0.86, r * 0.5, flesh, hl=False, rot=-25, width=2, stroke=darker(flesh, 0.8))
    for i in range(10):
        a = math.radians(i * 36)
        x, y = r * 0.45 * math.cos(a), r * 0.24 * math.sin(a)
        t = math.radians(-25)
        d.ellipse(cx + x * math.cos(t) - y * math.sin(t), cy + x * math.sin(t) + y * math.cos(t), r * 0.05, r * 0.08,
                  seed, hl=False, flat=True, stroke="none", rot=i * 36)
    d.highlight(cx - r * 0.45, cy - r * 0.2, r * 0.25, r * 0.07, rot=-25)


def fillet(d, cx, cy, s, color, fat):
    """A piece of salmon: a thick rounded slab with the white lines of fat across it."""
    r = s / 2
    d.raw('<g transform="rotate(-18 %.1f %.1f)">' % (cx, cy))
    d.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f L%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
           % (cx - r * 0.95, cy - r * 0.2, cx - r * 0.9, cy - r * 0.6, cx + r * 0.7, cy - r * 0.62, cx + r * 0.95,
              cy - r * 0.3, cx + r * 0.9, cy + r * 0.4, cx + r * 0.7, cy + r * 0.6, cx - r * 0.8, cy + r * 0.62,
              cx - r * 0.95, cy - r * 0.2), color)
    for k in (-0.5, -0.1, 0.3, 0.7):
        d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,%.1f" % (cx + r * k, cy - r * 0.5, -r * 0.22, r * 0.5, r * 0.02, r * 1.0),
                fat, 3.5, 0.9)
    d.raw("</g>")
    d.highlight(cx - r * 0.45, cy - r * 0.35, r * 0.25, r * 0.07, rot=-18)


def spears(d, cx, cy, s, color, tip):
    """Asparagus: three spears side by side, each with its scaly tip."""
    r = s / 2
    d.raw('<g transform="rotate(-35 %.1f %.1f)">' % (cx, cy))
    for k in (-0.36, 0.0, 0.36):
        x = cx + r * k
        d.rrect(x - r * 0.13, cy - r * 0.55, r * 0.26, r * 1.45, r * 0.13, color, hl=False, width=2.5)
        d.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z"
               % (x - r * 0.16, cy - r * 0.5, x - r * 0.18, cy - r * 0.95, x, cy - r * 1.0, x + r * 0.18,
                  cy - r * 0.95, x + r * 0.16, cy - r * 0.5), tip, width=2.5)
        for j in (0.1, 0.45):
            d.curve("M%.1f,%.1f l%.1f,%.1f" % (x - r * 0.13, cy + r * j, r * 0.12, -r * 0.1), darker(color, 0.75), 2)
    d.raw("</g>")


KINDS.update({
    "ham_slice": ham_slice, "pepper_ring": pepper_ring, "onion_rings": onion_rings, "olives": olive_slices,
    "oval_slice": oval_slice, "fillet": fillet, "spears": spears,
})


def diagonal_slices(d, cx, cy, s, color, flecks):
    """Sausage cut on the slant: two overlapping oval slices, flecked."""
    r = s / 2
    rnd = random.Random(color)
    for dx, dy in ((-0.28, -0.22), (0.28, 0.24)):
        x, y = cx + r * dx, cy + r * dy
        d.ellipse(x, y, r * 0.66, r * 0.46, color, hl=False, rot=-30)
        d.ellipse(x, y, r * 0.54, r * 0.35, lighter(color, 0.15), hl=False, rot=-30, flat=True, stroke="none")
        for _ in range(6):
            fx, fy = polar(x, y, r * 0.3 * math.sqrt(rnd.random()), rnd.uniform(0, 360))
            d.circle(fx, fy, r * 0.06, flecks, hl=False, flat=True, stroke="none")
        d.highlight(x - r * 0.25, y - r * 0.2, r * 0.18, r * 0.06, rot=-30)


def half_moons(d, cx, cy, s, rim, flesh, seed):
    """Courgette in half-moons: two half slices, green skin round the curve, seeds along the cut."""
    r = s / 2
    for dx, dy, turn in ((-0.24, -0.42, -15), (0.22, 0.02, 10)):
        x, y, rr = cx + r * dx, cy + r * dy, r * 0.72
        d.raw('<g transform="rotate(%d %.1f %.1f)">' % (turn, x, y))
        half = lambda k: "M%.1f,%.1f A%.1f,%.1f 0 0 0 %.1f,%.1f Z" % (x - rr * k, y, rr * k, rr * k, x + rr * k, y)
        d.path(half(1.0), rim)
        d.path(half(0.82), flesh, flat=True, width=2, stroke=darker(flesh, 0.8))
        for i in range(4):
            d.ellipse(x - rr * 0.36 + i * rr * 0.24, y + rr * 0.22, rr * 0.05, rr * 0.09, seed, hl=False, flat=True,
                      stroke="none")
        d.raw("</g>")


KINDS.update({"diagonal_slices": diagonal_slices, "half_moons": half_moons})


def half_slice(d, cx, cy, s, rim, flesh):
    """Half a citrus slice, lying on its cut: the rind round the curve, the segments fanning out."""
    r = s / 2
    y = cy + r * 0.3
    d.path("M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f Z" % (cx - r, y, r, r, cx + r, y), rim)
    d.path("M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f Z" % (cx - r * 0.84, y, r * 0.84, r * 0.84, cx + r * 0.84, y), flesh,
           width=2, stroke=darker(flesh, 0.8))
    for i in range(5):
        a0, a1 = 180 + i * 36 + 5, 180 + (i + 1) * 36 - 5
        d.path(poly_path([polar(cx, y, r * 0.1, (a0 + a1) / 2), polar(cx, y, r * 0.74, a0), polar(cx, y, r * 0.74, a1)]),
               lighter(flesh, 0.2), width=2, stroke=darker(flesh, 0.85))
    d.highlight(cx - r * 0.4, y - r * 0.55, r * 0.22, r * 0.08)


def dragon_slice(d, cx, cy, s, skin, flesh, seed):
    """A slice of dragon fruit: the pink skin's pointed scales round white flesh full of seeds."""
    r = s / 2
    d.path(smooth_path(star_points(cx, cy, r, r * 0.8, 9)), skin)
    d.circle(cx, cy, r * 0.66, flesh, hl=False, width=2, stroke=darker(skin, 0.8))
    rnd = random.Random(skin)
    for _ in range(16):
        x, y = polar(cx, cy, r * 0.52 * math.sqrt(rnd.random()), rnd.uniform(0, 360))
        d.circle(x, y, r * 0.04, seed, hl=False, flat=True, stroke="none")
    d.highlight(cx - r * 0.3, cy - r * 0.36, r * 0.2, r * 0.07)


KINDS.update({"half_slice": half_slice, "dragon": dragon_slice})
