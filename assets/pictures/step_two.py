"""Step two: stove, flame, pan, oil bottle and drops, butter, the egg bowl and the frying egg."""
import math
import random

from art import (BROWN, CREAM, GOLDEN, OMELETTE, STEEL, TOMATO, WHITE, YOLK, Doc, darker, lighter, mix, polar,
                 smooth_path, wobbly_circle)
from layout import OIL0_SPOUT, OIL_DROP_ANCHOR, OIL_TIP, POT_ANCHOR, POT_SURFACE_R, POUR_BOWL, SIZE, STOVE_ANCHOR
from _omelette import spots

OIL = "#F2C230"
BUTTER = "#FFE58A"
RAW_EGG = "#FFC93C"
PAN_RED = TOMATO
PAN_INSIDE = "#4A4F57"
RIM = 24                          # the pan's rim around the cooking surface
OIL_SCALE, OIL_TURN = 2.0, -100   # how the screen turns the bottle before it pours
BOTTLE_BOX = (70, 170)
OIL_SQUASH = SIZE["fry_egg/oil.png"][1] / BOTTLE_BOX[1]


def anchor_svg(d, key, anchor):
    w, h = SIZE[key]
    return w * anchor[0], d.gy(h * anchor[1])


def stove():
    key = "fry_egg/luzi.png"
    w, h = SIZE[key]
    d = Doc(w, h, outline=5)
    cx, cy = anchor_svg(d, key, STOVE_ANCHOR)
    # its own shade on the counter, so none waits there before the stove comes
    d.raw('<rect x="12" y="14" width="%d" height="%d" rx="50" fill="#3A2410" opacity="0.2"/>' % (w - 16, h - 14))
    d.rrect(6, 6, w - 12, h - 12, 50, "#F4F1EA", hl=False)
    d.highlight(120, 40, 80, 10, rot=-4)
    d.circle(cx, cy, 170, "#3C3F45", hl=False)
    d.circle(cx, cy, 110, "#2C2E33", hl=False, width=3)
    for a in range(0, 360, 60):   # pan support arms
        x0, y0 = polar(cx, cy, 90, a)
        x1, y1 = polar(cx, cy, 245, a)
        d.line([(x0, y0), (x1, y1)], "#2C2E33", 18)
    d.circle(cx, cy, 60, STEEL, hl=True, width=3)
    for x, y in stove_knobs():
        d.circle(x, y, 24, TOMATO)
        d.rrect(x - 4, y - 20, 8, 20, 4, WHITE, hl=False, flat=True, stroke="none")
    return d


def stove_knobs():
    """The knobs' centres in the stove picture (svg units)."""
    w, h = SIZE["fry_egg/luzi.png"]
    return [(90, h - 50), (w - 90, h - 50)]


FLAME_RED, FLAME_ORANGE = "#F0582A", "#FFA53A"
GAS_BLUE, GAS_LIGHT = "#4A9BEA", "#BFEBFF"
PAN_EDGE = POT_SURFACE_R + RIM   # the fire shows only outside the pan's rim

# A few small warm tips at the pan's sides, where a gas flame licks out from under it: (angle in
# degrees, svg y down, 0 = right; length beyond the rim; width; tip curl). The rest of the fire
# is the blue gas crown, mostly under the pan.
TONGUES = [
    (-176, 56, 40, -10), (-160, 34, 30, 8), (174, 28, 28, -6),
    (-4, 56, 40, 10), (-20, 34, 30, -8), (6, 28, 28, 6),
]


def rising(angle, length):
    """Where a tongue leaving the rim at `angle` ends: out from under the pan, then bent upwards
    as a flame climbs (below the pan, where up leads back under it, only sideways)."""
    a = math.radians(angle)
    ox, oy = math.cos(a), math.sin(a)
    lift = 1.1 - 0.55 * max(0.0, oy)
    k = length / math.hypot(ox, oy - lift)
    return (ox, oy), (ox * k, (oy - lift) * k)


