"""The omelette drawn flat, as a roll (back and front) and served: shared by step three and
the decoration pictures so that the rolled omelette looks the same on both screens."""
import math
import random

from art import CREAM, GOLDEN, OMELETTE, darker, lighter, mix, wobbly_circle

EDGE = darker(GOLDEN, 0.8)


def spots(d, cx, cy, rx, ry, n, seed, tan=mix(OMELETTE, GOLDEN, 0.75)):
    """Browned patches where the egg touched the pan: soft-edged, of uneven size and shape, with a
    few small freckles, so the omelette reads as fried egg rather than as cheese with holes."""
    rnd = random.Random(seed)
    fill = d.fade(tan, "spot%s" % tan.lstrip("#"))
    for _ in range(n):
        x = cx + rnd.uniform(-0.8, 0.8) * rx
        y = cy + rnd.uniform(-0.7, 0.7) * ry
        r = rnd.uniform(12, 34)
        d.path(wobbly_circle(x, y, r, n=7, amp=0.3, phase=rnd.random() * 6), fill, flat=True, stroke="none",
               opacity=0.7)
        for _ in range(rnd.randint(0, 2)):
            d.circle(x + rnd.uniform(-r, r) * 0.6, y + rnd.uniform(-r, r) * 0.6, rnd.uniform(1.6, 3),
                     darker(GOLDEN, 0.85), hl=False, flat=True, stroke="none", opacity=0.6)


def flat(d, cx, cy, rx, ry):
    d.shadow(cx + 8, cy + 14, rx, ry, 0.16)
    d.path(wobbly_circle(cx, cy, 0, n=12, amp=0.035, rx=rx, ry=ry), OMELETTE, stroke=EDGE, width=5)
    d.raw('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="14" opacity="0.35"/>'
          % (cx, cy, rx - 14, ry - 14, GOLDEN))
    spots(d, cx, cy, rx * 0.85, ry * 0.85, 18, 3)
    d.highlight(cx - rx * 0.45, cy - ry * 0.55, rx * 0.25, ry * 0.07, opacity=0.45)


def log_ends(x0, x1, top, bottom):
    """The roll's two ends: the rounded left cap and the spiral face on the right share one
    ellipse size; returns (end rx, ry, centre y, left cap centre x, face centre x)."""
    ry = (bottom - top) / 2
    rx = ry * 0.48
    return rx, ry, top + ry, x0 + rx, x1 - rx


def on_ellipse(cx, cy, rx, ry, y, side):
    """The point of the ellipse at height y, on its left (-1) or right (+1) side."""
    return cx + side * rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2)), y


def log(d, x0, x1, top, bottom, lip):
    """The rolled omelette lying on its side: a golden log with browned spots and, at its right
    end, the rolled layers as a spiral that ends where the outer flap meets the face."""
    rx, ry, cy, lx, ex = log_ends(x0, x1, top, bottom)
    d.shadow((x0 + x1) / 2 + 10, bottom + 2, (x1 - x0) / 2 - 10, 18, 0.2)
    d.path("M%.1f,%.1f L%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f L%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f Z"
           % (lx, top, ex, top, rx, ry, ex, bottom, lx, bottom, rx, ry, lx, top), OMELETTE, stroke=EDGE, width=5)
    spots(d, (x0 + ex) / 2, cy - ry * 0.1, (ex - x0) * 0.42, ry * 0.75, 14, 5)
    d.ellipse(ex, cy, rx, ry, mix(OMELETTE, CREAM, 0.45), hl=False, stroke=EDGE, width=5)
    end = math.atan2((lip - cy) / ry, (on_ellipse(ex, cy, rx, ry, lip, -1)[0] - ex) / rx)
    turns, pts = 2.3, []
    for i in range(61):
        k = 0.1 + 0.9 * i / 60
        a = end - 2 * math.pi * turns * (1 - k)
        pts.append((ex + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    d.line(pts, mix(GOLDEN, EDGE, 0.35), 8)
    d.line(pts, lighter(GOLDEN, 0.4), 2.5, 0.7)


def gloss(d, x0, x1, top, bottom):
    """The long shine along the top of the roll."""
    h = bottom - top
    d.highlight(x0 + (x1 - x0) * 0.36, top + h * 0.15, (x1 - x0) * 0.24, h * 0.045, rot=-1, opacity=0.5)
    d.highlight(x0 + (x1 - x0) * 0.1, top + h * 0.27, h * 0.05, h * 0.03, rot=-40, opacity=0.4)


def tuck_shadow(d, x0, x1, top, bottom, lip):
    """The dark gap under the flap's edge, where the fillings go in."""
    rx, ry, cy, lx, ex = log_ends(x0, x1, top, bottom)
    a, b = on_ellipse(lx, cy, rx, ry, lip, -1)[0] + 10, on_ellipse(ex, cy, rx, ry, lip, -1)[0]
    d.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f Z" % (a, lip, (a + b) / 2, lip - 90, b, lip - 8, b, lip),
           EDGE, flat=True, stroke="none", opacity=0.45)


def flap(d, x0, x1, top, bottom, lip):
    """The roll's outer layer over its front, from the lip down: drawn over whatever is tucked
    inside. Its edge is a soft wave with the omelette's thickness showing as a pale band."""
    rx, ry, cy, lx, ex = log_ends(x0, x1, top, bottom)
    a, b = on_ellipse(lx, cy, rx, ry, lip, -1), on_ellipse(ex, cy, rx, ry, lip, -1)
    wave = "M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f T%.1f,%.1f" % (a + ((a[0] * 3 + b[0]) / 4, lip - 12, (a[0] + b[0]) / 2,
                                                                lip, b[0], b[1]))
    d.path(wave + " A%.1f,%.1f 0 0 0 %.1f,%.1f L%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f Z"
           % (rx, ry, ex, bottom, lx, bottom, rx, ry, a[0], a[1]), mix(OMELETTE, GOLDEN, 0.1), stroke=EDGE, width=5)
    d.raw('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.8" '
          'transform="translate(0 6)"/>' % (wave, lighter(OMELETTE, 0.45)))
    spots(d, (x0 + ex) / 2, (lip + bottom) / 2 + 4, (ex - x0) * 0.36, (bottom - lip) * 0.22, 7, 9)
