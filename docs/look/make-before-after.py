#!/usr/bin/python3
"""make-before-after.py BEFORE_SHOTS AFTER_SHOTS OUT_DIR [BEFORE_RES AFTER_RES]

Composes the look review's before and after pictures. BEFORE_SHOTS and AFTER_SHOTS are folders
as shoot.sh writes them (one folder a frame: 640x960/, 1080x1920/, 1536x2048/); with the two
builds' Resources folders it also lays out the strips' items side by side. Every picture comes
from the tables below, so new shots of either build give new pictures without edits."""
import os
import sys
from collections import namedtuple

from PIL import Image, ImageDraw, ImageFont, features

DESIGN_W, DESIGN_H = 640, 960

# One pair of crops: the same shot of both builds on one frame. The box is in design units
# (x right, y up, the design area's lower-left corner at 0, 0), so it holds on every frame;
# zoom is output pixels per design unit, the same for both sides of a pair.
Crop = namedtuple("Crop", "picture shot frame box zoom caption")

CROPS = [
    Crop("bowl", "step1-05-three-yolks", "640x960", (70, 150, 570, 660), 0.8,
         "three yolks: the whites on the bowl"),
    Crop("bowl", "step1-07-pepper-powder", "640x960", (150, 480, 470, 720), 1.6,
         "the pepper powder falling"),
    Crop("bowl", "look-step1-salt-powder", "640x960", (230, 380, 550, 620), 1.6,
         "the salt powder falling"),
    Crop("bowl", "step1-09-whisk", "640x960", (200, 330, 460, 500), 2.4,
         "the pepper pile and the salt pile"),
    Crop("top-edge", "step1-02-eggs-and-hand", "640x960", (0, 790, 270, 960), 2,
         "640 x 960: the top egg (red: the top of the screen)"),
    Crop("top-edge", "step2-02-pan-and-flame", "640x960", (0, 790, 270, 960), 2,
         "640 x 960: the oil bottle's spout"),
    Crop("top-edge", "step2-02-pan-and-flame", "1536x2048", (-40, 790, 230, 960), 2,
         "1536 x 2048: the oil bottle's spout"),
    Crop("straw", "dec-03-fruits", "640x960", (40, 500, 340, 800), 1.5,
         "640 x 960: the placed cup's straw and the strip"),
    Crop("straw", "dec-03-fruits", "1536x2048", (40, 500, 340, 800), 1.5,
         "1536 x 2048: the placed cup's straw and the strip"),
    Crop("fruits", "dec-03-fruits", "640x960", (120, 200, 520, 480), 1.4,
         "a strawberry and cherries"),
    Crop("fruits", "dec-09-served", "640x960", (120, 200, 520, 480), 1.4,
         "cherries and an orange slice"),
    Crop("buttons", "dec-04-decorated", "640x960", (0, 0, 640, 960), 0.5,
         "640 x 960: decoration"),
    Crop("buttons", "eat-03-finished", "640x960", (0, 0, 640, 960), 0.5,
         "640 x 960: the meal eaten"),
    Crop("buttons", "eat-03-finished", "1536x2048", (-40, 0, 680, 960), 0.5,
         "1536 x 2048: the meal eaten"),
    Crop("flame", "step2-08-frying", "640x960", (0, 240, 640, 860), 0.7,
         "the flame under the frying egg"),
    Crop("bites", "eat-02-half", "640x960", (140, 290, 500, 450), 1.75,
         "the meal half eaten"),
    Crop("vessels", "dec-04-decorated", "640x960", (40, 390, 290, 660), 1.5,
         "640 x 960: the drink landed on the table"),
    Crop("vessels", "eat-01-whole", "1080x1920", (40, 390, 290, 660), 1.5,
         "1080 x 1920: the drink on the eating screen"),
    Crop("vessels", "eat-03-finished", "1536x2048", (40, 390, 290, 660), 1.5,
         "1536 x 2048: the drink drunk up"),
    Crop("dec-top-left", "dec-04-decorated", "1080x1920", (0, 560, 640, 1049), 0.9,
         "1080 x 1920: the decoration's top left"),
    Crop("dec-top-left", "eat-01-whole", "1080x1920", (0, 560, 640, 1049), 0.9,
         "1080 x 1920: the eating screen keeps its vase"),
    Crop("dec-top-left", "eat-01-whole", "640x960", (0, 560, 640, 960), 0.9,
         "640 x 960: the eating screen keeps its vase"),
    Crop("tabs", "dec-03-fruits", "640x960", (80, 600, 560, 960), 1.2,
         "640 x 960: the fruits open"),
    Crop("tabs", "dec-04-decorated", "1536x2048", (80, 600, 560, 960), 1.2,
         "1536 x 2048: the plates open"),
    Crop("baked-shadows", "step1-01-bowl-arriving", "640x960", (0, 100, 640, 600), 0.6,
         "640 x 960: the bowl arriving over the counter"),
    Crop("baked-shadows", "step2-01-stove", "1080x1920", (0, -89, 640, 600), 0.6,
         "1080 x 1920: the stove rising"),
    Crop("baked-shadows", "dec-01-buttons", "1536x2048", (0, 100, 640, 700), 0.6,
         "1536 x 2048: the table before the dish"),
    Crop("bites", "eat-02-half", "640x960", (150, 315, 330, 365), 4,
         "closer: the edge the bites left"),
    # The round that feels alive.
    Crop("alive-own-dish", "step3-05-rolled", "640x960", (60, 280, 600, 700), 0.8,
         "step three: the roll the child made (ham kept)"),
    Crop("alive-own-dish", "dec-09-served", "640x960", (60, 200, 600, 560), 0.8,
         "decoration: the roll served"),
    Crop("alive-own-dish", "eat-01-whole", "1080x1920", (60, 200, 600, 560), 0.8,
         "1080 x 1920: the roll eaten"),
    Crop("alive-no-blink", "look-eat-entering", "640x960", (0, 150, 640, 620), 0.6,
         "640 x 960: 0.1 s into the eating screen"),
    Crop("alive-no-blink", "look-eat-entering", "1080x1920", (0, 150, 640, 620), 0.6,
         "1080 x 1920: 0.1 s into the eating screen"),
    Crop("alive-celebration", "look-eat-celebrating", "640x960", (0, 150, 640, 960), 0.5,
         "640 x 960: the meal eaten, 2 s on"),
    Crop("alive-celebration", "eat-03-finished", "1536x2048", (-40, 150, 680, 960), 0.5,
         "1536 x 2048: eat again on the plate"),
    Crop("alive-flame", "step2-02-pan-and-flame", "640x960", (0, 240, 640, 860), 0.6,
         "the gas under the empty pan"),
    Crop("alive-flame", "step2-08-frying", "1080x1920", (0, 240, 640, 860), 0.6,
         "1080 x 1920: frying"),
    Crop("alive-flight", "look-step3-filling-flying", "640x960", (0, 300, 640, 960), 0.6,
         "a tapped filling on its way"),
    Crop("alive-top-edge", "step1-02-eggs-and-hand", "640x960", (0, 790, 270, 960), 2,
         "640 x 960: the top egg (red: the top of the screen)"),
    Crop("alive-top-edge", "step2-02-pan-and-flame", "640x960", (0, 790, 270, 960), 2,
         "640 x 960: the oil bottle's spout"),
]

