"""The 21 plates (same size as the default plate, since they replace its picture) and icons."""
import math

from art import BERRY, CREAM, LEAF, SKY, TOMATO, WHITE, YOLK, Doc, darker, lighter, polar, poly_path, star_points
from layout import PLATE_COUNT, SIZE

# rim colour, well colour, rim decoration, decoration colour
PLATES = [
    (SKY, WHITE, "dots", WHITE), (BERRY, "#FFF0F5", "hearts", WHITE), (LEAF, "#F1F8E9", "leaves", WHITE),
    (YOLK, "#FFFDE7", "stars", WHITE), (TOMATO, "#FFF3E0", "dots", YOLK), ("#8E7CC3", "#F3E5F5", "stars", YOLK),
    ("#FF9800", "#FFF8E1", "scallop", WHITE), ("#26A69A", "#E0F2F1", "waves", WHITE), (WHITE, WHITE, "dots", SKY),
    ("#90CAF9", "#FFFFFF", "checks", WHITE), ("#F48FB1", "#FFFFFF", "scallop", WHITE),
    ("#A1887F", "#EFEBE9", "leaves", "#D7CCC8"), ("#FFEB3B", "#FFFFFF", "hearts", TOMATO),
    ("#4DB6AC", "#FFFFFF", "stars", WHITE), ("#E57373", "#FFEBEE", "checks", WHITE), (CREAM, WHITE, "waves", BERRY),
    ("#7986CB", "#E8EAF6", "dots", "#FFEB3B"), ("#AED581", "#FFFFFF", "hearts", BERRY),
    ("#FFB74D", "#FFFFFF", "leaves", LEAF), ("#BA68C8", "#FFFFFF", "waves", WHITE), (SKY, "#FFFDE7", "scallop", YOLK),
]
assert len(PLATES) == PLATE_COUNT
DEFAULT_PLATE = (WHITE, WHITE, "plain", WHITE)
STEEL_GREY = "#B8C4CC"


def heart(cx, cy, r):
    return ("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
            % (cx, cy + r, cx - r * 1.6, cy - r * 0.2, cx - r * 0.6, cy - r * 1.4, cx, cy - r * 0.4,
               cx + r * 0.6, cy - r * 1.4, cx + r * 1.6, cy - r * 0.2, cx, cy + r))


def plate(d, cx, cy, rx, ry, variant, small=False):
    rim, well, pattern, deco = variant
    outline = darker(rim if rim != WHITE else STEEL_GREY, 0.7)
    d.shadow(cx + 6, cy + ry * 0.12, rx, ry, 0.15)
    d.ellipse(cx, cy, rx, ry, rim, hl=False, stroke=outline)
    d.ellipse(cx, cy + ry * 0.04, rx * 0.72, ry * 0.68, well, hl=False, flat=True, stroke=darker(outline, 1.2),
              width=3)
    d.ellipse(cx, cy + ry * 0.06, rx * 0.6, ry * 0.54, lighter(well, 0.3) if well != WHITE else "#F7F9FA", hl=False,
              flat=True, stroke="none")
    n = 10 if small else 16
    for i in range(n):
        x, y = cx + rx * 0.86 * math.cos(i * 6.2832 / n), cy + ry * 0.84 * math.sin(i * 6.2832 / n)
        s = (rx * 0.07)
        if pattern == "dots":
            d.circle(x, y, s * 0.6, deco, hl=False, flat=True, stroke="none")
        elif pattern == "hearts":
            d.path(heart(x, y, s * 0.55), deco, flat=True, stroke="none")
        elif pattern == "stars":
            d.path(poly_path(star_points(x, y, s * 0.8, s * 0.35)), deco, flat=True, stroke="none")
        elif pattern == "leaves":
            d.ellipse(x, y, s * 0.8, s * 0.4, deco, hl=False, flat=True, stroke="none", rot=i * 360 / n + 45)
        elif pattern == "checks" and i % 2 == 0:
            d.rrect(x - s * 0.5, y - s * 0.5, s, s, 3, deco, hl=False, flat=True, stroke="none")
        elif pattern == "scallop":
            d.circle(x, y, s * 0.45, deco, hl=False, flat=True, stroke="none", opacity=0.9)
        elif pattern == "waves":
            d.curve("M%.1f,%.1f q%.1f,%.1f %.1f,0" % (x - s * 0.6, y, s * 0.3, -s * 0.6, s * 1.2), deco, 3)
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
