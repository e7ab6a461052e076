"""Small helpers for writing SVG sprites by hand in Python.

Only what SDL_image's rasteriser draws is used: paths, circles, ellipses, rects, polygons, linear
and radial gradients, opacity, transforms. No text, filters, CSS or masks. Numbers are printed
with few digits so that the files stay small and byte-stable.
"""

import math


def num(v):
    """A number printed short and stable: 12, 12.5, 0.333."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_")
        k = k if k[0].islower() and any(c.isupper() for c in k) else k.replace("_", "-")
        out.append(f'{k}="{num(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def document(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


# --- colours -------------------------------------------------------------------------------------

def rgb(hexcol):
    hexcol = hexcol.lstrip("#")
    return tuple(int(hexcol[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(x))) for x in c)


def mix(a, b, t):
    """Blend two colours: t=0 gives a, t=1 gives b."""
    ca, cb = rgb(a), rgb(b)
    return hexc(tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def grey(c, t):
    """Pull a colour toward its own grey by t."""
    r, g, b = rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    return hexc((r + (y - r) * t, g + (y - g) * t, b + (y - b) * t))


# --- gradients -----------------------------------------------------------------------------------

def stops(pairs):
    out = []
    for p in pairs:
        off, col = p[0], p[1]
        op = p[2] if len(p) > 2 else None
        out.append(f'<stop {attrs(offset=off, stop_color=col, stop_opacity=op)}/>')
    return "".join(out)


def _frac(v):
    """A bounding-box fraction as a percentage: SDL_image's rasteriser reads bare numbers as
    user units even in bounding-box space and would paint the last stop flat."""
    return None if v is None else f"{num(v * 100)}%"


def radial(id_, pairs, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    return (f'<radialGradient {attrs(id=id_, cx=_frac(cx), cy=_frac(cy), r=_frac(r), fx=_frac(fx), fy=_frac(fy))}>'
            f'{stops(pairs)}</radialGradient>')


def linear(id_, pairs, x1=0, y1=0, x2=0, y2=1, units=None):
    if units is None:
        x1, y1, x2, y2 = (_frac(v) for v in (x1, y1, x2, y2))
    return (f'<linearGradient {attrs(id=id_, x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=units)}>'
            f'{stops(pairs)}</linearGradient>')


# --- shapes --------------------------------------------------------------------------------------

def circle(cx, cy, r, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>'


def rect(x, y, w, h, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, **kw)}/>'


def path(d, **kw):
    return f'<path {attrs(d=d, **kw)}/>'


def group(body, **kw):
    return f'<g {attrs(**kw)}>{body}</g>' if kw else f"<g>{body}</g>"


def poly(points, closed=True):
    """A path through the points."""
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, r_out, r_in, n=5, rot=-90):
    """A star with softened tips, as one closed path of quadratic curves."""
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    m = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % m][0]) / 2, (pts[i][1] + pts[(i + 1) % m][1]) / 2) for i in range(m)]
    d = f"M{num(mids[-1][0])} {num(mids[-1][1])}"
    for i in range(m):
        d += f" Q{num(pts[i][0])} {num(pts[i][1])} {num(mids[i][0])} {num(mids[i][1])}"
    return d + " Z"


def heart(cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    p = lambda x, y: f"{num(cx + x * s)} {num(cy + y * s)}"
    return (f"M{p(0, 0.95)} C{p(-0.35, 0.6)} {p(-1.05, 0.15)} {p(-1.0, -0.35)} "
            f"C{p(-0.95, -0.95)} {p(-0.15, -1.0)} {p(0, -0.45)} "
            f"C{p(0.15, -1.0)} {p(0.95, -0.95)} {p(1.0, -0.35)} "
            f"C{p(1.05, 0.15)} {p(0.35, 0.6)} {p(0, 0.95)} Z")


def drop(cx, cy, s):
    """A water drop pointing up, about 2s tall."""
    p = lambda x, y: f"{num(cx + x * s)} {num(cy + y * s)}"
    return (f"M{p(0, -1.05)} C{p(0.35, -0.55)} {p(0.8, -0.1)} {p(0.8, 0.35)} "
            f"C{p(0.8, 0.8)} {p(0.42, 1.05)} {p(0, 1.05)} "
            f"C{p(-0.42, 1.05)} {p(-0.8, 0.8)} {p(-0.8, 0.35)} "
            f"C{p(-0.8, -0.1)} {p(-0.35, -0.55)} {p(0, -1.05)} Z")


def clover(cx, cy, s):
    """Three round leaves on a short stem."""
    out = []
    for a in (-90, 30, 150):
        r = math.radians(a)
        out.append(circle(cx + 0.5 * s * math.cos(r), cy + 0.5 * s * math.sin(r), 0.52 * s))
    return out


def arc_ring(cx, cy, r, a0, a1):
    """An open arc path from angle a0 to a1 (degrees, clockwise from +x)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{num(x0)} {num(y0)} A{num(r)} {num(r)} 0 {large} 1 {num(x1)} {num(y1)}"


def wedge(cx, cy, r, a0, a1):
    """A pie slice."""
    return arc_ring(cx, cy, r, a0, a1).replace("M", f"M{num(cx)} {num(cy)} L", 1) + " Z"


# --- stroke lettering ----------------------------------------------------------------------------
# Glyphs are stroke paths in a box 60 wide and 100 tall (y down); drawn with round caps in three
# layers (dark outline, colour, shine) they read as a chunky casual font.