def tongue_path(cx, cy, angle, length, width, curl, share=1.0):
    """One flame tongue as an svg path: a round belly, a notch on one side and a curling tip,
    bent along a spine that leaves the burner outwards and turns up. `share` shrinks it about
    its base for the hotter inner layers."""
    length, w, c = length * share, width * share, curl * share
    out, tip = rising(angle, length)
    base = polar(cx, cy, PAN_EDGE - 12, angle)   # tucked under the rim, so it grows out from below
    mid = (base[0] + out[0] * length / 2, base[1] + out[1] * length / 2)
    end = (base[0] + tip[0], base[1] + tip[1])

    def at(u, v):   # u across the spine, v along it (0 at the base, 1 at the tip)
        x = (1 - v) ** 2 * base[0] + 2 * (1 - v) * v * mid[0] + v * v * end[0]
        y = (1 - v) ** 2 * base[1] + 2 * (1 - v) * v * mid[1] + v * v * end[1]
        tx = 2 * (1 - v) * (mid[0] - base[0]) + 2 * v * (end[0] - mid[0])
        ty = 2 * (1 - v) * (mid[1] - base[1]) + 2 * v * (end[1] - mid[1])
        n = math.hypot(tx, ty)
        return "%.1f,%.1f" % (x - u * ty / n, y + u * tx / n)

    return ("M%s C%s %s %s C%s %s %s C%s %s %s Q%s %s Z"
            % (at(-w / 2, 0), at(-w * 0.62, 0.3), at(-w * 0.2, 0.62), at(c, 1),
               at(w * 0.05 + c * 0.3, 0.7), at(w * 0.42, 0.62), at(w * 0.3, 0.42),
               at(w * 0.55, 0.25), at(w * 0.55, 0.1), at(w / 2, 0), at(0, -0.18), at(-w / 2, 0)))


def gas_crown(d, cx, cy):
    """The burner's ring of small, rounded blue gas flames peeking out all round the pan."""
    rnd = random.Random(5)
    for color, reach, width in ((GAS_BLUE, 16, 3), (GAS_LIGHT, 7, 0)):
        pts = []
        for i in range(40):
            a, r = i * 9, reach * rnd.uniform(0.8, 1.2)
            pts += [polar(cx, cy, PAN_EDGE - 2, a - 4.5), polar(cx, cy, PAN_EDGE + r * 0.7, a - 2.2),
                    polar(cx, cy, PAN_EDGE + r, a + 0.5), polar(cx, cy, PAN_EDGE + r * 0.6, a + 2.8)]
        d.path(smooth_path(pts), color, flat=True, stroke=darker(GAS_BLUE, 0.7) if width else "none", width=width)


def flame():
    """The lit gas burner seen from above: a soft warm glow, the blue crown round the pan and a
    few warm tips at its sides, so that fire off plainly goes dark."""
    key = "fry_egg/fire.png"
    w, h = SIZE[key]
    d = Doc(w, h, outline=3)
    cx, cy = anchor_svg(d, key, STOVE_ANCHOR)
    d.raw('<circle cx="%.1f" cy="%.1f" r="290" fill="%s" opacity="0.6"/>' % (cx, cy, d.fade("#FF8A3C", "glow")))
    gas_crown(d, cx, cy)
    outer = [tongue_path(cx, cy, *t) for t in TONGUES]
    # Each tongue outlined at twice the width, then filled again: neighbours merge into one
    # clump with a single outline round it.
    for p in outer:
        d.path(p, FLAME_RED, flat=True, stroke=darker(FLAME_RED, 0.7), width=7)
    for p in outer:
        d.path(p, FLAME_RED, flat=True, stroke="none")
    for share, color in ((0.74, FLAME_ORANGE), (0.5, YOLK)):
        for t in TONGUES:
            d.path(tongue_path(cx, cy, *t, share=share), color, flat=True, stroke="none")
    # The stove's knobs light up while the fire burns (the flame shares the stove's burner
    # point), so fire off also shows as the knobs going dark.
    sw, sh = SIZE["fry_egg/luzi.png"]
    for kx, ky in stove_knobs():
        x, y = cx + kx - sw * STOVE_ANCHOR[0], cy + ky - (sh - sh * STOVE_ANCHOR[1])
        d.raw('<circle cx="%.1f" cy="%.1f" r="44" fill="%s" opacity="0.45"/>' % (x, y, d.fade("#FFB13C", "knobglow")))
        d.raw('<circle cx="%.1f" cy="%.1f" r="29" fill="none" stroke="#FF8A1C" stroke-width="5"/>' % (x, y))
    return d


