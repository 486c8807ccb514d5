"""Writes the game's desktop icon: `make_icon.py OUT.svg`.

A fried egg in a red pan on a round sky-blue tile, drawn with the shared helpers so it
looks like the game's own pictures.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))

from art import BROWN, SKY, WHITE, YOLK, Doc, darker, wobbly_circle  # noqa: E402

SIDE = 256
PAN_RED = "#D9473A"
PAN_INSIDE = "#4A4F57"


def icon():
    d = Doc(SIDE, SIDE, outline=5)
    d.rrect(8, 8, SIDE - 16, SIDE - 16, 56, SKY, hl=False)
    # The handle towards the lower left, under the pan.
    d.raw('<g transform="rotate(45 128 128)">')
    d.rrect(116, 190, 24, 70, 10, BROWN)
    d.raw('</g>')
    d.circle(118, 118, 84, PAN_RED, hl=False)
    d.circle(118, 118, 68, PAN_INSIDE, hl=False, flat=True)
    d.path(wobbly_circle(112, 120, 50, n=9, amp=0.12, phase=0.6), WHITE)
    d.circle(120, 112, 20, YOLK)
    d.highlight(114, 106, 7, 4, opacity=0.6)
    d.highlight(78, 72, 22, 5, rot=-40, opacity=0.35)
    d.circle(118, 118, 84, "none", hl=False, stroke=darker(PAN_RED, 0.55))
    return d


if __name__ == "__main__":
    with open(sys.argv[1], "w") as out:
        out.write(icon().svg())
