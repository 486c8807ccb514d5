"""Buttons, the dialog, the pointing hand, strip furniture and the bite mask."""
import math

from art import (BROWN, BUTTON_BLUE, CREAM, LEAF, SKY, STEEL, TOMATO, WHITE, WOOD, YOLK, BERRY, Doc,
                 darker, lighter, polar, poly_path, smooth_path, star_points)
from layout import FINGER_TIP, SIZE


def candy_round(w, h, color, ring=False):
    """Round candy button body; the symbol goes on top in white. A ring (white, edged in the
    outline brown) makes it stand out from whatever it lies on."""
    d = Doc(w, h)
    cx, cy, r = w / 2, h / 2 - 1, min(w, h) / 2 - 8
    if ring:
        d.circle(cx, cy + 1, r + 2, WHITE, hl=False, stroke=BROWN, width=5)
        r -= 8
    d.circle(cx, cy + 3, r, darker(color, 0.7), hl=False)
    d.circle(cx, cy - 1, r - 3, color, hl=False, stroke=darker(color, 0.6))
    d.highlight(cx - r * 0.38, cy - r * 0.5, r * 0.34, r * 0.16, opacity=0.5)
    return d


def symbol_house(d, cx, cy, s):
    d.path(poly_path([(cx - s, cy), (cx, cy - s * 0.95), (cx + s, cy), (cx + s * 0.68, cy),
                      (cx + s * 0.68, cy + s * 0.78), (cx + s * 0.2, cy + s * 0.78), (cx + s * 0.2, cy + s * 0.3),
                      (cx - s * 0.2, cy + s * 0.3), (cx - s * 0.2, cy + s * 0.78), (cx - s * 0.68, cy + s * 0.78),
                      (cx - s * 0.68, cy)]), WHITE, flat=True, stroke=WHITE, width=s * 0.16)


def symbol_arrow(d, cx, cy, s, direction):
    k = direction
    pts = [(cx - s * 0.8 * k, cy - s * 0.28), (cx + s * 0.05 * k, cy - s * 0.28), (cx + s * 0.05 * k, cy - s * 0.7),
           (cx + s * 0.85 * k, cy), (cx + s * 0.05 * k, cy + s * 0.7), (cx + s * 0.05 * k, cy + s * 0.28),
           (cx - s * 0.8 * k, cy + s * 0.28)]
    d.path(poly_path(pts), WHITE, flat=True, stroke=WHITE, width=s * 0.14)


def symbol_reset(d, cx, cy, s):
    """Three quarters of a thick ring, turning clockwise, ending in a big arrowhead at the top left."""
    r, start, end = s * 0.7, -40, 190
    cy -= s * 0.08   # the open top would make the ring look low
    x0, y0 = polar(cx, cy, r, start)
    x1, y1 = polar(cx, cy, r, end)
    d.curve("M%.1f,%.1f A%.1f,%.1f 0 1 1 %.1f,%.1f" % (x0, y0, r, r, x1, y1), WHITE, s * 0.32)
    tip = polar(x1, y1, s * 0.62, end + 90)
    inner, outer = polar(cx, cy, r - s * 0.46, end - 4), polar(cx, cy, r + s * 0.46, end - 4)
    d.path(poly_path([tip, inner, outer]), WHITE, flat=True, stroke=WHITE, width=s * 0.12)


def symbol_tick(d, cx, cy, s):
    d.line([(cx - s * 0.7, cy), (cx - s * 0.2, cy + s * 0.5), (cx + s * 0.75, cy - s * 0.55)], WHITE, s * 0.32)


def symbol_cross(d, cx, cy, s):
    d.line([(cx - s * 0.55, cy - s * 0.55), (cx + s * 0.55, cy + s * 0.55)], WHITE, s * 0.32)
    d.line([(cx + s * 0.55, cy - s * 0.55), (cx - s * 0.55, cy + s * 0.55)], WHITE, s * 0.32)


def symbol_play(d, cx, cy, s):
    d.path(poly_path([(cx - s * 0.45, cy - s * 0.7), (cx + s * 0.75, cy), (cx - s * 0.45, cy + s * 0.7)]),
           WHITE, flat=True, stroke=WHITE, width=s * 0.22)


# The eating screen shows all four at once: each its own colour as well as its own symbol. Next,
# the way on, is green like yes; eat again is berry pink, back purple, home the shared blue.
# Eat again stops over the plate, of any colour: it alone wears the ring.
ROUND_BUTTONS = [  # picture, symbol, colour, ring
    ("ui/btn_home.png", lambda d, x, y, s: symbol_house(d, x, y, s), BUTTON_BLUE, False),
    ("ui/btn_back.png", lambda d, x, y, s: symbol_arrow(d, x, y, s, -1), "#8E6CCF", False),
    ("ui/btn_next.png", lambda d, x, y, s: symbol_arrow(d, x, y, s, 1), LEAF, False),
    ("ui/btn_reset.png", lambda d, x, y, s: symbol_reset(d, x, y, s), BERRY, True),
]