# A strip's items laid out in a grid, by their numbers (the files' names), from each build's
# Resources: (picture, folder of the strip's icons, how many, columns, caption).
Sheet = namedtuple("Sheet", "picture folder count columns caption")

SHEETS = [
    Sheet("look-alike-drinks", "decoration/Category/drink_icon", 20, 5, "the strip's 20 drinks"),
    Sheet("look-alike-plates", "decoration/Category/plate_icon", 21, 5, "the strip's 21 plates"),
    Sheet("look-alike-fillings", "add_roll/Foods_Icon", 28, 5, "the strip's 28 fillings"),
]

# Pictures about what the top of the screen cuts off: a red line marks that edge on a crop that
# reaches it.
TOP_EDGE_MARKED = {"top-edge", "alive-top-edge"}
EDGE_LINE, EDGE_LINE_WIDTH = (230, 30, 30), 3

SHEET_CELL = 120         # pixels for the largest item of both builds: the strips' own size
SHEET_GROUND = (250, 244, 230)
MAX_WIDTH = 1500         # pairs of crops go side by side up to this width
GAP, PAD = 6, 12
GROUND = (255, 255, 255)
INK = (40, 40, 40)
MAX_BYTES = 400_000      # a picture over this is saved with a palette


def font(size):
    try:
        return ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size)
    except OSError:
        return ImageFont.load_default()


CAPTION_FONT, LABEL_FONT = font(18), font(16)


def frame_size(frame):
    w, h = frame.split("x")
    return int(w), int(h)


def pixel_box(frame, box):
    """The shot's pixels of a design-unit box: the design area is fitted whole and centred,
    at the largest scale the frame allows."""
    w, h = frame_size(frame)
    scale = min(w / DESIGN_W, h / DESIGN_H)
    ox, oy = (w / scale - DESIGN_W) / 2, (h / scale - DESIGN_H) / 2
    x0, y0, x1, y1 = box
    return (round((x0 + ox) * scale), round(h - (y1 + oy) * scale),
            round((x1 + ox) * scale), round(h - (y0 + oy) * scale))