def pan():
    key = "fry_egg/pot.png"
    w, h = SIZE[key]
    d = Doc(w, h, outline=5)
    cx, cy = anchor_svg(d, key, POT_ANCHOR)
    d.rrect(cx - 30, cy + 200, 60, h - cy - 206, 24, BROWN)
    d.rrect(cx - 22, cy + 220, 44, 30, 10, STEEL, hl=False)
    d.circle(cx, h - 40, 8, darker(BROWN, 0.7), hl=False, flat=True, stroke="none")
    d.circle(cx, cy, POT_SURFACE_R + RIM, PAN_RED, hl=False)
    d.raw('<circle cx="%.1f" cy="%.1f" r="%d" fill="%s" stroke="%s" stroke-width="5"/>'
          % (cx, cy, POT_SURFACE_R, d.radial("#666C75", PAN_INSIDE, "paninside"), darker(PAN_RED, 0.55)))
    d.highlight(cx - 130, cy - 150, 60, 12, rot=-40, opacity=0.45)
    d.highlight(cx - 90, cy - 90, 50, 6, rot=-40, opacity=0.15)
    return d


def bottle(d):
    """Upright oil bottle in the oil tool's box; the nozzle tip is OIL_TIP. Drawn in a taller box
    and pressed down into the tool's, so the standing bottle stays under the screen's top edge."""
    w, h = BOTTLE_BOX
    tx, ty = OIL_TIP[0], h - OIL_TIP[1] / OIL_SQUASH
    b = Doc(w, h, outline=d.outline)
    b.path("M10,70 C10,58 22,54 26,46 L26,34 L44,34 L44,46 C48,54 60,58 60,70 L62,156 C62,164 56,166 50,166 "
           "L20,166 C14,166 8,164 8,156 Z", OIL, stroke=darker(OIL, 0.6))
    b.rrect(14, 96, 42, 40, 10, CREAM, hl=False, width=3, stroke=darker(OIL, 0.6))
    b.path("M35,104 C46,110 46,126 35,130 C24,126 24,110 35,104 Z", "#5DBB63", width=2.5)
    b.rrect(22, 20, 26, 16, 6, TOMATO, hl=False)
    b.path("M26,22 L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L34,20 Z" % (tx, ty + 3, tx + 1, ty + 1, tx + 4, ty + 2), TOMATO, width=3)
    b.highlight(20, 80, 5, 24, rot=0, opacity=0.45)
    d.group("scale(1 %.4f)" % OIL_SQUASH, b)


def oil_tool():
    w, h = SIZE["fry_egg/oil.png"]
    d = Doc(w, h)
    bottle(d)
    return d


def oil_pouring():
    """The bottle as the screen shows it when pouring: scaled 2, turned -100 degrees, centred.

    The canvas is centred on the bottle's centre and sized so that the nozzle tip falls on the
    drop spout point (34, 31)."""
    w, h = SIZE["fry_egg/oil.png"]
    ox, oy = OIL_TIP[0] - w / 2, OIL_TIP[1] - h / 2              # tip from the centre, y up
    a = math.radians(-OIL_TURN)   # the game's negative turn is counter-clockwise
    rx = OIL_SCALE * (ox * math.cos(a) - oy * math.sin(a))
    ry = OIL_SCALE * (ox * math.sin(a) + oy * math.cos(a))
    cw, ch = 2 * (OIL0_SPOUT[0] - rx), 2 * (OIL0_SPOUT[1] - ry)
    d = Doc(round(cw), round(ch))
    inner = Doc(w, h)
    bottle(inner)
    # SVG turns clockwise for positive angles (y down), the game counter-clockwise for negative ones.
    d.group("translate(%.2f %.2f) rotate(%.1f) scale(%.1f) translate(%.1f %.1f)"
            % (cw / 2, ch / 2, OIL_TURN, OIL_SCALE, -w / 2, -h / 2), inner)
    return d


def drop():
    w, h = SIZE["fry_egg/oil1.png"]
    d = Doc(w, h, outline=2.5)
    tx, ty = w * OIL_DROP_ANCHOR[0], d.gy(h * OIL_DROP_ANCHOR[1])
    ty += 2   # the tip hangs at the anchor, its outline inside the picture
    d.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
           % (tx, ty, tx + 4, ty + 10, w - 4, h - 16, tx, h - 4, 4, h - 16, tx - 4, ty + 10, tx, ty), OIL)
    return d