ANSWER_BUTTONS = [
    ("ui/yes.png", symbol_tick, LEAF),
    ("ui/no.png", symbol_cross, "#F07A3A"),
    ("ui/ok.png", symbol_tick, BUTTON_BLUE),
]


def answer_button(symbol, color):
    w, h = SIZE["ui/answer"]
    d = Doc(w, h)
    d.rrect(6, 10, w - 12, h - 14, 34, darker(color, 0.7), hl=False)
    d.rrect(6, 5, w - 12, h - 16, 34, color, hl=False, stroke=darker(color, 0.6))
    d.highlight(w * 0.3, h * 0.24, w * 0.18, h * 0.07, rot=-8, opacity=0.5)
    symbol(d, w / 2, h / 2 - 2, h * 0.3)
    return d


def popup():
    w, h = SIZE["ui/default_popup.png"]
    d = Doc(w, h, outline=6)
    d.rrect(6, 12, w - 12, h - 16, 46, darker(SKY, 0.75), hl=False)
    d.rrect(6, 6, w - 12, h - 18, 46, SKY, hl=False, stroke=darker(SKY, 0.6))
    d.highlight(110, 34, 80, 10, rot=-4, opacity=0.45)
    # Question box, where the label wraps (centre (235, 215), 382 x 143 in game units).
    d.rrect(26, d.gy(300), w - 52, 168, 30, CREAM, hl=False, flat=True, stroke=darker(SKY, 0.75), width=4)
    # The buttons stand on this shelf (their bottoms at y 38).
    d.rrect(40, d.gy(44), w - 80, 20, 10, darker(SKY, 0.85), hl=False, flat=True, stroke="none")
    for i, x in enumerate((48, 402)):
        d.path(poly_path(star_points(x, 40, 14, 6)), YOLK, stroke=darker(YOLK, 0.7), width=3)
    return d


SKIN = "#FFD3B0"
CUFF = SKY
# The hand is drawn pointing straight up with the fingertip at (0, 0), then turned so the
# finger points up and left and the tip lands on the anchor.
HAND_TURN, HAND_SCALE = -36, 0.88
CURLED = [(-15, 47, 24), (-29, 51, 22), (-41, 57, 18)]   # middle, ring, little: x, top, length


def finger():
    """A cartoon hand pointing up and left; the fingertip is at the anchor (0.15, 0.86)."""
    w, h = SIZE["finger.png"]
    d = Doc(w, h, outline=4)
    hand = Doc(w, h, outline=4 / HAND_SCALE)
    edge = darker(SKIN, 0.66)
    hand.rrect(-47, 94, 58, 22, 9, CUFF, hl=False)
    hand.path("M-46,62 C-50,86 -40,100 -20,101 L0,101 C14,100 16,86 14,62 Z", SKIN, stroke=edge)
    for x, top, length in CURLED:
        hand.rrect(x - 6.5, top, 13, length, 6.5, SKIN, hl=False, stroke=edge)
    hand.rrect(-11, 0, 22, 70, 11, SKIN, hl=False, stroke=edge)
    hand.rrect(-6.5, 3, 13, 12, 6, lighter(SKIN, 0.55), hl=False, stroke=darker(SKIN, 0.85), width=2)
    for y in (30, 46):
        hand.curve("M-5,%d q5,3 10,0" % y, darker(SKIN, 0.8), 2.2)
    hand.path("M-44,78 C-36,68 -18,70 -8,76 C0,81 -4,90 -12,89 C-24,88 -36,86 -42,88 Z", SKIN, stroke=edge)
    hand.highlight(-5, 42, 3, 12, rot=0, opacity=0.45)
    d.group("translate(%.1f %.1f) rotate(%d) scale(%.2f)" % (FINGER_TIP[0] * w, h - FINGER_TIP[1] * h, HAND_TURN,
                                                             HAND_SCALE), hand)
    return d


LOCK_OFFSET, LOCK_R = 34, 17   # the badge's centre from the item's centre (up and right), its radius


