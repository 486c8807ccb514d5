"""Packs the built Resources folder into one zip archive laid out like a phone package: every
file under "assets/", in name order, with fixed timestamps, so the same assets give the same
archive byte for byte. Pictures and sounds are stored (they are compressed already)."""

import os
import sys
import zipfile

STORED = (".png", ".jpg", ".mp3")
# Review material, not loaded by the game.
LEFT_OUT = {"contact-sheet.png"}
FIXED_TIME = (2020, 1, 1, 0, 0, 0)


def main(resources, archive):
    names = []
    for folder, _, files in os.walk(resources):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), resources)
            if path not in LEFT_OUT:
                names.append(path.replace(os.sep, "/"))
    partial = archive + ".part"
    with zipfile.ZipFile(partial, "w") as out:
        for name in sorted(names):
            entry = zipfile.ZipInfo("assets/" + name, FIXED_TIME)
            entry.compress_type = (zipfile.ZIP_STORED if name.lower().endswith(STORED)
                                   else zipfile.ZIP_DEFLATED)
            entry.external_attr = 0o644 << 16
            with open(os.path.join(resources, name), "rb") as source:
                out.writestr(entry, source.read())
    os.replace(partial, archive)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