def crop(shots, c):
    path = os.path.join(shots, c.frame, c.shot + ".png")
    im = Image.open(path).convert("RGB")
    box = pixel_box(c.frame, c.box)
    if box[0] < 0 or box[1] < 0 or box[2] > im.width or box[3] > im.height:
        sys.exit("%s: the box %s of %s is outside the shot" % (c.picture, c.box, path))
    size = (round((c.box[2] - c.box[0]) * c.zoom), round((c.box[3] - c.box[1]) * c.zoom))
    part = im.crop(box).resize(size, Image.LANCZOS)
    if c.picture in TOP_EDGE_MARKED and box[1] == 0:
        # Above the crop, so the line hides nothing the edge cuts.
        marked = Image.new("RGB", (part.width, part.height + EDGE_LINE_WIDTH), EDGE_LINE)
        marked.paste(part, (0, EDGE_LINE_WIDTH))
        return marked
    return part


def text_height(f):
    top, bottom = f.getbbox("Ay")[1::2]
    return bottom - top + 4


def pair_block(caption, before, after):
    """caption over 'before' | 'after', each side labelled over its picture."""
    w = before.width + GAP + after.width
    cap_h, lab_h = text_height(CAPTION_FONT), text_height(LABEL_FONT)
    block = Image.new("RGB", (max(w, int(CAPTION_FONT.getlength(caption))),
                              cap_h + lab_h + max(before.height, after.height)), GROUND)
    d = ImageDraw.Draw(block)
    d.text((0, 0), caption, font=CAPTION_FONT, fill=INK)
    for x, label, im in ((0, "before", before), (before.width + GAP, "after", after)):
        d.text((x, cap_h), label, font=LABEL_FONT, fill=INK)
        block.paste(im, (x, cap_h + lab_h))
    return block


def stack(blocks):
    """Blocks in rows, left to right up to MAX_WIDTH, on a white ground."""
    rows, row = [], []
    for b in blocks:
        if row and sum(r.width for r in row) + PAD * (len(row) + 1) + b.width > MAX_WIDTH:
            rows.append(row)
            row = []
        row.append(b)
    rows.append(row)
    width = max(sum(b.width for b in r) + PAD * (len(r) + 1) for r in rows)
    height = sum(max(b.height for b in r) for r in rows) + PAD * (len(rows) + 1)
    out = Image.new("RGB", (width, height), GROUND)
    y = PAD
    for r in rows:
        x = PAD
        for b in r:
            out.paste(b, (x, y))
            x += b.width + PAD
        y += max(b.height for b in r) + PAD
    return out


def sheet(res, s, scale):
    cols = s.columns
    rows = (s.count + cols - 1) // cols
    num_h = text_height(LABEL_FONT)
    cell_h = SHEET_CELL + num_h
    out = Image.new("RGB", (cols * (SHEET_CELL + GAP) + GAP, rows * (cell_h + GAP) + GAP),
                    SHEET_GROUND)
    d = ImageDraw.Draw(out)
    for i in range(s.count):
        icon = Image.open(os.path.join(res, s.folder, "%d.png" % i)).convert("RGBA")
        icon = icon.resize((max(1, round(icon.width * scale)), max(1, round(icon.height * scale))),
                           Image.LANCZOS)
        x = GAP + (i % cols) * (SHEET_CELL + GAP)
        y = GAP + (i // cols) * (cell_h + GAP)
        d.text((x + 2, y), str(i), font=LABEL_FONT, fill=INK)
        out.paste(icon, (x + (SHEET_CELL - icon.width) // 2,
                         y + num_h + (SHEET_CELL - icon.height) // 2), icon)
    return out


def sheet_scale(folders, s):
    """One scale for both builds: the largest item of either fills a cell."""
    largest = 1
    for res in folders:
        for i in range(s.count):
            with Image.open(os.path.join(res, s.folder, "%d.png" % i)) as icon:
                largest = max(largest, icon.width, icon.height)
    return SHEET_CELL / largest


def save(im, out_dir, picture):
    path = os.path.join(out_dir, picture + "-before-after.png")
    im.save(path, optimize=True)
    if os.path.getsize(path) > MAX_BYTES:
        method = (Image.Quantize.LIBIMAGEQUANT if features.check_feature("libimagequant")
                  else Image.Quantize.FASTOCTREE)
        # As RGBA: libimagequant reads the padding byte of an RGB picture made in memory as alpha.
        im.convert("RGBA").quantize(256, method=method).save(path, optimize=True)
    print("%s: %d x %d, %d KB" % (path, im.width, im.height, os.path.getsize(path) // 1024))


def main(argv):
    if len(argv) not in (4, 6):
        sys.exit(__doc__.strip().splitlines()[0])
    before, after, out_dir = argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    pictures = {}
    for c in CROPS:
        pictures.setdefault(c.picture, []).append(
            pair_block(c.caption, crop(before, c), crop(after, c)))
    for picture, blocks in pictures.items():
        save(stack(blocks), out_dir, picture)
    if len(argv) == 6:
        res = argv[4:6]
        for s in SHEETS:
            scale = sheet_scale(res, s)
            block = pair_block(s.caption, sheet(res[0], s, scale), sheet(res[1], s, scale))
            save(stack([block]), out_dir, s.picture)


if __name__ == "__main__":
    main(sys.argv)
