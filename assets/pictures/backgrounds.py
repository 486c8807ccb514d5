"""The three full-screen backgrounds: home kitchen, cooking counter, dining table."""
from art import CREAM, SKY, WOOD, BERRY, LEAF, YOLK, Doc, darker, lighter, mix
from layout import SIZE

W, H = SIZE["background"]
SHELF_TOP = 231        # svg y; the tools of steps one and two rest on it (design y 818)
COUNTER_TOP = 349      # svg y; design y 700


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


def cooking():
    d = Doc(W, H)
    kitchen_wall(d, COUNTER_TOP)
    planks(d, COUNTER_TOP, H, lighter(WOOD, 0.35))
    d.raw('<rect x="0" y="%d" width="%d" height="18" fill="%s"/>' % (COUNTER_TOP - 6, W, darker(WOOD, 0.85)))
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
    wx, wy, ww, wh = 150, 330, 420, 330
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


def dining():
    d = Doc(W, H)
    d.defs["dots"] = ('<pattern id="dots" width="70" height="70" patternUnits="userSpaceOnUse">'
                      '<rect width="70" height="70" fill="#FFF0E6"/><circle cx="18" cy="18" r="7" fill="#FBD3DE"/>'
                      '<circle cx="53" cy="53" r="7" fill="#FCE6B8"/></pattern>')
    d.raw('<rect width="%d" height="330" fill="url(#dots)"/>' % W)
    # Gingham tablecloth seen from slightly above.
    pink = lighter(BERRY, 0.55)
    d.defs["gingham"] = ('<pattern id="gingham" width="80" height="64" patternUnits="userSpaceOnUse">'
                         '<rect width="80" height="64" fill="#FFFFFF"/>'
                         '<rect width="40" height="64" fill="%s" opacity="0.55"/>'
                         '<rect width="80" height="32" fill="%s" opacity="0.55"/></pattern>' % (pink, pink))
    d.raw('<rect y="330" width="%d" height="%d" fill="url(#gingham)"/>' % (W, H - 330))
    d.raw('<rect y="322" width="%d" height="14" fill="%s"/>' % (W, darker(pink, 0.8)))
    d.raw('<rect y="330" width="%d" height="%d" fill="#FFFFFF" opacity="0.25"/>' % (W, H - 330))
    # A little vase with a flower on the wall shelf for warmth.
    d.rrect(560, 230, 70, 90, 24, SKY)
    for a, c in ((0, YOLK), (1, BERRY)):
        d.curve("M%d,230 q%d,-60 %d,-90" % (585 + a * 20, -20 + a * 40, -10 + a * 30), darker(LEAF, 0.8), 5)
        d.circle(575 + a * 50, 140, 20, c)
    d.rrect(500, 318, 200, 14, 6, WOOD, hl=False)
    return d


def pictures():
    yield "gameBg.jpg", cooking()
    yield "start/start_bg.jpg", home()
    yield "dec_eat.jpg", dining()