def pool(stage):
    w, h = SIZE["fry_egg/pool"]
    d = Doc(w, h, outline=3)
    k = (0.45, 0.72, 1.0)[stage]
    d.path(wobbly_circle(w / 2, h / 2, 0, n=9, amp=0.1, phase=stage, rx=(w / 2 - 6) / 1.12 * k, ry=(h / 2 - 6) / 1.12 * k),
           OIL, stroke=darker(OIL, 0.7), opacity=0.82)
    d.highlight(w / 2 - 40 * k, h / 2 - 34 * k, 26 * k, 8 * k, opacity=0.6)
    return d


def butter_shape(d):
    """The butter block in 3/4 view, in the 90 x 66 box of the butter tool."""
    d.path("M6,24 L24,6 L84,6 L84,44 L66,62 L6,62 Z", darker(BUTTER, 0.9))
    d.path("M6,24 L24,6 L84,6 L66,24 Z", lighter(BUTTER, 0.3), width=3, stroke=darker(BUTTER, 0.62))
    d.rrect(6, 24, 60, 38, 3, BUTTER, hl=False, width=3, stroke=darker(BUTTER, 0.62))
    d.highlight(24, 34, 12, 4, rot=0)


def butter_block():
    w, h = SIZE["fry_egg/butter.png"]
    d = Doc(w, h, outline=3)
    butter_shape(d)
    return d


BUTTER_TOOL_SCALE = 1.5   # the screen shows the butter tool at this scale, the melt at 1
MELT_BLOCK = (1.0, 0.72, 0.42, 0.0)   # what is left of the block in each melting stage


def butter_melt(stage):
    """Four stages from the block as the tool showed it to a golden puddle: the block sinks and
    shrinks into a growing pool."""
    w, h = SIZE["fry_egg/melt"]
    bw, bh = SIZE["fry_egg/butter.png"]
    d = Doc(w, h, outline=3)
    t = stage / 3
    cx, cy = w / 2, h / 2 + 6
    d.path(wobbly_circle(cx, cy, 0, n=8, amp=0.12, phase=stage, rx=34 + 28 * t, ry=20 + 24 * t),
           mix(BUTTER, "#F4C040", 0.5 + 0.3 * t), stroke=darker(OIL, 0.72), opacity=0.9)
    s = MELT_BLOCK[stage]
    if s:
        block = Doc(bw, bh, outline=3)
        butter_shape(block)
        # Shrinks towards the pool, softening: a little flatter each time.
        d.group("translate(%.1f %.1f) scale(%.3f %.3f) translate(%.1f %.1f)"
                % (cx, cy - 6 - 14 * s, BUTTER_TOOL_SCALE * s, BUTTER_TOOL_SCALE * s * (0.75 + 0.25 * s),
                   -bw / 2, -bh / 2 - 1), block)
    for i in range(stage + 1):
        x, y = polar(cx, cy, (30 + 30 * t), 40 + 95 * i)
        d.circle(x, y, 3 + stage, "#FFFFFF", hl=False, flat=True, stroke="none", opacity=0.7)
    return d


def egg_bowl(d, cx, cy, s, tilt, fill):
    """A small blue bowl of beaten egg, 3/4 view, turned by tilt degrees around its centre."""
    d.raw('<g transform="rotate(%.1f %.1f %.1f)">' % (tilt, cx, cy))
    d.path("M%.1f,%.1f A%.1f,%.1f 0 0 0 %.1f,%.1f Z" % (cx - 62 * s, cy - 10 * s, 62 * s, 52 * s, cx + 62 * s,
                                                       cy - 10 * s), "#5BC0EB")
    d.ellipse(cx, cy - 10 * s, 62 * s, 18 * s, lighter("#5BC0EB", 0.3), hl=False)
    if fill > 0:
        d.ellipse(cx, cy - 10 * s, 52 * s * fill + 4, 12 * s * fill + 2, RAW_EGG, hl=False, width=d.outline * 0.75)
    d.highlight(cx - 34 * s, cy + 12 * s, 10 * s, 5 * s, opacity=0.45)
    d.raw("</g>")


BOWL_TOOL_SCALE = 1.5


def bowl_tool():
    w, h = SIZE["fry_egg/bowl.png"]
    d = Doc(w, h, outline=3)
    egg_bowl(d, w / 2, h / 2 + 4, 1.0, 0, 1.0)
    return d


