"""`previews.py RESOURCES OUT_DIR`: layout shots of each screen, for review.

Pictures are placed with the positions, anchors, scales and turns the screens use (design
area 640 x 960, y up), so one can check that yolks land in the bowl, oil falls into the pan,
fillings lie on the omelette and the cup stands on the table."""
import base64
import os
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

from layout import (CUP_TABLE_POINT, EGG_CRACK, FILLING_POINTS, FRUIT_POINTS, OIL0_SPOUT, OIL_POOL,
                    OIL_POUR_POINT, PLATE_FOOD_POINT, POUR_BOWL, ROLL_KEEP_MAX_Y, SHAKER_POUR, SIZE, YOLKS,
                    BUTTER_POINT, FRY_POINT)

DW, DH = 640, 960
RES = ""


def size_of(rel):
    if rel.endswith(".jpg"):
        return SIZE["background"]
    with open(os.path.join(RES, rel), "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


def data_uri(rel):
    """Inline the picture: rsvg-convert only reads files beside the SVG itself."""
    kind = "jpeg" if rel.endswith(".jpg") else "png"
    return "data:image/%s;base64,%s" % (kind, base64.b64encode(open(os.path.join(RES, rel), "rb").read()).decode())


def node(rel, x, y, anchor=(0.5, 0.5), scale=1.0, rot=0.0, children=(), opacity=1.0):
    """A sprite at (x, y) of its parent; children are placed in its own content box."""
    w, h = size_of(rel)
    sx, sy = scale if isinstance(scale, tuple) else (scale, scale)
    inner = ('<g transform="translate(0 %d) scale(1 -1)"><image width="%d" height="%d" xlink:href="%s"/></g>'
             % (h, w, h, data_uri(rel)))
    return ('<g opacity="%.2f" transform="translate(%.2f %.2f) rotate(%.2f) scale(%.3f %.3f) translate(%.2f %.2f)">%s%s</g>'
            % (opacity, x, y, -rot, sx, sy, -anchor[0] * w, -anchor[1] * h, inner, "".join(children)))


def bg(rel="gameBg.jpg", children=()):
    return node(rel, DW / 2, DH / 2, children=children)


def world_of(parent_rel, parent_pos, parent_anchor, point, scale=1.0):
    w, h = size_of(parent_rel)
    return (parent_pos[0] + (point[0] - parent_anchor[0] * w) * scale,
            parent_pos[1] + (point[1] - parent_anchor[1] * h) * scale)


def text(x, y, s, size=30):
    return ('<g transform="translate(%.1f %.1f) scale(1 -1)"><text font-family="Comic Neue" font-weight="bold" '
            'font-size="%d" text-anchor="middle">%s</text></g>' % (x, y, size, escape(s)))


def shot(name, parts, out_dir, w=DW, h=DH, ox=0, oy=0):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">'
           '<rect width="100%%" height="100%%" fill="#333"/><g transform="translate(%d %d) scale(1 -1)">%s</g></svg>'
           % (w, h, ox, h - oy, "".join(parts)))
    path = os.path.join(out_dir, name + ".svg")
    open(path, "w").write(svg)
    subprocess.run(["rsvg-convert", "-o", os.path.join(out_dir, name + ".png"), path], check=True)


def home():
    return [bg("start/start_bg.jpg", [node("start/table.png", 0, 0, (0, 0))]),
            node("start/logo.png", 320, DH - 150), node("start/btn_play.png", 320, 200)]


def dialog():
    popup = node("ui/default_popup.png", 320, 480, children=[
        text(235, 230, "Are you sure you want"), text(235, 195, "to start over?"),
        node("ui/no.png", 225 - 75 - 25, 37.9, (0.5, 0)), node("ui/yes.png", 225 + 75 + 25, 37.9, (0.5, 0))])
    return home() + ['<rect width="%d" height="%d" fill="#000" opacity="0.59"/>' % (DW, DH), popup]


