"""Decoration: the served roll, its garnish overlay and the three category buttons."""
from art import BERRY, BUTTON_BLUE, LEAF, TOMATO, WHITE, Doc, darker, lighter
from _food import berry
from _omelette import roll_back, roll_front
from drinks import DRINKS, drink_icon
from layout import SIZE
from plates import PLATES, plate

W, H = SIZE["food"]
# Fruits land between y 102 and 269 (game units); the roll covers them.
ROLL_X0, ROLL_X1, ROLL_TOP, ROLL_BOTTOM = 60, 500, 320, 50


def served():
    d = Doc(W, H)
    roll_back(d, ROLL_X0, ROLL_X1, d.gy(ROLL_TOP), d.gy(ROLL_BOTTOM))
    roll_front(d, ROLL_X0, ROLL_X1, d.gy(150), d.gy(ROLL_BOTTOM))
    return d


def garnish():
    """Ketchup zigzag and two parsley sprigs, over the roll."""
    d = Doc(W, H)
    pts = []
    for i in range(9):
        pts.append((ROLL_X0 + 50 + i * 44, d.gy(250 if i % 2 == 0 else 200)))
    d.line(pts, darker(TOMATO, 0.7), 18)
    d.line(pts, TOMATO, 12)
    d.line([(x - 3, y - 3) for x, y in pts], WHITE, 3, 0.4)
    for x, y in ((ROLL_X0 + 20, d.gy(290)), (ROLL_X1 - 120, d.gy(110))):
        for k, dx in enumerate((-12, 0, 12)):
            d.circle(x + dx, y - (k % 2) * 10, 11, LEAF, hl=k == 1, width=3)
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


def icon_drink(d, w, h):
    d.group("translate(%.1f %.1f) scale(0.78)" % (w / 2 - 47, h / 2 - 50), drink_icon(DRINKS[0]))


def icon_fruit(d, w, h):
    berry(d, w / 2, h / 2 - 2, 66, "#E53950")


def icon_plate(d, w, h):
    plate(d, w / 2, h / 2 - 2, 44, 30, PLATES[0], small=True)


def pictures():
    yield "decoration/1.png", served()
    yield "decoration/2.png", garnish()
    for name, icon in (("drink", icon_drink), ("fruit", icon_fruit), ("plate", icon_plate)):
        yield "decoration/category_%s.png" % name, category_button(icon)
