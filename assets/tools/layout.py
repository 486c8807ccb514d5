"""Picture sizes and the points the screens use inside them (game units, y up).

The screens' code fixes points in each picture's own space; the sizes here are chosen so that
those points land on the right part of the drawing. The preview script reads the same table.
"""

SIZE = {
    "background": (720, 1138),   # covers 2:3, 9:16 and 3:4 screens around the 640 x 960 area
    "start/table.png": (720, 420),
    "start/logo.png": (540, 270),
    "start/btn_play.png": (230, 230),
    "ui/button": (112, 112),     # home, back, next, reset
    "ui/default_popup.png": (450, 358),
    "ui/answer": (150, 96),      # yes, no, ok
    "finger.png": (110, 130),
    # step one
    "add_ingredients/bowl.png": (500, 520),
    "add_ingredients/bowl_egg": (170, 254),
    "add_ingredients/egg3.png": (100, 66),
    "add_ingredients/egg.png": (130, 112),
    "add_ingredients/pile": (96, 60),
    "add_ingredients/pepperX.png": (98, 150),
    "add_ingredients/saltX.png": (114, 148),
    "add_ingredients/whisk": (200, 260),
    "add_ingredients/mix": (372, 372),
    # step two
    "fry_egg/luzi.png": (620, 600),
    "fry_egg/fire.png": (700, 700),   # the flames reach out round the pan
    "fry_egg/pot.png": (490, 680),
    "fry_egg/oil.png": (70, 132),
    "fry_egg/oil1.png": (24, 34),
    "fry_egg/pool": (260, 230),
    "fry_egg/butter.png": (90, 66),
    "fry_egg/melt": (150, 120),
    "fry_egg/bowl.png": (130, 96),
    "fry_egg/pour": (400, 520),
    "fry_egg/egg": (400, 400),
    # step three
    "add_roll/omelette": (560, 530),
    "add_roll/decoration frame.png": (600, 170),
    "add_roll/icon_bg_u.png": (130, 130),
    "get_free.png": (120, 120),  # as large as a strip item: placed at its centre, the lock sits in its corner
    "filling": (120, 120),
    "icon": (120, 120),
    # decoration and eating
    "plate": (562, 340),
    "food": (560, 370),
    "category": (130, 130),
    "decoration/category_open.png": (152, 170),   # the halo 22 wider than a category button
    "cup": (170, 340),
    "decoration/vase.png": (212, 228),
    "drink": (170, 250),
    "fruit": (84, 84),
    "eat.png": (100, 100),
}

BOWL_CENTER = (250, 270)         # rim circle of the bowl, seen from above
BOWL_RIM_R = 236
EGG_CRACK = [(171, 505), (336, 510), (195, 361)]
YOLKS = [(171, 307), (336, 312), (195, 163)]
CRACK_ANCHOR = (0.54, 0.78)
SHAKER_POUR = {"pepper": ((300, 527), (49, 131)), "salt": ((401, 427), (57, 129))}
WHISK_JUDGE = (0.21, 0.187)

POT_ANCHOR = (0.49, 0.66)        # the cooking surface's centre
STOVE_ANCHOR = (0.49, 0.47)      # burner centre; the flame shares it
POT_SURFACE_R = 200
OIL_POUR_POINT = (372, 663)
OIL_TIP = (5, 129.8)             # nozzle tip of the upright bottle
OIL0_SPOUT = (34, 31)
OIL_DROP_ANCHOR = (0.47, 0.96)
OIL_POOL = (243, 442)
BUTTER_POINT = (238, 460)
POUR_BOWL = ((218, 580), 0.6)
FRY_POINT = (236, 448)

FILLING_POINTS = [(275.5, 271), (149, 188), (260, 160), (385, 202), (405, 319), (278, 369), (275, 287),
                  (178, 369)]
ROLL_KEEP_MAX_Y = 250
FRUIT_POINTS = [(149, 188), (260, 160), (385, 102), (405, 219), (278, 269), (275, 187), (178, 269)]
PLATE_FOOD_POINT = (281, 154)
CUP_TABLE_POINT = (192, 504)
FINGER_TIP = (0.15, 0.86)

FILLING_COUNT, DRINK_COUNT, FRUIT_COUNT, PLATE_COUNT = 28, 20, 20, 21