def step_one(mixing):
    bowl_kids = []
    if not mixing:
        bowl_kids += [node("add_ingredients/egg.png", *p) for p in YOLKS[:2]]
        bowl_kids += [node("add_ingredients/bowl_egg2.png", *EGG_CRACK[2], anchor=(0.54, 0.78))]
        bowl_kids += [node("add_ingredients/bowl_egg1.png", *EGG_CRACK[1], anchor=(0.54, 0.78), opacity=0.6)]
    else:
        w, h = size_of("add_ingredients/bowl.png")
        bowl_kids += [node("add_ingredients/mix3.png", w / 2 - 15, h / 2, rot=40)]
        for key, shaker in (("pepper", "add_ingredients/pepperX.png"), ("salt", "add_ingredients/saltX.png")):
            point, cap = SHAKER_POUR[key]
            bowl_kids.append(node(shaker, *point, rot=-120, scale=1.4, children=[
                '<circle cx="%d" cy="%d" r="5" fill="red"/>' % cap]))
        bowl_kids.append(node("add_ingredients/whrisk1.png", w / 2 + 80, h / 2 + 60))
    parts = [bg(), node("add_ingredients/bowl.png", 320, 400, children=bowl_kids)]
    if not mixing:
        for (x, y), r in zip(((88, 870), (123, 905), (150, 878)), (-60, 0, -50)):
            parts.append(node("add_ingredients/egg3.png", x, y, rot=r))
        parts.append(node("finger.png", 123, 885, (0.15, 0.86), 1.5))
        parts += [node("add_ingredients/pepperX.png", 320, 890), node("add_ingredients/saltX.png", 500, 890)]
    parts.append(node("ui/btn_home.png", 10, 120, (0, 0)))
    return parts


def step_two(frying):
    anchor = (0.49, 0.66)
    pan_kids = []
    if frying:
        pan_kids += [node("fry_egg/egg2.png", *FRY_POINT), node("fry_egg/bowl4.png", *POUR_BOWL[0], scale=POUR_BOWL[1])]
    else:
        pan_kids += [node("fry_egg/oil3.png", *OIL_POOL), node("fry_egg/butter2.png", *BUTTER_POINT)]
    parts = [bg(), node("fry_egg/luzi.png", 320, 531, (0.49, 0.47)), node("fry_egg/fire.png", 320, 531, (0.49, 0.47)),
             node("fry_egg/pot.png", 320, 531, anchor, children=pan_kids)]
    if not frying:
        pour = world_of("fry_egg/pot.png", (320, 531), anchor, OIL_POUR_POINT)
        drops = [node("fry_egg/oil1.png", OIL0_SPOUT[0], OIL0_SPOUT[1] - dy, (0.47, 0.96)) for dy in (0, 30, 50)]
        parts.append(node("fry_egg/oil0.png", *pour, children=drops))
        parts += [node("fry_egg/butter.png", 320, 890, scale=1.5), node("fry_egg/bowl.png", 540, 890, scale=1.5)]
    parts.append(node("ui/btn_home.png", 10, 120, (0, 0)))
    return parts


def strip(folder, count, spacing, chosen, locked):
    """Items of a strip inside the frame, as the grid lays them out (left margin 10)."""
    fw, fh = size_of("add_roll/decoration frame.png")
    x0, y0 = fw / 2 - 280, fh / 2 - 10 - 65
    kids = []
    for i in range(count):
        rel = "%s/%d.png" % (folder, i)
        w, h = size_of(rel)
        x = x0 + 10 + i * (w + spacing)
        if x + w > x0 + 560:
            break
        badge = [node("get_free.png", w / 2, h / 2)] if i == locked else []
        item = node(rel, x + w / 2, y0 + 65, children=badge)
        if i == chosen:
            kids.append(node("add_roll/icon_bg_u.png", x + w / 2, y0 + 65))
        kids.append(item)
    return kids


