"""Shared drawing vocabulary of the candy look: colours, outlines, highlights, shadows.

Every helper returns SVG markup as text. Shapes are drawn in reference pixels (1/720 of the
screen height); the baker scales them. One look everywhere: a vertical gradient fill that is
lighter at the top, a thick outline of a darker shade of the same hue, one soft highlight from
the upper left, and a gentle drop shadow below.
"""
import colorsys
import itertools

_ids = itertools.count()


def uid(prefix="g"):
    return f"{prefix}{next(_ids)}"


def reset_ids():
    global _ids
    _ids = itertools.count()


def _rgb(hexcol):
    h = hexcol.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c * 255))):02X}" for c in rgb)


def shade(hexcol, amount):
    """amount < 0 darkens (same hue, a little more saturated), > 0 lightens."""
    r, g, b = _rgb(hexcol)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    if amount < 0:
        l = l * (1 + amount)
        s = min(1.0, s * (1 - amount * 0.35))
    else:
        l = l + (1 - l) * amount
    return _hex(colorsys.hls_to_rgb(h, l, s))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


class Doc:
    """Collects defs and body parts of one SVG file."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def define(self, text):
        self.defs.append(text)

    def vgrad(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = uid("lg")
        s = "".join(f'<stop offset="{o}" stop-color="{c}"' +
                    (f' stop-opacity="{a}"' if a != 1 else "") + "/>"
                    for o, c, a in [(st + (1,))[:3] for st in stops])
        self.define(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}'
                    f'</linearGradient>')
        return f"url(#{gid})"

    def rgrad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = uid("rg")
        s = "".join(f'<stop offset="{o}" stop-color="{c}"' +
                    (f' stop-opacity="{a}"' if a != 1 else "") + "/>"
                    for o, c, a in [(st + (1,))[:3] for st in stops])
        f = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
        self.define(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}'
                    f'</radialGradient>')
        return f"url(#{gid})"

    def blur(self, sd):
        fid = uid("bl")
        self.define(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                    f'<feGaussianBlur stdDeviation="{sd}"/></filter>')
        return f"url(#{fid})"

    def clip(self, shape):
        cid = uid("cp")
        self.define(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f"url(#{cid})"

    def text(self):
        return svg(self.w, self.h, "\n".join(self.body), "".join(self.defs))


# --- candy shapes --------------------------------------------------------------------------

def candy(doc, shape, color, outline=4.0, shadow=3.0, highlight=True, gloss=None,
          stroke=None, inner=None, hl_box=None):
    """A filled shape in the candy style.

    shape: an SVG element string without fill/stroke (e.g. '<rect .../>'), drawn with
    attributes appended. inner: extra markup clipped to the shape (patterns). hl_box: the
    (x, y, w, h) of the shape's bounding box, used to place the highlight.
    """
    out = []
    dark = stroke or shade(color, -0.38)
    if shadow:
        out.append(_with(shape, f'fill="{shade(color, -0.6)}" fill-opacity="0.28" '
                                f'transform="translate(0 {shadow})" '
                                f'filter="{doc.blur(shadow * 0.6)}"'))
    fill = doc.vgrad([(0, shade(color, 0.28)), (0.55, color), (1, shade(color, -0.1))])
    out.append(_with(shape, f'fill="{fill}"'))
    if inner or (highlight and hl_box):
        cp = doc.clip(shape)
        group = [f'<g clip-path="{cp}">']
        if inner:
            group.append(inner)
        if highlight and hl_box:
            x, y, w, h = hl_box
            group.append(f'<ellipse cx="{x + w * 0.32}" cy="{y + h * 0.22}" rx="{w * 0.3}" '
                         f'ry="{h * 0.16}" fill="#FFFFFF" fill-opacity="{gloss or 0.55}" '
                         f'filter="{doc.blur(max(0.6, min(w, h) * 0.04))}"/>')
        group.append("</g>")
        out.append("".join(group))
    if outline:
        out.append(_with(shape, f'fill="none" stroke="{dark}" stroke-width="{outline}" '
                                f'stroke-linejoin="round"'))
    return "\n".join(out)


def _with(shape, attrs):
    s = shape.rstrip()
    if s.endswith("/>"):
        return s[:-2] + " " + attrs + "/>"
    raise ValueError("shape must be a single self-closing element: " + shape)


def rrect(x, y, w, h, r):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}"/>'


def circle(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}"/>'


def path(d):
    return f'<path d="{d}"/>'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_poly(pts, radius):
    """A closed path through pts with rounded corners (quadratic joins)."""
    import math
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1) or 1
        l2 = math.hypot(*v2) or 1
        r = min(radius, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + f"{a[0]:.2f},{a[1]:.2f}")
        d.append(f"Q{p1[0]:.2f},{p1[1]:.2f} {b[0]:.2f},{b[1]:.2f}")
    return "".join(d) + "Z"


def star_path(cx, cy, r_out, r_in=None, rounding=None):
    r_in = r_in or r_out * 0.5
    return round_poly(star_points(cx, cy, r_out, r_in), rounding or r_out * 0.12)


def text_el(x, y, s, size, fill="#FFFFFF", stroke=None, sw=0, anchor="middle", weight="bold",
            family="NanumSquareRound", extra=""):
    st = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" '
          f'paint-order="stroke"') if stroke else ""
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-weight="{weight}" '
            f'font-size="{size}" text-anchor="{anchor}" fill="{fill}"{st}{extra}>{s}</text>')
