"""Step one: the mixing bowl, eggs, shakers, whisk and the five mixture stages."""
import math
import random

from art import (BROWN, CREAM, SKY, STEEL, WHITE, WOOD, YOLK, Doc, darker, lighter, mix, polar, smooth_path,
                 wobbly_circle)
from layout import BOWL_CENTER, BOWL_RIM_R, CRACK_ANCHOR, SIZE, WHISK_JUDGE

SHELL = "#F6E3C6"
ALBUMEN = "#FFFDF5"
PEPPER = "#4A4A52"
BOWL_INSIDE = "#8ED1EE"
WHITE_RIM = "#C9B98F"     # the edge of a puddle of white, a warm tone that shows on the blue
SALT_EDGE = "#7F93A6"


def bowl():
    w, h = SIZE["add_ingredients/bowl.png"]
    d = Doc(w, h, outline=5)
    cx, cy = BOWL_CENTER[0], d.gy(BOWL_CENTER[1])
    d.shadow(cx + 6, cy + 22, BOWL_RIM_R, BOWL_RIM_R - 8, 0.16)
    d.circle(cx, cy + 10, BOWL_RIM_R, darker(SKY, 0.85), hl=False)           # outer wall, seen below the rim
    d.circle(cx, cy, BOWL_RIM_R, SKY, hl=False)                              # rim
    # The inside is a clear mid blue, so egg white, salt and the pale mixture stand out on it. Its wall
    # darkens towards the rim, most under the far (top left) edge, round a lighter floor, so it reads
    # as a hollow and not as a flat disc.
    d.defs["bowlin"] = ('<radialGradient id="bowlin" cx="0.54" cy="0.58" r="0.56">'
                        '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                        '<stop offset="0.86" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                        '</radialGradient>'
                        % (lighter(BOWL_INSIDE, 0.22), BOWL_INSIDE, darker(BOWL_INSIDE, 0.84),
                           darker(BOWL_INSIDE, 0.7)))
    d.raw('<circle cx="%d" cy="%d" r="%d" fill="url(#bowlin)" stroke="%s" stroke-width="4"/>'
          % (cx, cy + 6, BOWL_RIM_R - 30, darker(SKY, 0.7)))
    # The rim's top catches the light along the far side.
    d.curve("M%.1f,%.1f A%d,%d 0 0 1 %.1f,%.1f" % (*polar(cx, cy, BOWL_RIM_R - 14, 160), BOWL_RIM_R - 14,
                                                  BOWL_RIM_R - 14, *polar(cx, cy, BOWL_RIM_R - 14, 290)),
            "#FFFFFF", 7, opacity=0.55)
    d.highlight(cx - 120, cy - 150, 70, 18, rot=-40, opacity=0.5)
    d.highlight(cx + 90, cy + 120, 50, 10, rot=-40, opacity=0.3)
    return d


def whole_egg(d, cx, cy, rx, ry, rot=0):
    d.ellipse(cx, cy, rx, ry, SHELL, rot=rot, stroke=darker(SHELL, 0.62))


def crack_frame(open_):
    """Egg cracking over the bowl; the crack point sits at the anchor, the yolk falls to the bottom."""
    w, h = SIZE["add_ingredients/bowl_egg"]
    d = Doc(w, h)
    px, py = w * CRACK_ANCHOR[0], d.gy(h * CRACK_ANCHOR[1])
    if not open_:
        whole_egg(d, px, py - 2, 37, 46)
        d.line([(px - 34, py + 4), (px - 20, py - 6), (px - 8, py + 6), (px + 6, py - 6), (px + 20, py + 6),
                (px + 34, py - 2)], darker(SHELL, 0.55), 4)
        drip(d, px, py + 40, 10, 34)
        return d
    for k in (-1, 1):   # two shell halves lifting apart
        d.raw('<g transform="rotate(%d %.1f %.1f)">' % (25 * k, px + 26 * k, py))
        d.path("M%.1f,%.1f a36,38 0 0 1 72,0 l-12,-8 l-12,10 l-12,-10 l-12,10 l-12,-10 Z"
               % (px - 36 + 26 * k, py + 2), SHELL, stroke=darker(SHELL, 0.62))
        d.raw("</g>")
    # The white slides out as a glossy drip, narrow at the shell, round at the bottom, the yolk in it.
    drip(d, px - 2, h - 44, 34, h - 44 - py - 6)
    d.circle(px - 2, h - 48, 27, YOLK)
    return d


def drip(d, x, bottom, r, length):
    """Egg white falling: a translucent, glossy drop that tapers up to a thin neck."""
    top = bottom - length
    shape = ("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f A%.1f,%.1f 0 0 0 %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
             % (x - 3, top, x - 4, top + length * 0.35, x - r, bottom - r * 1.3, x - r, bottom, r, r, x + r, bottom,
                x + r, bottom - r * 1.3, x + 4, top + length * 0.35, x + 3, top))
    d.path(shape, ALBUMEN, flat=True, stroke=WHITE_RIM, width=2.5, opacity=0.85)
    d.highlight(x - r * 0.45, bottom - r * 0.2, r * 0.18, r * 0.45, rot=10, opacity=0.7)