def step_three(rolled):
    parts = [bg(), node("add_roll/decoration frame.png", 320, DH - 50, (0.5, 1),
                        children=strip("add_roll/Foods_Icon", 28, 20, 1, 3))]
    fillings = [node("add_roll/Foods/%d.png" % (0 if i == 0 else i + 2), *p) for i, p in enumerate(FILLING_POINTS)]
    if rolled:
        kept = [f for f, p in zip(fillings, FILLING_POINTS) if p[1] <= ROLL_KEEP_MAX_Y]
        w, h = size_of("add_roll/Omelettes_t.png")
        parts.append(node("add_roll/Omelettes_t.png", 328, 480, children=kept + [node("add_roll/Omelettes_b.png", 0, 0, (0, 0))]))
    else:
        parts.append(node("add_roll/Omelettes.png", 328, 480, children=fillings + [
            node("finger.png", 250, 404, (0.15, 0.86), 1.5)]))
    parts += [node("ui/btn_next.png", DW - 20, 120, (1, 0)), node("ui/btn_home.png", 10, 120, (0, 0))]
    return parts


def dining(eating):
    fruits = [node("decoration/Category/fruit/%d.png" % (i * 3), *p) for i, p in enumerate(FRUIT_POINTS)]
    food_pos = world_of("decoration/default_plate.png", (320, 350), (0.5, 0.5), PLATE_FOOD_POINT)
    cup_pos = world_of("dec_eat.jpg", (DW / 2, DH / 2), (0.5, 0.5), CUP_TABLE_POINT)
    cup = node("decoration/Category/drink/back/5.png", *cup_pos, (0.5, 0), children=[
        node("decoration/Category/drink/5.png", 0, 0, (0, 0)), node("decoration/Category/drink/front/5.png", 0, 0, (0, 0))])
    parts = [bg("dec_eat.jpg"), cup, node("decoration/Category/plate/4.png", 320, 350),
             node("decoration/1.png", *food_pos, children=[node("decoration/2.png", 0, 0, (0, 0))] + fruits)]
    if eating:
        parts += [node("eat.png", food_pos[0] + 120, food_pos[1] + 40, opacity=0.5),
                  node("ui/btn_back.png", 10, 110, (0, 0)), node("ui/btn_home.png", DW - 10, 110, (1, 0))]
        return parts
    bw = size_of("decoration/category_drink.png")[0]
    for c, name in enumerate(("drink", "fruit", "plate")):
        parts.append(node("decoration/category_%s.png" % name, 320 - (bw + 10) * (1 - c), DH - 10, (0.5, 1)))
    parts.append(node("add_roll/decoration frame.png", 320, DH - 150, (0.5, 1),
                      children=strip("decoration/Category/drink_icon", 20, 10, 2, 1)))
    parts += [node("ui/btn_next.png", DW - 10, 110, (1, 0)), node("ui/btn_reset.png", 10, 110, (0, 0))]
    return parts


def coverage(rel):
    """A background under the visible areas of 2:3, 9:16 and 3:4 screens."""
    w, h = SIZE["background"]
    frames = [(640, 960, "#ffffff"), (640, 1138, "#ffcc00"), (720, 960, "#00ccff")]
    rects = ['<rect x="%.1f" y="%.1f" width="%d" height="%d" fill="none" stroke="%s" stroke-width="4"/>'
             % ((w - fw) / 2, (h - fh) / 2, fw, fh, c) for fw, fh, c in frames]
    return [node(rel, w / 2, h / 2)] + rects


def main():
    global RES
    RES, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    shots = {"1-home": home(), "2-dialog": dialog(), "3-step-one-eggs": step_one(False),
             "4-step-one-mixing": step_one(True), "5-step-two-oil": step_two(False), "6-step-two-egg": step_two(True),
             "7-step-three": step_three(False), "8-step-three-rolled": step_three(True),
             "9-decoration": dining(False), "10-eating": dining(True)}
    for name, parts in shots.items():
        shot(name, parts, out_dir)
    w, h = SIZE["background"]
    for rel in ("start/start_bg.jpg", "gameBg.jpg", "dec_eat.jpg"):
        shot("coverage-" + os.path.basename(rel)[:-4], coverage(rel), out_dir, w, h)


if __name__ == "__main__":
    main()
