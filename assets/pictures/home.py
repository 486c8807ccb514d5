"""Home screen: the logo and the counter in front of the window."""
from art import BROWN, CREAM, GOLDEN, OMELETTE, TOMATO, WOOD, YOLK, BERRY, Doc, darker, lighter, wobbly_circle
from layout import SIZE


def logo():
    w, h = SIZE["start/logo.png"]
    d = Doc(w, h, outline=6)
    # A fried egg sun behind the name.
    d.path(wobbly_circle(270, 112, 100, n=12, amp=0.1, rx=150, ry=92), "#FFFFFF", stroke=darker(CREAM, 0.7))
    d.circle(270, 104, 52, YOLK)
    for x in (250, 290):
        d.ellipse(x, 100, 6, 9, BROWN, hl=False, flat=True, stroke="none")
    d.curve("M255,120 q15,12 30,0", BROWN, 5)
    font = 'font-family="Comic Neue, DejaVu Sans" font-weight="bold" font-size="104" text-anchor="middle"'
    d.raw('<text x="%d" y="%d" %s fill="none" stroke="%s" stroke-width="20" stroke-linejoin="round">Yolkfield</text>'
          % (w / 2, 238, font, BROWN))
    d.raw('<text x="%d" y="%d" %s fill="%s">Yolkfield</text>' % (w / 2, 238, font, d.grad(TOMATO, 0.75)))
    d.raw('<text x="%d" y="%d" %s fill="#FFFFFF" opacity="0.35" clip-path="inset(0 0 60%% 0)">Yolkfield</text>'
          % (w / 2 - 2, 234, font))
    return d


def table():
    w, h = SIZE["start/table.png"]
    top = 60  # room above the counter for what stands on it
    d = Doc(w, h - top, outline=5)
    d.rrect(-10, 60, w + 20, h, 0, lighter(WOOD, 0.15), hl=False)
    d.rrect(-10, 40, w + 20, 40, 12, WOOD, hl=False)
    d.highlight(160, 52, 120, 5, rot=-1)
    for x in (30, 380):
        d.rrect(x, 110, 310, h - 130, 22, lighter(WOOD, 0.3), hl=False, width=4)
        d.circle(x + (280 if x == 30 else 30), 210, 12, darker(WOOD, 0.8), hl=False)
    # A basket of eggs and a jar of jam on the counter.
    # The table's left end lies 40 left of the screen: the basket starts well inside.
    bx = 90
    d.shadow(bx + 95, 44, 100, 10, 0.2)
    d.path("M%d,40 L%d,-0 L%d,-0 L%d,40 Z" % (bx + 10, bx + 30, bx + 160, bx + 180), darker(WOOD, 0.9), width=4)
    for x, y in ((55, 10), (95, 2), (135, 12)):
        d.ellipse(bx + x, y, 22, 28, "#F6E3C6")
    d.path("M%d,42 L%d,42 L%d,58 L%d,58 Z" % (bx, bx + 190, bx + 170, bx + 20), WOOD)
    d.shadow(605, 44, 52, 8, 0.2)
    d.rrect(560, -20, 90, 64, 20, BERRY)
    d.rrect(556, -24, 98, 20, 8, CREAM, hl=False)
    out = Doc(w, h)
    out.group("translate(0,%d)" % top, d)
    return out


def pictures():
    yield "start/logo.png", logo()
    yield "start/table.png", table()