def counter_egg():
    w, h = SIZE["add_ingredients/egg3.png"]
    d = Doc(w, h)
    # Lying on its side: the top egg of the pile rests 35 units under the screen's top edge.
    whole_egg(d, w / 2, h / 2, w / 2 - 5, h / 2 - 4)
    for x, y in ((34, 30), (56, 40), (66, 28)):
        d.circle(x, y, 2.5, darker(SHELL, 0.85), hl=False, flat=True, stroke="none")
    return d


def yolk():
    w, h = SIZE["add_ingredients/egg.png"]
    d = Doc(w, h)
    # Raw white is clear: a faint glossy puddle with a soft rim, the yolk domed on it.
    d.path(wobbly_circle(w / 2, h / 2, 0, n=9, amp=0.12, rx=(w / 2 - 7) / 1.13, ry=(h / 2 - 7) / 1.13), ALBUMEN,
           flat=True, stroke=WHITE_RIM, width=3.5, opacity=0.9)
    d.highlight(w / 2 + 26, h / 2 + 18, 14, 5, rot=-30, opacity=0.6)
    d.circle(w / 2 - 4, h / 2 - 2, 30, YOLK)
    d.highlight(w / 2 - 14, h / 2 - 14, 9, 5, opacity=0.8)
    return d


# Where each heap lies in the pile canvas (svg centre, half width, height): the screen puts the
# pepper pile left of the bowl's middle at 1.5 and the salt pile in the middle at 1, so pepper lands
# left of the salt, off the yolks, and neither hides the other.
PILES = {"pepper": ((30, 46), 26, 24), "salt": ((64, 42), 28, 32)}


def pile(kind, color, fleck, edge):
    """A soft heap of powder: a rounded mound with grains on it and a few grains beside it."""
    w, h = SIZE["add_ingredients/pile"]
    d = Doc(w, h, outline=2.5)
    (cx, base), rx, ht = PILES[kind]
    d.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z"
           % (cx - rx, base, cx - rx * 0.7, base - ht * 0.4, cx - rx * 0.4, base - ht, cx, base - ht,
              cx + rx * 0.4, base - ht, cx + rx * 0.7, base - ht * 0.4, cx + rx, base, cx, base + 5, cx - rx, base),
           color, stroke=edge)
    rnd = random.Random(kind)
    for i in range(32):   # dark and light grains, so the heap reads as ground powder and not as a stone
        x, y = cx + rnd.uniform(-0.75, 0.75) * rx, base - rnd.uniform(0.1, 0.8) * ht
        d.circle(x, y, rnd.uniform(1.1, 2.2), fleck if i % 3 else lighter(color, 0.55), hl=False, flat=True,
                 stroke="none")
    for _ in range(7):   # grains that bounced off the heap
        x, y = min(w - 5, max(5, cx + rnd.uniform(-1.4, 1.4) * rx)), base + rnd.uniform(-3, 7)
        d.circle(x, y, rnd.uniform(1.5, 2.2), color, hl=False, width=1, stroke=edge)
    d.highlight(cx - rx * 0.35, base - ht * 0.7, rx * 0.25, ht * 0.12, opacity=0.5)
    return d


def shaker(key, body, cap, cap_point, round_):
    """Upright shaker; the holes of its cap are at cap_point (game units), where powder comes out."""
    w, h = SIZE[key]
    d = Doc(w, h)
    hx, hy = cap_point[0], d.gy(cap_point[1])
    top = hy + 26
    if round_:
        # A round-bellied jar with a soft bottom, so that tilted it still reads as a shaker.
        d.path("M16,%d C2,%d 12,%d %d,%d C%d,%d %d,%d %d,%d Q%d,%d %d,%d Q18,%d 16,%d Z"
               % (h - 22, top + 52, top, w / 2, top, w - 12, top, w - 2, top + 52, w - 16, h - 22, w - 16, h - 6,
                  w / 2, h - 6, h - 6, h - 22), body)
    else:
        d.rrect(12, top, w - 24, h - top - 5, 20, body)
    d.path("M%.1f,%.1f a%.1f,%.1f 0 0 1 %.1f,0 Z" % (hx - 34, top + 4, 34, 30, 68), cap)
    d.rrect(hx - 38, top - 2, 76, 14, 7, darker(cap, 0.85), hl=False)
    for dx, dy in ((-10, 0), (10, 0), (0, -8), (0, 8)):
        d.circle(hx + dx, hy + 6 + dy * 0.6, 3, darker(cap, 0.4), hl=False, flat=True, stroke="none")
    d.highlight(30, top + 40, 8, 24, rot=0, opacity=0.4)
    return d


