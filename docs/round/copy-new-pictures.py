#!/usr/bin/python3
"""copy-new-pictures.py FROM_DIR TO_DIR NAME...

Copies each FROM_DIR/NAME.png over TO_DIR/NAME.png only when its pixels differ: the game writes
its shots at zlib's fastest level, so a shot of the same pixels is a bigger file, and the
committed picture would change for nothing. Reads the 8-bit, non-interlaced RGB and RGBA PNGs
the game writes."""
import os
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise SystemExit("%s: not an 8-bit RGB(A) PNG without interlacing" % path)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytes(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = prev[i]
            corner = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        prev = bytes(line)
        rows.append(prev)
    return width, height, bpp, b"".join(rows)


def main():
    source, target, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    for name in names:
        new, old = os.path.join(source, name + ".png"), os.path.join(target, name + ".png")
        if os.path.exists(old) and pixels(new) == pixels(old):
            continue
        with open(new, "rb") as f, open(old, "wb") as out:
            out.write(f.read())
        print("new pixels: " + old)


main()
