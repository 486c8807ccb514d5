"""The three full-screen backgrounds: home kitchen, cooking counter, dining table."""
import random

from art import CREAM, SKY, WOOD, BERRY, LEAF, YOLK, Doc, darker, lighter, mix
from layout import SIZE

W, H = SIZE["background"]
SHELF_TOP = 231        # svg y; the tools of steps one and two rest on it (design y 818)
COUNTER_TOP = 349      # svg y; design y 700
COUNTER_EDGE = 985     # svg y of the counter's front edge, design y 64: inside 2:3 and 9:16 screens
TABLE_BACK, TABLE_EDGE = 330, 985   # the dining table from the wall to its front edge


def tiles(d, y0, y1, base, size=60, key="tiles"):
    d.defs[key] = ('<pattern id="%s" width="%d" height="%d" patternUnits="userSpaceOnUse">'
                   '<rect width="%d" height="%d" fill="%s"/>'
                   '<rect x="3" y="3" width="%d" height="%d" rx="8" fill="%s"/>'
                   '<ellipse cx="%d" cy="%d" rx="%d" ry="5" fill="#FFFFFF" opacity="0.35"/></pattern>'
                   % (key, size, size, size, size, darker(base, 0.92), size - 6, size - 6, base,
                      size * 0.35, size * 0.25, size * 0.18))
    d.raw('<rect x="0" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (y0, W, y1 - y0, key))


def planks(d, y0, y1, base, key="planks"):
    d.defs[key] = ('<pattern id="%s" width="240" height="90" patternUnits="userSpaceOnUse">'
                   '<rect width="240" height="90" fill="%s"/>'
                   '<rect y="86" width="240" height="4" fill="%s"/>'
                   '<rect x="150" width="4" height="90" fill="%s" opacity="0.6"/>'
                   '<path d="M20,30 q40,-8 80,0 M170,60 q30,-6 60,0" stroke="%s" stroke-width="3" fill="none" '
                   'opacity="0.35"/></pattern>' % (key, base, darker(base, 0.8), darker(base, 0.8),
                                                    darker(base, 0.85)))
    d.raw('<rect x="0" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (y0, W, y1 - y0, key))


def kitchen_wall(d, y1):
    tiles(d, 0, y1, "#EAF6FB")
    d.raw('<rect x="0" y="0" width="%d" height="%d" fill="#FFFFFF" opacity="0.25"/>' % (W, y1))


def worktop(d, y0, y1, base, key):
    """A wooden worktop seen from above: one long board with a soft grain, darker towards the front."""
    d.defs[key] = ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                   '<stop offset="1" stop-color="%s"/></linearGradient>' % (key, lighter(base, 0.2), darker(base, 0.92)))
    d.raw('<rect x="0" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (y0, W, y1 - y0, key))
    rnd = random.Random(key)
    for i in range(9):
        y = y0 + (y1 - y0) * (i + 0.5) / 9 + rnd.uniform(-12, 12)
        x = rnd.uniform(-80, 200)
        d.curve("M%.0f,%.0f q%.0f,%.0f %.0f,0 t%.0f,0" % (x, y, 120, rnd.uniform(-10, 10), 260, 300),
                darker(base, 0.85), 3, 0.35)
    # The wall's shade on the back of the top.
    d.raw('<rect x="0" y="%d" width="%d" height="40" fill="url(#%s_back)"/>' % (y0, W, key))
    d.defs[key + "_back"] = ('<linearGradient id="%s_back" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                             'stop-color="#3A2410" stop-opacity="0.22"/><stop offset="1" stop-color="#3A2410" '
                             'stop-opacity="0"/></linearGradient>' % key)


def counter_front(d, y0, base):
    """The counter's rounded front edge and, under it, cupboard doors with knobs."""
    d.rrect(-10, y0, W + 20, 30, 12, darker(base, 0.88), hl=False, stroke=darker(base, 0.6))
    d.raw('<rect x="0" y="%d" width="%d" height="4" fill="#FFFFFF" opacity="0.45"/>' % (y0 + 5, W))
    d.raw('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (y0 + 30, W, H - y0 - 30, darker(base, 0.8)))
    d.raw('<rect x="0" y="%d" width="%d" height="18" fill="#3A2410" opacity="0.25"/>' % (y0 + 30, W))
    for x in (20, 370):
        d.rrect(x, y0 + 56, 330, H - y0 - 40, 22, darker(base, 0.9), hl=False, width=4)
        d.circle(x + (300 if x == 20 else 30), y0 + 100, 11, darker(base, 0.7), hl=False)


def cooking():
    d = Doc(W, H)
    kitchen_wall(d, COUNTER_TOP)
    worktop(d, COUNTER_TOP, COUNTER_EDGE, lighter(WOOD, 0.38), "worktop")
    d.raw('<rect x="0" y="%d" width="%d" height="18" fill="%s"/>' % (COUNTER_TOP - 6, W, darker(WOOD, 0.85)))
    counter_front(d, COUNTER_EDGE, lighter(WOOD, 0.3))
    # Shelf for the tools, with two brackets.
    d.rrect(-10, SHELF_TOP, W + 20, 22, 6, WOOD, hl=False)
    for x in (90, W - 90):
        d.path("M%d,%d l0,40 l-26,-40 Z" % (x, SHELF_TOP + 22), darker(WOOD, 0.9), width=3)
    d.raw('<rect x="0" y="%d" width="%d" height="26" fill="#000000" opacity="0.05"/>' % (SHELF_TOP + 22, W))
    return d


def home():
    d = Doc(W, H)
    kitchen_wall(d, 800)
    # Window with sky, sun and a hill.
    wx, wy, ww, wh = 150, 440, 420, 262   # under the logo's place on every screen shape
    d.rrect(wx - 16, wy - 16, ww + 32, wh + 32, 28, WOOD, hl=False)
    d.rrect(wx, wy, ww, wh, 16, lighter(SKY, 0.45), hl=False, flat=True, stroke=darker(WOOD, 0.7))
    d.path("M%d,%d Q%d,%d %d,%d L%d,%d L%d,%d Z" % (wx, wy + wh - 80, wx + 200, wy + wh - 170, wx + ww, wy + wh - 70,
                                                     wx + ww, wy + wh, wx, wy + wh), LEAF, width=0)
    d.circle(wx + 320, wy + 80, 40, YOLK, width=0)
    for cx, cy in ((wx + 110, wy + 90), (wx + 230, wy + 60)):
        for dx, r in ((-22, 20), (0, 28), (24, 20)):
            d.circle(cx + dx, cy, r, "#FFFFFF", hl=False, flat=True, stroke="none")
    d.raw('<rect x="%d" y="%d" width="10" height="%d" fill="%s"/>' % (wx + ww / 2 - 5, wy, wh, WOOD))
    d.raw('<rect x="%d" y="%d" width="%d" height="10" fill="%s"/>' % (wx, wy + wh / 2 - 5, ww, WOOD))
    # Curtains.
    for x, k in ((wx - 40, 1), (wx + ww + 40, -1)):
        d.path("M%d,%d q%d,160 0,%d l%d,0 q%d,-170 0,-%d Z" % (x, wy - 30, 60 * k, wh + 60, 70 * k, 30 * k,
                                                              wh + 60), BERRY, width=4)
    d.rrect(wx - 70, wy - 44, ww + 140, 20, 10, WOOD, hl=False)
    planks(d, 800, H, lighter(WOOD, 0.3))
    return d


def gingham(d, y0, y1, pink):
    """Gingham seen from slightly above: rows grow and stripes fan out towards the front."""
    rows, x_mid = 14, W / 2
    ys = [y0 + (y1 - y0) * ((i / rows) * 0.6 + (i / rows) ** 2 * 0.4) for i in range(rows + 1)]
    d.raw('<rect y="%d" width="%d" height="%d" fill="#FFFFFF"/>' % (y0, W, y1 - y0))
    for i in range(0, rows, 2):
        d.raw('<rect y="%.1f" width="%d" height="%.1f" fill="%s" opacity="0.55"/>' % (ys[i], W, ys[i + 1] - ys[i], pink))
    back, front = 58, 92
    for k in range(-8, 8, 2):
        pts = [(x_mid + k * back, y0), (x_mid + (k + 1) * back, y0), (x_mid + (k + 1) * front, y1),
               (x_mid + k * front, y1)]
        d.raw('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="%s" opacity="0.55"/>'
              % (pts[0] + pts[1] + pts[2] + pts[3] + (pink,)))
    return back, front




def dining():
    d = Doc(W, H)
    d.defs["dots"] = ('<pattern id="dots" width="70" height="70" patternUnits="userSpaceOnUse">'
                      '<rect width="70" height="70" fill="#FFF0E6"/><circle cx="18" cy="18" r="7" fill="#FBD3DE"/>'
                      '<circle cx="53" cy="53" r="7" fill="#FCE6B8"/></pattern>')
    d.raw('<rect width="%d" height="%d" fill="url(#dots)"/>' % (W, TABLE_BACK))
    pink = lighter(BERRY, 0.55)
    gingham(d, TABLE_BACK, TABLE_EDGE, pink)
    d.raw('<rect y="%d" width="%d" height="14" fill="%s"/>' % (TABLE_BACK - 8, W, darker(pink, 0.8)))
    d.raw('<rect y="%d" width="%d" height="%d" fill="#FFFFFF" opacity="0.22"/>' % (TABLE_BACK, W, TABLE_EDGE - TABLE_BACK))
    d.raw('<rect y="%d" width="%d" height="50" fill="url(#tableback)"/>' % (TABLE_BACK, W))
    d.defs["tableback"] = ('<linearGradient id="tableback" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                           'stop-color="#7A3A50" stop-opacity="0.18"/><stop offset="1" stop-color="#7A3A50" '
                           'stop-opacity="0"/></linearGradient>')
    # The cloth falls over the table's front edge: the same checks, in shade, with a scalloped hem.
    fall = TABLE_EDGE + 80
    d.raw('<rect y="%d" width="%d" height="%d" fill="%s"/>' % (fall, W, H - fall, darker(WOOD, 0.7)))
    d.raw('<rect y="%d" width="%d" height="%d" fill="#F4E4EA"/>' % (TABLE_EDGE, W, fall - TABLE_EDGE))
    for k in range(-8, 8, 2):
        d.raw('<rect x="%d" y="%d" width="92" height="%d" fill="%s" opacity="0.6"/>'
              % (W / 2 + k * 92, TABLE_EDGE, fall - TABLE_EDGE, pink))
    hem = "M0,%d " % fall + " ".join("q23,22 46,0" for _ in range(W // 46 + 1)) + " L%d,%d L0,%d Z" % (W + 46, TABLE_EDGE, TABLE_EDGE)
    d.raw('<path d="%s" fill="none" stroke="%s" stroke-width="4"/>' % (hem.split(" L")[0], darker(pink, 0.7)))
    d.raw('<path d="M0,%d L%d,%d" stroke="%s" stroke-width="6"/>' % (TABLE_EDGE, W, TABLE_EDGE, darker(pink, 0.75)))
    d.raw('<rect y="%d" width="%d" height="10" fill="#FFFFFF" opacity="0.5"/>' % (TABLE_EDGE - 10, W))
    d.raw('<rect y="%d" width="%d" height="30" fill="#3A2410" opacity="0.2"/>' % (fall + 14, W))
    return d


def vase():
    """A little vase with two flowers on a wall shelf, for warmth: its own picture, which the
    eating screen hangs on the dining wall; the decoration strip lies over a plain wall."""
    w, h = SIZE["decoration/vase.png"]
    d = Doc(w, h)
    x, shelf = 66, h - 22
    d.rrect(x, shelf - 88, 70, 90, 24, SKY)
    for a, c in ((0, YOLK), (1, BERRY)):
        d.curve("M%d,%d q%d,-60 %d,-90" % (x + 25 + a * 20, shelf - 88, -20 + a * 40, -10 + a * 30),
                darker(LEAF, 0.8), 5)
        d.circle(x + 15 + a * 50, shelf - 178, 20, c)
    d.rrect(6, shelf, w - 12, 14, 6, WOOD, hl=False)
    return d


def pictures():
    yield "decoration/vase.png", vase()
    yield "gameBg.jpg", cooking()
    yield "start/start_bg.jpg", home()
    yield "dec_eat.jpg", dining()