def whisk(with_batter):
    w, h = SIZE["add_ingredients/whisk"]
    d = Doc(w, h)
    jx, jy = w * WHISK_JUDGE[0], d.gy(h * WHISK_JUDGE[1])
    ang = 42   # handle up and to the right
    inner = Doc(w, h)
    # Drawn pointing down along +y from the origin: head first (at the judge point), then the handle.
    for k in (-1, -0.45, 0.45, 1):
        inner.curve("M0,-40 C%.1f,30 %.1f,90 0,100 C%.1f,90 %.1f,30 0,-40" % (36 * k, 30 * k, -30 * k * 0.2,
                                                                               -36 * k * 0.2), darker(STEEL, 0.7), 8)
        inner.curve("M0,-40 C%.1f,30 %.1f,90 0,100" % (36 * k, 30 * k), STEEL, 4)
    if with_batter:
        inner.path("M-30,40 C-34,80 -12,104 0,104 C14,104 34,80 30,40 C18,52 -18,52 -30,40 Z", YOLK,
                   stroke=darker(YOLK, 0.7), width=3, opacity=0.9)
    inner.rrect(-14, -134, 28, 102, 14, "#F06C9B")
    inner.rrect(-10, -44, 20, 16, 5, STEEL, hl=False)
    d.group("translate(%.1f %.1f) rotate(%d) translate(0,-85)" % (jx, jy, ang), inner)
    if with_batter:
        for r in (40, 56):
            d.curve("M%.1f,%.1f a%d,%d 0 0 1 %d,-%d" % (jx - 30, jy + 30, r, r, r, r * 0.6), lighter(SKY, 0.2), 5, 0.8)
    return d


def mixture(stage):
    """Round so it can turn with the whisk; stage 1 is streaky yolk and white, 5 smooth and foamy."""
    w, h = SIZE["add_ingredients/mix"]
    d = Doc(w, h, outline=4)
    cx, cy, r = w / 2, h / 2, w / 2 - 6
    t = (stage - 1) / 4
    base = mix("#FFE7A0", YOLK, t)
    d.circle(cx, cy, r, base, hl=False, stroke=darker(YOLK, 0.75))
    rnd = random.Random(stage)
    # Swirls of white (fading as it mixes) and a yolk spiral.
    for i in range(3):
        rr = r * (0.3 + 0.22 * i)
        d.curve("M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f" % (polar(cx, cy, rr, 120 * i) + (rr, rr) +
                                                           polar(cx, cy, rr, 120 * i + 150)),
                ALBUMEN, 26 - 4 * i, 0.75 * (1 - t) + 0.15)
    for i in range(max(0, 4 - stage)):
        x, y = polar(cx, cy, r * rnd.uniform(0.2, 0.6), rnd.uniform(0, 360))
        d.circle(x, y, 26 * (1 - t) + 8, mix(YOLK, "#FFB020", 0.4), hl=True, width=2)
    for _ in range(30):
        x, y = polar(cx, cy, r * math.sqrt(rnd.random()) * 0.9, rnd.uniform(0, 360))
        d.circle(x, y, rnd.uniform(1.5, 3), PEPPER, hl=False, flat=True, stroke="none", opacity=0.8)
    for _ in range(int(14 * t)):
        x, y = polar(cx, cy, r * math.sqrt(rnd.random()) * 0.85, rnd.uniform(0, 360))
        d.circle(x, y, rnd.uniform(4, 9), "#FFFFFF", hl=False, width=1.5, stroke=lighter(YOLK, 0.2), opacity=0.7)
    d.highlight(cx - r * 0.4, cy - r * 0.5, r * 0.3, r * 0.1, opacity=0.45)
    return d


def pictures():
    yield "add_ingredients/bowl.png", bowl()
    yield "add_ingredients/bowl_egg1.png", crack_frame(False)
    yield "add_ingredients/bowl_egg2.png", crack_frame(True)
    yield "add_ingredients/egg3.png", counter_egg()
    yield "add_ingredients/egg.png", yolk()
    yield "add_ingredients/pepper.png", pile("pepper", "#77706B", "#24211F", "#3E3A37")
    yield "add_ingredients/salt.png", pile("salt", WHITE, "#B9C8D6", SALT_EDGE)
    yield "add_ingredients/pepperX.png", shaker("add_ingredients/pepperX.png", PEPPER, STEEL, (49, 131), False)
    yield "add_ingredients/saltX.png", shaker("add_ingredients/saltX.png", "#FFFFFF", SKY, (57, 129), True)
    yield "add_ingredients/whrisk0.png", whisk(False)
    yield "add_ingredients/whrisk1.png", whisk(True)
    for stage in range(1, 6):
        yield "add_ingredients/mix%d.png" % stage, mixture(stage)
