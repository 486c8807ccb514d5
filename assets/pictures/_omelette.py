"""The omelette drawn flat, as a roll (back and front) and served: shared by step three and
the decoration pictures so that the rolled omelette looks the same on both screens."""
import random

from art import GOLDEN, OMELETTE, darker, lighter, mix, polar, wobbly_circle

EDGE = darker(GOLDEN, 0.8)


def spots(d, cx, cy, rx, ry, n, seed):
    rnd = random.Random(seed)
    for _ in range(n):
        x = cx + rnd.uniform(-0.8, 0.8) * rx
        y = cy + rnd.uniform(-0.7, 0.7) * ry
        r = rnd.uniform(6, 16)
        d.path(wobbly_circle(x, y, r, n=6, amp=0.25, phase=rnd.random() * 6), mix(OMELETTE, GOLDEN, 0.6),
               flat=True, stroke="none", opacity=0.75)


def flat(d, cx, cy, rx, ry):
    d.shadow(cx + 8, cy + 14, rx, ry, 0.16)
    d.path(wobbly_circle(cx, cy, 0, n=12, amp=0.035, rx=rx, ry=ry), OMELETTE, stroke=EDGE, width=5)
    d.raw('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="14" opacity="0.35"/>'
          % (cx, cy, rx - 14, ry - 14, GOLDEN))
    spots(d, cx, cy, rx * 0.85, ry * 0.85, 18, 3)
    d.highlight(cx - rx * 0.45, cy - ry * 0.55, rx * 0.25, ry * 0.07, opacity=0.45)


def roll_back(d, x0, x1, top, bottom):
    """The log of the roll: its upper surface and the spiral end on the right."""
    h = bottom - top
    d.shadow((x0 + x1) / 2 + 10, bottom + 4, (x1 - x0) / 2, 16, 0.18)
    d.rrect(x0, top, x1 - x0, h, h / 2, OMELETTE, hl=False, stroke=EDGE, width=5)
    d.rrect(x0 + 18, top + 14, x1 - x0 - 60, h * 0.42, h * 0.2, lighter(OMELETTE, 0.2), hl=False, flat=True,
            stroke="none", opacity=0.8)
    spots(d, (x0 + x1) / 2, top + h * 0.35, (x1 - x0) * 0.42, h * 0.25, 10, 5)
    ex, ey = x1 - h * 0.42, top + h / 2
    d.ellipse(ex, ey, h * 0.4, h * 0.48, mix(OMELETTE, GOLDEN, 0.2), hl=False, stroke=EDGE, width=4)
    d.curve("M%.1f,%.1f a%.1f,%.1f 0 1 1 %.1f,%.1f a%.1f,%.1f 0 1 1 %.1f,%.1f"
            % (ex, ey, h * 0.12, h * 0.14, h * 0.2, 0, h * 0.22, h * 0.26, -h * 0.4, 0), EDGE, 5)
    d.highlight(x0 + (x1 - x0) * 0.22, top + h * 0.2, (x1 - x0) * 0.14, h * 0.05, rot=-2, opacity=0.5)


def roll_front(d, x0, x1, lip, bottom):
    """The lower lip of the roll, drawn over what is tucked inside."""
    h = bottom - lip
    d.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z"
           % (x0 + 10, lip + 10, (x0 + x1) / 2 - 60, lip - 14, (x0 + x1) / 2, lip + 2, (x0 + x1) / 2 + 80, lip + 16,
              x1 - 70, lip, x1 - 70, bottom, (x0 + x1) / 2, bottom + 10, x0 + 30, bottom - h * 0.2),
           mix(OMELETTE, GOLDEN, 0.12), stroke=EDGE, width=5)
    spots(d, (x0 + x1) / 2 - 30, lip + h * 0.55, (x1 - x0) * 0.35, h * 0.2, 7, 9)