POUR_FRAMES = [  # bowl tilt (degrees), egg left in the bowl, stream width (0 = none)
    (0, 1.0, 0), (-25, 0.95, 0), (-55, 0.8, 14), (-70, 0.55, 26), (-75, 0.3, 16), (-80, 0.0, 0)]


def pour_frame(tilt, fill, stream):
    """Frames of the egg being poured; the stream ends on the pan's centre below."""
    w, h = SIZE["fry_egg/pour"]
    # The pour frames stand at scale POUR_BOWL[1] where the tool stood at BOWL_TOOL_SCALE: the
    # bowl is drawn larger by their ratio, so it keeps its size when the picture swaps.
    s = BOWL_TOOL_SCALE / POUR_BOWL[1]
    d = Doc(w, h, outline=3 * s)
    bx, by = 225, 175
    if stream:
        # The stream leaves from the bowl's left lip wherever the tilt has put it.
        a = math.radians(tilt)
        lx, ly = -62 * s, -10 * s
        lip = (bx + lx * math.cos(a) - ly * math.sin(a), by + lx * math.sin(a) + ly * math.cos(a))
        end = (230, h - 40)
        fall = (end[1] - lip[1]) * 0.45   # leaves the lip sideways, then falls straight
        d.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f L%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
               % (lip[0] - stream / 2, lip[1], lip[0] - 10, lip[1] + fall, end[0] - stream / 2, end[1] - fall,
                  end[0] - stream / 2, end[1], end[0] + stream / 2, end[1], end[0] + stream / 2, end[1] - fall,
                  lip[0] + 10, lip[1] + fall, lip[0] + stream / 2, lip[1]), RAW_EGG, stroke=darker(RAW_EGG, 0.7))
        d.ellipse(end[0], end[1], stream * 2.2, stream * 0.7, RAW_EGG, hl=False)
    egg_bowl(d, bx, by, s, tilt, fill)
    return d


def raw_egg():
    w, h = SIZE["fry_egg/egg"]
    d = Doc(w, h, outline=4)
    d.path(wobbly_circle(w / 2, h / 2, 0, n=11, amp=0.06, rx=180, ry=180), RAW_EGG, stroke=darker(RAW_EGG, 0.7),
           opacity=0.95)
    d.highlight(w / 2 - 80, h / 2 - 90, 60, 14, opacity=0.55)
    d.highlight(w / 2 + 60, h / 2 + 60, 30, 6, opacity=0.3)
    return d


def frying(stage):
    """The omelette setting: pale and glossy, then firmer, then golden with brown spots."""
    w, h = SIZE["fry_egg/egg"]
    d = Doc(w, h, outline=4)
    base = (mix(RAW_EGG, OMELETTE, 0.5), OMELETTE, mix(OMELETTE, GOLDEN, 0.25))[stage]
    d.path(wobbly_circle(w / 2, h / 2, 0, n=11, amp=0.05, phase=1, rx=184, ry=182), base, stroke=darker(GOLDEN, 0.75))
    spots(d, w / 2, h / 2, 150, 150, (2, 9, 16)[stage], stage, tan=mix(base, GOLDEN, 0.4 + 0.3 * stage))
    d.raw('<circle cx="%d" cy="%d" r="168" fill="none" stroke="%s" stroke-width="10" opacity="%.2f"/>'
          % (w / 2, h / 2, GOLDEN, 0.2 + 0.25 * stage))
    d.highlight(w / 2 - 80, h / 2 - 90, 64, 14, opacity=0.5 - 0.1 * stage)
    return d


def pictures():
    yield "fry_egg/luzi.png", stove()
    yield "fry_egg/fire.png", flame()
    yield "fry_egg/pot.png", pan()
    yield "fry_egg/oil.png", oil_tool()
    yield "fry_egg/oil0.png", oil_pouring()
    yield "fry_egg/oil1.png", drop()
    for i in range(3):
        yield "fry_egg/oil%d.png" % (i + 2), pool(i)
    yield "fry_egg/butter.png", butter_block()
    for i in range(4):
        yield "fry_egg/butter%d.png" % (i + 1), butter_melt(i)
    yield "fry_egg/bowl.png", bowl_tool()
    for i, frame in enumerate(POUR_FRAMES):
        yield "fry_egg/bowl%d.png" % (i + 1), pour_frame(*frame)
    yield "fry_egg/egg.png", raw_egg()
    for i in range(3):
        yield "fry_egg/egg%d.png" % (i + 1), frying(i)