GLYPHS = {
    "0": (60, ["M30 6 C4 6 4 94 30 94 C56 94 56 6 30 6 Z"]),
    "1": (40, ["M8 20 L24 6 L24 94"]),
    "2": (60, ["M6 26 C8 2 54 2 52 30 C50 50 20 66 6 94 L54 94"]),
    "3": (60, ["M8 14 C22 0 54 4 50 26 C48 42 34 46 26 48 C40 48 56 56 54 74 C52 98 16 100 6 84"]),
    "4": (60, ["M42 94 L42 6 L4 68 L56 68"]),
    "5": (60, ["M52 6 L12 6 L8 44 C24 34 54 38 54 64 C54 96 16 100 6 84"]),
    "6": (60, ["M50 10 C20 0 6 30 6 62 C6 98 54 98 54 64 C54 36 16 36 8 56"]),
    "7": (60, ["M6 6 L54 6 C36 34 26 62 22 94"]),
    "8": (60, ["M30 48 C4 44 8 6 30 6 C52 6 56 44 30 48 Z", "M30 48 C2 52 4 94 30 94 C56 94 58 52 30 48 Z"]),
    "9": (60, ["M52 44 C44 64 6 64 6 36 C6 2 54 2 54 38 C54 70 40 100 10 90"]),
    "+": (60, ["M30 26 L30 74", "M6 50 L54 50"]),
    "x": (50, ["M8 40 L42 90", "M42 40 L8 90"]),
    "!": (16, ["M8 6 L8 64", "M8 92 L8 92.5"]),
    " ": (28, []),
    "?": (50, ["M8 26 C6 0 46 0 46 26 C46 44 26 46 26 64", "M26 90 L26 90.5"]),
    "A": (62, ["M4 94 L31 6 L58 94", "M14 64 L48 64"]),
    "B": (56, ["M8 94 L8 6 L28 6 C54 6 54 48 28 48 L8 48", "M28 48 C58 48 58 94 28 94 L8 94"]),
    "C": (58, ["M54 18 C40 0 6 4 6 50 C6 96 40 100 54 82"]),
    "D": (58, ["M8 6 L8 94 L24 94 C62 94 62 6 24 6 Z"]),
    "E": (50, ["M46 6 L8 6 L8 94 L46 94", "M8 50 L40 50"]),
    "F": (48, ["M46 6 L8 6 L8 94", "M8 50 L38 50"]),
    "G": (60, ["M54 18 C40 0 6 4 6 50 C6 96 46 100 54 76 L54 56 L34 56"]),
    "I": (16, ["M8 6 L8 94"]),
    "L": (46, ["M8 6 L8 94 L44 94"]),
    "M": (72, ["M6 94 L10 6 L36 66 L62 6 L66 94"]),
    "N": (60, ["M8 94 L8 6 L52 94 L52 6"]),
    "O": (64, ["M32 6 C2 6 2 94 32 94 C62 94 62 6 32 6 Z"]),
    "P": (54, ["M8 94 L8 6 L28 6 C56 6 56 52 28 52 L8 52"]),
    "R": (56, ["M8 94 L8 6 L28 6 C56 6 56 50 28 50 L8 50", "M28 50 L52 94"]),
    "S": (56, ["M50 16 C38 0 6 4 8 26 C10 48 50 44 50 70 C50 98 14 100 4 82"]),
    "T": (56, ["M4 6 L52 6", "M28 6 L28 94"]),
    "U": (58, ["M6 6 L6 62 C6 100 52 100 52 62 L52 6"]),
    "W": (84, ["M4 6 L20 94 L42 26 L64 94 L80 6"]),
    "H": (58, ["M8 6 L8 94", "M50 6 L50 94", "M8 50 L50 50"]),
    "K": (56, ["M8 6 L8 94", "M50 6 L10 58", "M24 42 L52 94"]),
    "V": (62, ["M4 6 L31 94 L58 6"]),
    "X": (58, ["M6 6 L52 94", "M52 6 L6 94"]),
    "Q": (64, ["M32 6 C2 6 2 94 32 94 C62 94 62 6 32 6 Z", "M40 70 L60 96"]),
    "Y": (58, ["M4 6 L29 50 L54 6", "M29 50 L29 94"]),
}


def text_width(text, gap=12):
    return sum(GLYPHS[ch][0] for ch in text) + gap * (len(text) - 1)


def glyph_gradient(id_, top, bottom):
    """A top-to-bottom gradient for `lettering`, in glyph units, so that straight strokes (whose
    bounding box is flat) are painted too."""
    return linear(id_, [(0, top), (1, bottom)], y1=6, y2=94, units="userSpaceOnUse")


def lettering(text, x, y, scale, fill, outline="#2a1850", weight=16, gap=12, shine=True):
    """The text with its top-left at (x, y), glyph height 100*scale; `fill` is a colour or url(#id)."""
    layers = [(outline, weight + 12, 0, None), (fill, weight, 0, None)]
    if shine:
        layers.append(("#ffffff", max(2.5, weight * 0.28), -weight * 0.22, 0.6))
    out = []
    for col, width, dy, op in layers:
        cx, parts = 0, []
        for ch in text:
            w, strokes = GLYPHS[ch]
            parts += [f'<path transform="translate({num(cx)} 0)" d="{d}"/>' for d in strokes]
            cx += w + gap
        out.append(group("".join(parts), transform=f"translate({num(x)} {num(y + dy)}) scale({num(scale)})",
                         fill="none", stroke=col, stroke_width=width / scale, stroke_opacity=op,
                         stroke_linecap="round", stroke_linejoin="round"))
    return "".join(out)
