#!/usr/bin/env python3
"""Writes the test application's pictures into DIR: a plain button and a broken picture."""
import struct
import sys
import zlib
from pathlib import Path

BUTTON_SIZE = (200, 120)
BUTTON_RGBA = (0xFF, 0xC8, 0x3D, 0xFF)


def png(width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    row = b"\x00" + bytes(rgba) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "button.png").write_bytes(png(*BUTTON_SIZE, BUTTON_RGBA))
    # A PNG signature followed by nonsense: named like a picture, readable by nobody.
    (out / "broken.png").write_bytes(b"\x89PNG\r\n\x1a\n" + b"not really a picture\n" * 8)


if __name__ == "__main__":
    main()
