"""Particle textures: white so the particle colours tint them, except the omelette crumb. A grey
rim, tinted with the rest, keeps stars and salt visible on a white bowl or a yellow egg."""
from art import GOLDEN, OMELETTE, WHITE, Doc, darker, polar, poly_path, smooth_path, star_points

RIM = "#9A9A9A"


def star():
    d = Doc(64, 64, outline=0)
    d.path(smooth_path(star_points(32, 33, 28, 13)), WHITE, flat=True, stroke=RIM, width=3.5)
    return d


def sparkle():
    d = Doc(48, 48, outline=0)
    d.raw('<circle cx="24" cy="24" r="16" fill="%s" opacity="0.7"/>' % d.fade(WHITE, "soft"))
    d.path(poly_path(star_points(24, 24, 22, 5, 4, rot=0)), WHITE, flat=True, stroke=RIM, width=2.5)
    return d


def flake():
    d = Doc(16, 16, outline=0)
    d.raw('<circle cx="8" cy="8" r="7.5" fill="%s"/>' % d.fade(WHITE, "flake"))
    return d


def grain():
    d = Doc(16, 16, outline=0)
    d.path(poly_path([(3, 5), (9, 2), (13, 7), (11, 13), (4, 12)]), WHITE, flat=True, stroke=RIM,
           width=2)
    return d


def crumb():
    d = Doc(28, 28, outline=2)
    d.path(smooth_path([polar(14, 14, r, a) for r, a in ((11, 0), (8, 70), (12, 140), (9, 210), (12, 290))]),
           OMELETTE, stroke=darker(GOLDEN, 0.8))
    return d


def pictures():
    yield "particles/star.png", star()
    yield "particles/sparkle.png", sparkle()
    yield "particles/flake.png", flake()
    yield "particles/grain.png", grain()
    yield "particles/crumb.png", crumb()
