"""Drawing helpers shared by every picture: the game's one look in code.

Each shape gets a vertical gradient (base colour on top, a darker band at the bottom), a
rounded outline in a darker tone of its own colour and, when asked, a soft white highlight
towards the top left. Coordinates are SVG ones (y down); `Doc.gy` turns a game point (y up)
into an SVG y.
"""
import math

# Palette of the art direction.
YOLK = "#FFC83D"
OMELETTE = "#FFD966"
GOLDEN = "#E0A030"
TOMATO = "#E8503A"
LEAF = "#5DBB63"
SKY = "#5BC0EB"
BERRY = "#F06C9B"
CREAM = "#FFF4DC"
WOOD = "#C98B55"
STEEL = "#B8C4CC"
BROWN = "#6B4226"
WHITE = "#FFFFFF"
BUTTON_BLUE = "#3FA9E8"


def _rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in rgb)


def darker(c, f=0.62):
    """The outline tone: the same hue, darker."""
    return _hex([v * f for v in _rgb(c)])


def lighter(c, f=0.35):
    return _hex([v + (255 - v) * f for v in _rgb(c)])


def mix(a, b, t):
    return _hex([x + (y - x) * t for x, y in zip(_rgb(a), _rgb(b))])


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def poly_path(points, closed=True):
    d = "M" + " L".join("%.1f,%.1f" % p for p in points)
    return d + (" Z" if closed else "")


def smooth_path(points):
    """Closed curve through the points (Catmull-Rom turned into cubic Béziers)."""
    n = len(points)
    d = "M%.1f,%.1f" % points[0]
    for i in range(n):
        p0, p1, p2, p3 = (points[(i + k) % n] for k in (-1, 0, 1, 2))
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (c1 + c2 + p2)
    return d + " Z"


def wobbly_circle(cx, cy, r, n=10, amp=0.08, phase=0.0, rx=None, ry=None):
    """A hand-drawn looking round blob (for puddles, piles, omelettes)."""
    rx, ry = rx or r, ry or r
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + amp * math.sin(3 * a + phase) * math.cos(2 * a - phase)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_path(pts)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        pts.append(polar(cx, cy, r, rot + i * 180 / n))
    return pts


class Doc:
    """One SVG picture of w x h design units."""

    def __init__(self, w, h, outline=4.0):
        self.w, self.h = w, h
        self.outline = outline
        self.defs = {}
        self.body = []

    def gy(self, y):
        return self.h - y

    # -- paint servers -------------------------------------------------------------------
    def grad(self, color, dark=0.82):
        key = "g%s_%d" % (color.lstrip("#"), int(dark * 100))
        if key not in self.defs:
            self.defs[key] = (
                '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>'
                % (key, lighter(color, 0.12), color, darker(color, dark)))
        return "url(#%s)" % key

    def radial(self, inner, outer, key=None):
        key = key or "r%s%s" % (inner.lstrip("#"), outer.lstrip("#"))
        if key not in self.defs:
            self.defs[key] = (
                '<radialGradient id="%s" cx="0.4" cy="0.35" r="0.7">'
                '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                '</radialGradient>' % (key, inner, outer))
        return "url(#%s)" % key

    def fade(self, color, key):
        """Soft round glow: colour in the middle, transparent at the edge."""
        if key not in self.defs:
            self.defs[key] = (
                '<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="1"/>'
                '<stop offset="0.5" stop-color="%s" stop-opacity="0.6"/>'
                '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
                % (key, color, color, color))
        return "url(#%s)" % key

    # -- shapes ------------------------------------------------------------------------------
    def raw(self, text):
        self.body.append(text)

    def _style(self, color, flat, stroke, width, opacity):
        fill = "none" if color == "none" else (color if flat else self.grad(color))
        st = stroke if stroke is not None else (darker(color) if color != "none" else "none")
        w = self.outline if width is None else width
        s = 'fill="%s"' % fill
        if st != "none" and w > 0:
            s += ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round" stroke-linecap="round"' % (st, w)
        if opacity < 1:
            s += ' opacity="%.2f"' % opacity
        return s

    def path(self, d, color, flat=False, stroke=None, width=None, opacity=1.0, extra=""):
        self.body.append('<path d="%s" %s %s/>' % (d, self._style(color, flat, stroke, width, opacity), extra))

    def circle(self, cx, cy, r, color, hl=True, **kw):
        self.ellipse(cx, cy, r, r, color, hl=hl, **kw)

    def ellipse(self, cx, cy, rx, ry, color, hl=True, rot=0, **kw):
        tr = ' transform="rotate(%.1f %.1f %.1f)"' % (rot, cx, cy) if rot else ""
        self.body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" %s%s/>'
                         % (cx, cy, rx, ry, self._style(color, kw.get("flat", False), kw.get("stroke"),
                                                         kw.get("width"), kw.get("opacity", 1.0)), tr))
        if hl:
            self.highlight(cx - rx * 0.38, cy - ry * 0.42, rx * 0.32, ry * 0.2, rot=rot - 30 if rot else -30,
                           pivot=(cx, cy) if rot else None)

    def rrect(self, x, y, w, h, r, color, hl=True, **kw):
        self.body.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" %s/>'
                         % (x, y, w, h, r, self._style(color, kw.get("flat", False), kw.get("stroke"),
                                                        kw.get("width"), kw.get("opacity", 1.0))))
        if hl:
            self.highlight(x + w * 0.26, y + h * 0.2, w * 0.16, h * 0.08, rot=-20)

    def highlight(self, cx, cy, rx, ry, rot=-30, opacity=0.45, pivot=None):
        """The one small white shine towards the top left."""
        tr = ' transform="rotate(%.1f %.1f %.1f)"' % (rot, cx, cy)
        self.body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" opacity="%.2f"%s/>'
                         % (cx, cy, max(rx, 1), max(ry, 1), opacity, tr))

    def line(self, points, color, width, opacity=1.0):
        self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" '
                         'stroke-linejoin="round" opacity="%.2f"/>' % (poly_path(points, False), color, width, opacity))

    def curve(self, d, color, width, opacity=1.0):
        self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" '
                         'stroke-linejoin="round" opacity="%.2f"/>' % (d, color, width, opacity))

    def group(self, transform, inner):
        """Embed another Doc's body (same defs are merged) under a transform."""
        self.defs.update(inner.defs)
        self.body.append('<g transform="%s">%s</g>' % (transform, "".join(inner.body)))

    def shadow(self, cx, cy, rx, ry, opacity=0.18):
        self.body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#3A2410" opacity="%.2f"/>'
                         % (cx, cy, rx, ry, opacity))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>'
                % (self.w, self.h, self.w, self.h, "".join(self.defs.values()), "".join(self.body)))
