"""Decoration: the served roll, its garnish overlay, the child's own roll in two layers (back
and front, its fillings between them) and the three category buttons."""
from art import BERRY, BUTTON_BLUE, LEAF, TOMATO, WHITE, YOLK, Doc, darker, lighter
from _food import berry, leaf
from _omelette import flap, gloss, log, tuck_shadow
from drinks import DRINKS, drink_icon
from layout import SIZE
from plates import PLATES, plate

W, H = SIZE["food"]
# The roll in game units (y up): fruits land on x 149..405, y 102..269, so the log covers that
# with a fruit's half width around each point and no more, leaving most of the plate in sight.
ROLL_X0, ROLL_X1, ROLL_TOP, ROLL_LIP, ROLL_BOTTOM = 120, 440, 296, 134, 75
ROLL = (ROLL_X0, ROLL_X1, H - ROLL_TOP, H - ROLL_BOTTOM, H - ROLL_LIP)
KETCHUP_X0, KETCHUP_STEP, KETCHUP_Y = 146, 28, (276, 242)   # zigzag along the top, short of the spiral
HERBS = [(166, 290, -30), (256, 296, 15), (342, 288, -50)]     # parsley leaves: x, y (game units), turn
HERB_SIZE, KETCHUP_WIDTH = 32, 16


def served():
    d = Doc(W, H)
    log(d, *ROLL)
    flap(d, *ROLL)
    return d


def served_back():
    """The child's roll behind its fillings: the log and the dark gap under the flap."""
    d = Doc(W, H)
    log(d, *ROLL)
    tuck_shadow(d, *ROLL)
    return d


def served_front():
    """The child's roll over its fillings: the flap and the roll's shine."""
    d = Doc(W, H)
    flap(d, *ROLL)
    gloss(d, *ROLL[:4])
    return d


def garnish():
    """Ketchup zigzag along the top, a few parsley leaves and the roll's shine."""
    d = Doc(W, H)
    gloss(d, *ROLL[:4])
    pts = [(KETCHUP_X0 + i * KETCHUP_STEP, d.gy(KETCHUP_Y[i % 2])) for i in range(8)]
    d.line(pts, darker(TOMATO, 0.7), KETCHUP_WIDTH)
    d.line(pts, TOMATO, KETCHUP_WIDTH - 6)
    d.line([(x - 2, y - 2) for x, y in pts], WHITE, 3, 0.45)
    for x, y, turn in HERBS:
        leaf(d, x, d.gy(y), HERB_SIZE, LEAF, rot=turn)
    return d


def category_button(draw_icon):
    w, h = SIZE["category"]
    d = Doc(w, h)
    d.rrect(6, 10, w - 12, h - 14, 34, darker(BUTTON_BLUE, 0.7), hl=False)
    d.rrect(6, 5, w - 12, h - 16, 34, BUTTON_BLUE, hl=False, stroke=darker(BUTTON_BLUE, 0.6))
    d.raw('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (w / 2, h / 2 - 3, w / 2 - 20, lighter(BUTTON_BLUE, 0.75)))
    draw_icon(d, w, h)
    d.highlight(w * 0.3, h * 0.16, w * 0.16, h * 0.05, rot=-10, opacity=0.5)
    return d


def category_open():
    """Behind the open category's button: a yolk halo round it and a point down to the strip."""
    w, h = SIZE["decoration/category_open.png"]
    d = Doc(w, h)
    edge = darker(YOLK, 0.7)
    d.path("M%d,%d L%d,%d L%d,%d Z" % (w / 2 - 22, w - 10, w / 2, h - 6, w / 2 + 22, w - 10), YOLK, stroke=edge, width=5)
    d.rrect(5, 5, w - 10, w - 10, 40, lighter(YOLK, 0.3), hl=False, stroke=edge, width=5)
    return d


def icon_drink(d, w, h):
    d.group("translate(%.1f %.1f) scale(0.78)" % (w / 2 - 47, h / 2 - 50), drink_icon(DRINKS[0]))


def icon_fruit(d, w, h):
    berry(d, w / 2, h / 2 - 2, 66, "#E53950")


def icon_plate(d, w, h):
    plate(d, w / 2, h / 2 - 2, 44, 30, PLATES[0], small=True)


def pictures():
    yield "decoration/1.png", served()
    yield "decoration/2.png", garnish()
    yield "decoration/roll_back.png", served_back()
    yield "decoration/roll_front.png", served_front()
    yield "decoration/category_open.png", category_open()
    for name, icon in (("drink", icon_drink), ("fruit", icon_fruit), ("plate", icon_plate)):
        yield "decoration/category_%s.png" % name, category_button(icon)
