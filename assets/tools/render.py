"""Renders one picture family: `render.py FAMILY RESOURCES_DIR WORK_DIR`.

A family is a module of assets/pictures/ with a `pictures()` function yielding
(relative path, Doc). Each picture is written as SVG into WORK_DIR and rendered with
rsvg-convert; ".jpg" pictures go through a flat PPM to cjpeg. A stamp file marks the
family done for the build.
"""
import importlib
import os
import struct
import subprocess
import sys
import zlib
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "pictures"))

JPEG_QUALITY = "90"


def png_to_ppm(png_path, ppm_path):
    """Decodes the 8-bit RGB(A) PNG that rsvg-convert writes; alpha is dropped (backgrounds are opaque)."""
    data = open(png_path, "rb").read()
    pos, idat, width, height, ctype = 8, b"", 0, 0, 6
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, _, ctype = struct.unpack(">IIBB", chunk[:10])
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    out = bytearray()
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ftype == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        prev = line
        if bpp == 4:
            del line[3::4]
        out += line
    with open(ppm_path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(out)


def render_one(rel, doc, res_dir, work_dir):
    svg_path = os.path.join(work_dir, rel + ".svg")
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w") as f:
        f.write(doc.svg())
    out = os.path.join(res_dir, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    if rel.endswith(".jpg"):
        png = os.path.join(work_dir, rel + ".png")
        subprocess.run(["rsvg-convert", "-b", "white", "-o", png, svg_path], check=True)
        ppm = png[:-4] + ".ppm"
        png_to_ppm(png, ppm)
        subprocess.run(["cjpeg", "-quality", JPEG_QUALITY, "-optimize", "-outfile", out, ppm], check=True)
    else:
        subprocess.run(["rsvg-convert", "-o", out, svg_path], check=True)


def main():
    family, res_dir, work_dir = sys.argv[1:4]
    module = importlib.import_module(family)
    items = list(module.pictures())
    with ThreadPoolExecutor(max_workers=8) as pool:
        for f in [pool.submit(render_one, rel, doc, res_dir, work_dir) for rel, doc in items]:
            f.result()
    with open(os.path.join(work_dir, family + ".list"), "w") as f:
        f.write("".join(rel + "\n" for rel, _ in items))


if __name__ == "__main__":
    main()