def get_free():
    """'Locked' badge: a small padlock on a round tag in the item's top right corner; the rest
    of the canvas is clear so the item stays in sight."""
    w, h = SIZE["get_free.png"]
    d = Doc(w, h, outline=2.5)
    cx, cy, k = w / 2 + LOCK_OFFSET, h / 2 - LOCK_OFFSET, LOCK_R / 29
    d.circle(cx + 1.5, cy + 2, LOCK_R, darker("#8A6BD1", 0.6), hl=False, flat=True, stroke="none", opacity=0.5)
    d.circle(cx, cy, LOCK_R, "#8A6BD1", hl=False, stroke=WHITE, width=3)
    d.curve("M%.1f,%.1f L%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f L%.1f,%.1f"
            % (cx - 10 * k, cy - 2 * k, cx - 10 * k, cy - 10 * k, 10 * k, 10 * k, cx + 10 * k, cy - 10 * k,
               cx + 10 * k, cy - 2 * k), "#E8E8F0", 6 * k)
    d.rrect(cx - 16 * k, cy - 4 * k, 32 * k, 24 * k, 6 * k, YOLK, hl=False, stroke=darker(YOLK, 0.6), width=2)
    d.circle(cx, cy + 6 * k, 3.5 * k, darker(YOLK, 0.45), hl=False, stroke="none")
    d.highlight(cx - 7, cy - 8, 5, 2.5)
    return d


def icon_glow():
    w, h = SIZE["add_roll/icon_bg_u.png"]
    d = Doc(w, h)
    d.raw('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (w / 2, h / 2, w / 2 - 1, d.fade("#FFF2A8", "glow")))
    d.raw('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="5" opacity="0.9"/>'
          % (w / 2, h / 2, w / 2 - 8, YOLK))
    for a in range(0, 360, 45):
        x, y = polar(w / 2, h / 2, w / 2 - 8, a + 22)
        d.path(poly_path(star_points(x, y, 7, 3, 4)), WHITE, flat=True, stroke="none")
    return d


def strip_frame():
    """Candy wooden frame around the 560 x 130 strip (window x 20..580, y 10..140)."""
    w, h = SIZE["add_roll/decoration frame.png"]
    d = Doc(w, h, outline=5)
    d.rrect(4, 5, w - 8, h - 10, 34, WOOD, hl=False)
    d.rrect(17, d.gy(143), w - 34, 136, 22, CREAM, hl=False, flat=True, stroke=darker(WOOD, 0.6), width=4)
    d.highlight(90, 16, 60, 5, rot=-2, opacity=0.45)
    for x in (30, w - 30):
        d.circle(x, 18, 7, STEEL, hl=False, width=2.5)
    for i, c in enumerate((TOMATO, YOLK, LEAF, SKY, BERRY)):
        d.circle(200 + i * 50, 17, 7, c, hl=False, width=2.5)
    return d


# Tooth marks round the bite, (angle, radius) of each bump: uneven like a real bite, so the dark
# rim the eating screen draws around the hole reads as food bitten into, not a cut-out.
BITE_TEETH = [(0, 48), (38, 45), (74, 48), (110, 44), (146, 47), (182, 45), (218, 48), (254, 44), (290, 47),
              (326, 45)]


def bite_mask():
    """Opaque bite: a round hole edged by rounded tooth marks of uneven size."""
    w, h = SIZE["eat.png"]
    d = Doc(w, h)
    cx, cy = w / 2, h / 2
    pts = []
    for i, (a, r) in enumerate(BITE_TEETH):
        nxt = BITE_TEETH[(i + 1) % len(BITE_TEETH)][0] + (360 if i + 1 == len(BITE_TEETH) else 0)
        pts.append(polar(cx, cy, r, a))
        pts.append(polar(cx, cy, r - 5, (a + nxt) / 2))   # the notch between two teeth
    d.path(smooth_path(pts), CREAM, flat=True, stroke="none")
    return d


def pictures():
    bw, bh = SIZE["ui/button"]
    for name, symbol, color, ring in ROUND_BUTTONS:
        d = candy_round(bw, bh, color, ring)
        symbol(d, bw / 2, bh / 2 - 1, bw * (0.22 if ring else 0.26))
        yield name, d
    pw, ph = SIZE["start/btn_play.png"]
    d = candy_round(pw, ph, BUTTON_BLUE)
    symbol_play(d, pw / 2 + 8, ph / 2 - 1, pw * 0.26)
    yield "start/btn_play.png", d
    for name, symbol, color in ANSWER_BUTTONS:
        yield name, answer_button(symbol, color)
    yield "ui/default_popup.png", popup()
    yield "finger.png", finger()
    yield "get_free.png", get_free()
    yield "add_roll/icon_bg_u.png", icon_glow()
    yield "add_roll/decoration frame.png", strip_frame()
    yield "eat.png", bite_mask()
