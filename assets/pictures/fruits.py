"""The 20 fruits that decorate the served omelette, and their strip icons."""
from art import BERRY, CREAM, LEAF, TOMATO, WHITE, Doc
from _food import draw, icon_backing
from layout import FRUIT_COUNT, SIZE


def a(*args, **kw):
    return args, kw


FRUITS = [
    ("berry", a("#E53950")),                                        # strawberry
    ("cherries", a("#C62828")),                                     # cherries
    ("slice", a("#FB8C00", "#FFB74D", pattern="segments")),         # orange slice
    ("half_slice", a("#FDD835", "#FFF59D")),                        # lemon, half a slice
    ("oval_slice", a("#795548", "#8BC34A", "#212121")),             # kiwi
    ("banana", a("#FFE082")),                                       # banana slices
    ("blueberries", a("#4A63C8")),                                  # blueberries
    ("berry", a("#EC407A", kind="drupe")),                          # raspberry
    ("berry", a("#3A1F5C", kind="long")),                           # blackberry
    ("grapes", a("#8E24AA")),                                       # grapes
    ("round", a("#E53935")),                                        # red apple
    ("pear", a("#C0CA33")),                                         # pear
    ("wedge", a("#43A047", "#EF5350", seed="#212121")),             # watermelon
    ("pineapple", a("#FFCA28")),                                    # pineapple ring
    ("round", a("#FFAB91", dimple=True, stem=False, leaf_color=None, squash=1.08)),  # peach
    ("mango", a("#FFA726", "#7CB342")),                             # mango cheek
    ("round", a("#7B1FA2", leaf_color=None, squash=0.78)),          # plum
    ("star", a("#FFEB3B")),                                         # star fruit
    ("dragon", a("#E91E63", WHITE, "#212121")),                     # dragon fruit
    ("round", a("#AED581", leaf_color=LEAF, squash=0.8)),           # green apple
]
assert len(FRUITS) == FRUIT_COUNT


def pictures():
    fw = SIZE["fruit"][0]
    iw = SIZE["icon"][0]
    for i, (kind, args) in enumerate(FRUITS):
        d = Doc(fw, fw, outline=3)
        draw(d, kind, fw / 2, fw / 2, fw * 0.84, args)
        yield "decoration/Category/fruit/%d.png" % i, d
        icon = Doc(iw, iw, outline=3)
        icon_backing(icon, BERRY)
        draw(icon, kind, iw / 2, iw / 2, iw * 0.68, args)
        yield "decoration/Category/fruit_icon/%d.png" % i, icon
