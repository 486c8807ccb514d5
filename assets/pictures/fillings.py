"""The 28 omelette fillings and their strip icons (the same object, larger, on a soft round)."""
from art import CREAM, LEAF, TOMATO, WHITE, YOLK, Doc
from _food import draw, icon_backing
from layout import FILLING_COUNT, SIZE


def a(*args, **kw):
    return args, kw


# index: kind, arguments; 0 and 1 lie in the middle of the omelette, the rest can be moved.
FILLINGS = [
    ("slice", a(TOMATO, "#F47A62", "#FFE07A", "chambers")),        # tomato slice
    ("triangle", a("#FFD23F")),                                     # cheese
    ("ham_slice", a("#EE8AA2", "#FAD3DC")),                         # ham, a slice with a folded corner
    ("mushroom", a("#C69A6D")),                                     # mushroom
    ("pepper_ring", a("#4CAF50")),                                  # green pepper ring
    ("pepper_strip", a("#E53935")),                                 # red pepper strip
    ("onion_rings", a("#F3E5F5", "#CE93D8")),                        # onion rings
    ("olives", a("#3D3B45")),                                        # black olive slices
    ("floret", a("#43A047")),                                       # broccoli
    ("cluster", a("#FFD54F", 7, 0.24, spot="#F9A825")),             # corn
    ("cluster", a("#7CC142", 5, 0.28)),                             # peas
    ("spinach", a("#2E7D32")),                                      # spinach
    ("coins", a("#F57C00", "#FFB74D")),                             # carrot rings
    ("diagonal_slices", a("#C0504D", "#F2C9A0")),                   # sausage slices
    ("bacon", a("#C94A4A", "#FFE9DC")),                             # bacon
    ("shrimp", a("#FF8A65")),                                       # shrimp
    ("sprig", a("#4CAF50")),                                        # basil
    ("cluster", a("#9CCC65", 6, 0.2, spot="#F1F8E9", hollow=True)),  # spring onion rings
    ("cube", a("#F3D98B")),                                         # potato cube
    ("half_moons", a("#2E7D32", "#E8F5C8", "#A5C86A")),              # zucchini
    ("torn", a("#F7E3C0", "#C98B55")),                              # chicken
    ("fillet", a("#FF8A65", "#FFE0D4")),                             # salmon
    ("crab", a("#EF5350")),                                         # crab stick
    ("tomato", a(TOMATO, LEAF)),                                    # cherry tomato
    ("avocado", a("#33691E", "#C5E1A5", "#8D6E63")),                # avocado half
    ("oval_slice", a("#6A1B9A", CREAM, "#A1887F")),                  # eggplant
    ("spears", a("#7CB342", "#558B2F")),                             # asparagus
    ("wedge", a("#EF6C00", "#FFB74D", seed=CREAM)),                 # pumpkin
]
assert len(FILLINGS) == FILLING_COUNT


def item(size, outline, scale, kind, args, backing):
    d = Doc(size, size, outline=outline)
    if backing:
        icon_backing(d, YOLK)
    draw(d, kind, size / 2, size / 2, size * scale, args)
    return d


def pictures():
    fw = SIZE["filling"][0]
    iw = SIZE["icon"][0]
    for i, (kind, args) in enumerate(FILLINGS):
        yield "add_roll/Foods/%d.png" % i, item(fw, 3.5, 0.84, kind, args, False)
        yield "add_roll/Foods_Icon/%d.png" % i, item(iw, 3, 0.7, kind, args, True)
