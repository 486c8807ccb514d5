"""`contact_sheet.py RESOURCES WORK FAMILY...`: every picture on one sheet with its name."""
import base64
import os
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

CELL, THUMB, COLUMNS, LABEL = 190, 150, 10, 30


def png_size(path):
    with open(path, "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


def data_uri(path):
    """Inline the picture: rsvg-convert only reads files beside the SVG itself."""
    kind = "jpeg" if path.endswith(".jpg") else "png"
    return "data:image/%s;base64,%s" % (kind, base64.b64encode(open(path, "rb").read()).decode())


def main():
    res, work, families = sys.argv[1], sys.argv[2], sys.argv[3:]
    names = []
    for fam in families:
        names += [n.strip() for n in open(os.path.join(work, fam + ".list")) if n.strip()]
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    parts = []
    for i, name in enumerate(names):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * (CELL + LABEL)
        path = os.path.join(res, name)
        w, h = (720, 1138) if name.endswith(".jpg") else png_size(path)
        s = min(THUMB / w, THUMB / h, 1.0)
        tw, th = w * s, h * s
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="#E9E4DA"/>' % (x + 8, y + 8, CELL - 16, CELL - 16))
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="%s"/>'
                     % (x + (CELL - tw) / 2, y + (CELL - th) / 2, tw, th, data_uri(path)))
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="11" text-anchor="middle" fill="#333">%s</text>'
                     % (x + CELL / 2, y + CELL + 14, escape(name)))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">'
           '<rect width="100%%" height="100%%" fill="#B9B2A6"/>%s</svg>' % (COLUMNS * CELL, rows * (CELL + LABEL), "".join(parts)))
    sheet = os.path.join(work, "contact-sheet.svg")
    open(sheet, "w").write(svg)
    subprocess.run(["rsvg-convert", "-o", os.path.join(res, "contact-sheet.png"), sheet], check=True)


if __name__ == "__main__":
    main()
