#!/usr/bin/env python3
"""Writes every sprite of the game as SVG under resources/Sprites/<group>/<name>.svg.

The output is deterministic (fixed seeds, fixed number format): running it twice, or on another
machine, gives the same bytes, so the committed files can be checked against a fresh run.
"""

import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue as catalogue_file  # noqa: E402
from svgkit import (arc_ring, circle, clover, darken, document, drop, ellipse, glyph_gradient, grey, group, heart,  # noqa: E402
                    hexc, lettering, lighten, linear, mix, num, path, poly, radial, rect, rounded_star,
                    star_points, text_width, wedge)

# The five bubble colours: hue apart, and each with its own mark for colour-blind players.
COLOURS = {
    "blue": "#1f86ff",
    "green": "#2fc43b",
    "red": "#ff3346",
    "violet": "#a64df6",
    "yellow": "#ffc61a",
}
MARKS = {"blue": "drop", "green": "clover", "red": "heart", "violet": "diamond", "yellow": "star"}
# Pots carry the colour word of their object name.
POTS = {"Bule": "#29a6ff", "Pink": "#ff5ea8", "Green": "#3cce4c", "Purple": "#9b5cf0"}
OUTLINE = "#2a1850"
SIZE = 128  # bubbles: a 0.67-unit cell at about 107 px per unit, drawn crisp


# --- bubbles -------------------------------------------------------------------------------------

def mark(kind, cx, cy, s, fill, stroke, opacity=1.0):
    kw = dict(fill=fill, stroke=stroke, stroke_width=2.5, stroke_linejoin="round", opacity=opacity)
    if kind == "drop":
        return path(drop(cx, cy, s), **kw)
    if kind == "heart":
        return path(heart(cx, cy + 1, s * 1.05), **kw)
    if kind == "star":
        return path(rounded_star(cx, cy + 1, s * 1.2, s * 0.55), **kw)
    if kind == "diamond":
        return path(poly([(cx, cy - s * 1.1), (cx + s * 0.8, cy), (cx, cy + s * 1.1), (cx - s * 0.8, cy)]), **kw)
    if kind == "clover":
        leaves = "".join(clover(cx, cy + 1, s * 0.92))
        # the outline goes under the leaves so the lobes merge into one shape
        under = group(leaves, fill=stroke, stroke=stroke, stroke_width=5)
        return group(under + group(leaves, fill=fill), opacity=opacity)
    raise ValueError(kind)


def bubble_body(base, rim=None, gid="b"):
    rim = rim or darken(base, 0.45)
    defs = radial(gid, [(0, lighten(base, 0.6)), (0.45, base), (1, darken(base, 0.32))], cx=0.4, cy=0.34, r=0.72)
    body = circle(64, 64, 60, fill=f"url(#{gid})", stroke=rim, stroke_width=3)
    body += path(arc_ring(64, 64, 51, 30, 150), fill="none", stroke=lighten(base, 0.55), stroke_width=6,
                 stroke_linecap="round", stroke_opacity=0.45)
    return defs, body


def gloss():
    return (ellipse(36, 46, 14, 8.5, fill="#ffffff", opacity=0.85, transform="rotate(-50 36 46)")
            + circle(27, 64, 3.5, fill="#ffffff", opacity=0.7))


def colour_ball(name):
    base = COLOURS[name]
    defs, body = bubble_body(base)
    body += gloss() + mark(MARKS[name], 64, 32, 17, "#ffffff", darken(base, 0.45), 0.95)
    return document(SIZE, SIZE, body, defs)


def fog():
    puffs = [(40, 84, 30, 14), (86, 70, 30, 13), (62, 102, 34, 12), (70, 48, 26, 10), (30, 60, 16, 9)]
    out = "".join(ellipse(x, y, rx, ry, fill="#ffffff") for x, y, rx, ry in puffs)
    swirl = path("M30 78 C44 62 70 92 92 74 C102 66 98 56 88 58", fill="none", stroke="#ffffff",
                 stroke_width=5, stroke_linecap="round")
    return group(out, opacity=0.62) + group(swirl, opacity=0.8)


def misty_ball(name):
    base = grey(lighten(COLOURS[name], 0.15), 0.45)
    defs, body = bubble_body(base, rim=darken(COLOURS[name], 0.35))
    body += mark(MARKS[name], 64, 32, 17, "#ffffff", darken(COLOURS[name], 0.45), 0.75) + fog() + gloss()
    return document(SIZE, SIZE, body, defs)


def stone_ball():
    rnd = random.Random(8)
    pts = []
    for i in range(11):
        a = math.radians(i * 360 / 11 - 90 + rnd.uniform(-8, 8))
        r = rnd.uniform(54, 60)
        pts.append((64 + r * math.cos(a), 65 + r * math.sin(a)))
    defs = radial("s", [(0, "#dfe1e6"), (0.5, "#a3a8b3"), (1, "#5d626e")], cx=0.38, cy=0.32, r=0.75)
    body = path(poly(pts), fill="url(#s)", stroke="#3f434c", stroke_width=3.5, stroke_linejoin="round")
    facets = [[pts[0], (64, 40), pts[2]], [pts[5], (70, 78), pts[7]], [pts[8], (40, 60), pts[10]]]
    for f in facets:
        body += path(poly(f, closed=False), fill="none", stroke="#ffffff", stroke_opacity=0.35,
                     stroke_width=3, stroke_linejoin="round", stroke_linecap="round")
    cracks = "M58 26 L52 44 L60 52 L54 66 M96 74 L84 80 L86 94 M34 84 L46 92"
    body += path(cracks, fill="none", stroke="#3f434c", stroke_width=3, stroke_linecap="round",
                 stroke_linejoin="round")
    for _ in range(9):
        body += circle(rnd.uniform(30, 98), rnd.uniform(30, 100), rnd.uniform(1.5, 3), fill="#4d515b", opacity=0.5)
    body += ellipse(42, 42, 12, 7, fill="#ffffff", opacity=0.55, transform="rotate(-40 42 42)")
    return document(SIZE, SIZE, body, defs)


BOLT = [(72, 10), (36, 70), (60, 70), (48, 118), (94, 52), (68, 52), (84, 10)]


def lightning_ball():
    defs, body = bubble_body("#4a37c4", rim="#1c1456", gid="l")
    defs += radial("g", [(0, "#9fe8ff", 0.9), (1, "#9fe8ff", 0)])
    body += circle(64, 64, 44, fill="url(#g)")
    body += path(poly(BOLT), fill="#ffe23a", stroke="#b86a00", stroke_width=4, stroke_linejoin="round")
    inner = [(72, 24), (48, 64), (66, 64), (60, 94), (84, 58), (62, 58), (76, 24)]
    body += path(poly(inner), fill="#fffbd0")
    body += gloss()
    return document(SIZE, SIZE, body, defs)


def bomb_ball():
    defs, body = bubble_body("#4a5066", rim="#14161c", gid="m")
    body += rect(50, 4, 28, 16, rx=4, fill="#8c93a8", stroke="#14161c", stroke_width=3)
    body += path("M64 6 C66 -6 84 4 92 -2", fill="none", stroke="#c99a52", stroke_width=5, stroke_linecap="round")
    body += path(rounded_star(96, 8, 14, 6, n=6), fill="#ffd23a", stroke="#ff7a00", stroke_width=2.5)
    body += circle(96, 8, 4, fill="#ffffff")
    body += gloss()
    return document(SIZE, SIZE, body, defs)


def soap_ball():
    defs = radial("s", [(0, "#ffffff", 0.05), (0.7, "#dff6ff", 0.18), (1, "#bfeaff", 0.6)])
    defs += linear("r", [(0, "#ff8ad8"), (0.35, "#8ae8ff"), (0.7, "#b8ff8a"), (1, "#ffe27a")], x1=0, y1=0, x2=1, y2=1)
    body = circle(64, 64, 60, fill="url(#s)", stroke="url(#r)", stroke_width=4.5)
    body += path(arc_ring(64, 64, 50, 200, 300), fill="none", stroke="#ff9be0", stroke_width=5,
                 stroke_linecap="round", stroke_opacity=0.6)
    body += path(arc_ring(64, 64, 50, 20, 120), fill="none", stroke="#8ae8ff", stroke_width=5,
                 stroke_linecap="round", stroke_opacity=0.7)
    body += ellipse(40, 40, 16, 9, fill="#ffffff", opacity=0.9, transform="rotate(-45 40 40)")
    body += circle(88, 92, 5, fill="#ffffff", opacity=0.7) + circle(26, 66, 3.5, fill="#ffffff", opacity=0.7)
    return document(SIZE, SIZE, body, defs)


def centre_ball():
    defs, body = bubble_body("#ffc530", rim="#a86400", gid="c")
    body += circle(64, 64, 40, fill="none", stroke="#fff3b0", stroke_width=4, stroke_dasharray="6 7")
    body += path(rounded_star(64, 66, 28, 13), fill="#ffffff", stroke="#c57a00", stroke_width=3)
    body += gloss()
    return document(SIZE, SIZE, body, defs)


def random_ball():
    names = list(COLOURS)
    body = "".join(path(wedge(64, 64, 60, -90 + i * 72, -18 + i * 72), fill=COLOURS[n]) for i, n in enumerate(names))
    defs = radial("o", [(0, "#ffffff", 0.55), (0.5, "#ffffff", 0.1), (1, "#000000", 0.25)], cx=0.4, cy=0.34, r=0.72)
    body += circle(64, 64, 60, fill="url(#o)", stroke=OUTLINE, stroke_width=3)
    body += lettering("?", 46, 30, 0.62, "#ffffff", weight=12)
    body += gloss()
    return document(SIZE, SIZE, body, defs)


# --- faces (the "chi" child, drawn over the bubble) ------------------------------------------------

INK = "#2b0f2a"


def eyes(style="round", look=(0, 1), xs=(46, 82), y=70, k=1.0, lid="#e8e8f0"):
    """A pair of eyes at height y, k times the size of a bubble face's: round, wide, closed (a
    smile line), happy (an arch), sleepy or sad (a lid over the top)."""
    out = ""
    for x in xs:
        if style in ("closed", "happy"):
            d = f"M{x - 9} {y + 2} Q{x} {y + 10} {x + 9} {y + 2}" if style == "closed" else \
                f"M{x - 9} {y + 3} Q{x} {y - 9} {x + 9} {y + 3}"
            out += path(d, fill="none", stroke=INK, stroke_width=4.5, stroke_linecap="round")
            continue
        big = style == "wide"
        out += ellipse(x, y, (10.5 if big else 9.5) * k, (12.5 if big else 11.5) * k, fill="#ffffff", stroke=INK,
                       stroke_width=2.5)
        px, py = x + look[0] * 2.5, y + 1 + look[1] * 2.5
        out += circle(px, py, (7 if big else 6) * k, fill=INK) + circle(px - 2.2 * k, py - 2.6 * k, 2.3 * k,
                                                                       fill="#ffffff")
        if style == "sleepy":
            out += path(f"M{x - 11} {y} Q{x} {y - 16} {x + 11} {y} Z", fill=lid, stroke=INK, stroke_width=2.5,
                        stroke_linejoin="round")
        if style == "sad":
            out += path(f"M{x - 11} {y - 6} Q{x} {y - 14} {x + 11} {y - 6} Z", fill=lid, stroke=INK, stroke_width=2.5,
                        stroke_linejoin="round")
    return out


def brows(style):
    if style == "angry":
        return path("M34 54 L56 60 M94 54 L72 60", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round")
    if style == "determined":
        return path("M36 55 Q46 52 56 57 M72 57 Q82 52 92 55", fill="none", stroke=INK, stroke_width=4.5,
                    stroke_linecap="round")
    if style == "grumpy":
        return path("M34 58 L56 54 M94 58 L72 54", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round")
    return ""


def mouth(style):
    st = dict(fill="none", stroke=INK, stroke_width=4.5, stroke_linecap="round", stroke_linejoin="round")
    if style == "smile":
        return path("M52 88 Q64 98 76 88", **st)
    if style == "grin":
        return (path("M48 86 Q64 90 80 86 Q76 104 64 104 Q52 104 48 86 Z", fill="#7a1030", stroke=INK,
                     stroke_width=3.5, stroke_linejoin="round")
                + path("M56 99 Q64 94 72 99 Q68 103 64 103 Q60 103 56 99 Z", fill="#ff6f8a"))
    if style == "o":
        return ellipse(64, 93, 6, 7.5, fill="#7a1030", stroke=INK, stroke_width=3.5)
    if style == "smirk":
        return path("M52 92 Q66 98 78 86", **st)
    if style == "flat":
        return path("M54 93 L74 93", **st)
    if style == "small":
        return path("M57 90 Q64 95 71 90", **st)
    raise ValueError(style)


def cheeks():
    return ellipse(32, 86, 7, 4.5, fill="#ff6f9a", opacity=0.45) + ellipse(96, 86, 7, 4.5, fill="#ff6f9a", opacity=0.45)


FACES = {
    "blue": ("round", "", "smile", True, (0, 1)),
    "green": ("round", "", "grin", True, (0, 1)),
    "red": ("round", "determined", "smile", True, (0, 1)),
    "violet": ("round", "", "o", True, (1, 0)),
    "yellow": ("wide", "", "grin", True, (0, 1)),
    "random": ("round", "", "smirk", False, (-1, 0)),
    "stone": ("round", "grumpy", "flat", False, (0, 1)),
    "bomb": ("round", "angry", "flat", False, (0, 1)),
    "soap": ("round", "", "small", True, (0, 1)),
}
for _n in COLOURS:
    FACES[_n + "misty"] = ("sleepy", "", "small", False, (0, 1))


def face(name):
    e, b, m, ch, look = FACES[name]
    return document(SIZE, SIZE, (cheeks() if ch else "") + eyes(e, look) + brows(b) + mouth(m))


def blink_face():
    return document(SIZE, SIZE, cheeks() + eyes("closed") + mouth("smile"))


# --- boosts --------------------------------------------------------------------------------------

def colour_boost_body():
    body = "".join(path(wedge(64, 64, 60, -90 + i * 72, -18 + i * 72), fill=c) for i, c in enumerate(COLOURS.values()))
    defs = radial("o", [(0, "#ffffff", 0.75), (0.45, "#ffffff", 0.1), (1, "#000000", 0.25)], cx=0.4, cy=0.34, r=0.72)
    body += circle(64, 64, 60, fill="url(#o)", stroke=OUTLINE, stroke_width=3)
    body += path(rounded_star(64, 66, 26, 12), fill="#ffffff", stroke=OUTLINE, stroke_width=3)
    return defs, body + gloss()


def fire_boost_body():
    defs = radial("f", [(0, "#fff6b0"), (0.35, "#ffb020"), (0.75, "#ff5a00"), (1, "#c01800")], cx=0.45, cy=0.55, r=0.6)
    flames = ("M20 76 C10 48 28 30 34 10 C40 30 46 28 50 20 C56 34 62 4 70 0 C72 18 82 26 88 14 "
              "C94 30 104 30 106 20 C120 44 118 62 108 78 Z")
    body = path(flames, fill="#ff7a12", stroke="#a81400", stroke_width=3, stroke_linejoin="round")
    body += path("M34 74 C30 54 40 44 44 30 C50 44 56 40 60 28 C66 42 74 36 78 26 C84 42 96 44 94 74 Z",
                 fill="#ffd23a")
    body += circle(64, 76, 48, fill="url(#f)", stroke="#a81400", stroke_width=3)
    body += ellipse(48, 64, 12, 7, fill="#ffffff", opacity=0.8, transform="rotate(-40 48 64)")
    return defs, body


def boost_sprite(fn):
    defs, body = fn()
    return document(SIZE, SIZE, body, defs)


# --- level ---------------------------------------------------------------------------------------

def background():
    w, h = 720, 1280
    defs = linear("sky", [(0, "#6fc8ff"), (0.55, "#bfe6ff"), (1, "#ffe3f1")])
    defs += linear("hill", [(0, "#b9f0a8"), (1, "#79d38a")])
    defs += linear("hill2", [(0, "#d6f7c4"), (1, "#9fe3a2")])
    body = rect(0, 0, w, h, fill="url(#sky)")
    rnd = random.Random(2024)
    for _ in range(26):
        body += circle(rnd.uniform(0, w), rnd.uniform(0, h * 0.8), rnd.uniform(14, 60), fill="#ffffff",
                       opacity=round(rnd.uniform(0.08, 0.22), 2))
    for cx, cy, s in ((130, 170, 1.0), (560, 300, 0.8), (300, 520, 0.6)):
        puffs = [(0, 0, 60, 34), (-50, 12, 40, 26), (52, 10, 44, 28), (10, -22, 38, 30)]
        body += group("".join(ellipse(cx + x * s, cy + y * s, rx * s, ry * s) for x, y, rx, ry in puffs),
                      fill="#ffffff", opacity=0.55)
    body += hills(w, h, "url(#hill2)", "url(#hill)")
    return document(w, h, body, defs)


def hills(w, h, back, front, lift=0):
    """Two rolling hills along the bottom of a 1280 px tall screen, `lift` px lower."""
    y = lambda v: v + lift
    return (path(f"M0 {y(1080)} C160 {y(1010)} 300 {y(1060)} 420 {y(1030)} C540 {y(1000)} 640 {y(1020)} {w} {y(990)} "
                 f"L{w} {h} L0 {h} Z", fill=back)
            + path(f"M0 {y(1140)} C120 {y(1100)} 260 {y(1130)} 380 {y(1110)} C520 {y(1086)} 620 {y(1110)} {w} {y(1090)} "
                   f"L{w} {h} L0 {h} Z", fill=front))


def battery():
    w, h = 256, 192
    defs = linear("p", [(0, "#9b7bff"), (1, "#5b36d6")])
    defs += linear("gold", [(0, "#fff0a0"), (1, "#f0a800")])
    body = ellipse(128, 170, 112, 18, fill="#2a1850", opacity=0.25)
    body += path("M44 84 C44 84 48 150 60 162 C80 176 176 176 196 162 C208 150 212 84 212 84 Z",
                 fill="url(#p)", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    body += path("M62 110 C92 124 164 124 194 110", fill="none", stroke="#c9b8ff", stroke_width=5,
                 stroke_linecap="round", stroke_opacity=0.7)
    for x in (86, 128, 170):
        body += path(rounded_star(x, 142, 9, 4), fill="#ffe066")
    body += ellipse(128, 84, 88, 24, fill="url(#gold)", stroke=OUTLINE, stroke_width=4)
    body += ellipse(128, 82, 70, 15, fill="#3b2390")
    return document(w, h, body, defs)


def ring_backdrop(size, width):
    c = size / 2
    defs = radial("d", [(0, "#ffffff", 0.0), (0.7, "#ffffff", 0.25), (1, "#ffffff", 0.45)])
    body = circle(c, c, c - width, fill="url(#d)")
    body += circle(c, c, c - width, fill="none", stroke="#ffffff", stroke_width=width, stroke_opacity=0.9)
    body += circle(c, c, c - width * 2.6, fill="none", stroke="#ffffff", stroke_width=width * 0.5,
                   stroke_opacity=0.5, stroke_dasharray=f"{num(width * 1.5)} {num(width * 1.5)}")
    return document(size, size, body, defs)


def glow(size, colour="#ffffff"):
    defs = radial("g", [(0, colour, 0.9), (0.45, colour, 0.45), (1, colour, 0)])
    return document(size, size, circle(size / 2, size / 2, size / 2, fill="url(#g)"), defs)


def line_dot():
    return document(32, 32, circle(16, 16, 14, fill="#ffffff", opacity=0.3) + circle(16, 16, 9.5, fill="#ffffff"))


def line_stroke():
    defs = linear("s", [(0, "#ffffff", 0), (0.3, "#ffffff", 1), (0.7, "#ffffff", 1), (1, "#ffffff", 0)], x2=1, y2=0)
    return document(16, 128, rect(0, 0, 16, 128, fill="url(#s)"), defs)


def target_marker():
    body = circle(64, 64, 54, fill="none", stroke="#ffffff", stroke_width=7, stroke_dasharray="17 11.3")
    body += circle(64, 64, 38, fill="#ffffff", opacity=0.25)
    for a in (0, 90, 180, 270):
        r = math.radians(a)
        x0, y0, x1, y1 = 64 + 20 * math.cos(r), 64 + 20 * math.sin(r), 64 + 32 * math.cos(r), 64 + 32 * math.sin(r)
        body += path(f"M{num(x0)} {num(y0)} L{num(x1)} {num(y1)}", stroke="#ffffff", stroke_width=6,
                     stroke_linecap="round")
    return document(SIZE, SIZE, body)


def area_marker():
    return document(SIZE, SIZE, circle(64, 64, 56, fill="#ffffff", opacity=0.4, stroke="#ffffff", stroke_width=5))


def ghost():
    body = circle(64, 64, 58, fill="#ffffff", opacity=0.3)
    body += circle(64, 64, 58, fill="none", stroke="#ffffff", stroke_width=5, stroke_dasharray="14 9")
    return document(SIZE, SIZE, body)


def top_border():
    w, h = 720, 64
    defs = linear("t", [(0, "#ff8fc4"), (1, "#e0508f")])
    body = rect(0, 0, w, 40, fill="url(#t)")
    for x in range(-40, w + 40, 40):
        body += path(poly([(x, 0), (x + 18, 0), (x + 38, 40), (x + 20, 40)]), fill="#ffffff", opacity=0.35)
    body += "".join(circle(x, 40, 12, fill="#e0508f") for x in range(12, w, 24))
    body += rect(0, 0, w, 8, fill="#ffffff", opacity=0.5)
    return document(w, h, body, defs)


def change_icon():
    body = circle(48, 48, 44, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    st = dict(fill="none", stroke="#7a4cf0", stroke_width=7, stroke_linecap="round")
    body += path(arc_ring(48, 48, 26, 200, 340), **st) + path(arc_ring(48, 48, 26, 20, 160), **st)
    body += path(poly([(76, 36), (78, 54), (62, 46)]), fill="#7a4cf0", stroke="#7a4cf0", stroke_width=3,
                 stroke_linejoin="round")
    body += path(poly([(20, 60), (18, 42), (34, 50)]), fill="#7a4cf0", stroke="#7a4cf0", stroke_width=3,
                 stroke_linejoin="round")
    return document(96, 96, body)


def gold_star(size, glow_=True):
    c = size / 2
    defs = linear("g", [(0, "#fff3a0"), (0.5, "#ffcf1f"), (1, "#f29200")])
    defs += radial("h", [(0, "#fff6b0", 0.8), (1, "#fff6b0", 0)])
    body = circle(c, c, c, fill="url(#h)") if glow_ else ""
    body += path(rounded_star(c, c + size * 0.03, size * 0.42, size * 0.2), fill="url(#g)", stroke="#b86a00",
                 stroke_width=size * 0.035, stroke_linejoin="round")
    body += path(rounded_star(c - size * 0.04, c - size * 0.04, size * 0.16, size * 0.07), fill="#ffffff", opacity=0.6)
    return document(size, size, body, defs)


# --- pots ----------------------------------------------------------------------------------------

def pot(colour):
    w, h = 180, 150
    defs = linear("b", [(0, lighten(colour, 0.3)), (1, darken(colour, 0.25))])
    body = ellipse(90, 140, 78, 9, fill="#2a1850", opacity=0.25)
    body += path("M18 36 C14 90 36 138 90 138 C144 138 166 90 162 36 Z", fill="url(#b)", stroke=OUTLINE,
                 stroke_width=4, stroke_linejoin="round")
    body += path("M34 56 C34 92 48 114 70 124", fill="none", stroke="#ffffff", stroke_width=7,
                 stroke_linecap="round", stroke_opacity=0.45)
    body += ellipse(90, 88, 40, 24, fill="#ffffff", opacity=0.85)
    body += rect(8, 20, 164, 26, rx=13, fill=lighten(colour, 0.15), stroke=OUTLINE, stroke_width=4)
    body += rect(18, 25, 144, 6, rx=3, fill="#ffffff", opacity=0.5)
    return document(w, h, body, defs)


def splash(colour):
    rnd = random.Random(colour)
    edge = darken(colour, 0.3)
    body = ""
    for i in range(9):  # flying drops on a fan above the pot
        a = math.radians(-165 + i * 18.75 + rnd.uniform(-4, 4))
        d = rnd.uniform(40, 56)
        body += circle(64 + d * math.cos(a), 108 + d * math.sin(a) * 1.4, rnd.uniform(4, 7.5), fill=colour,
                       stroke=edge, stroke_width=2)
    tips = [(38, 80), (51, 68), (64, 62), (77, 68), (90, 80)]
    d = "M28 110"
    for x, y in tips:
        d += f" Q{num(x - 6)} {num(y + 18)} {num(x)} {num(y)} Q{num(x + 6)} {num(y + 18)} {num(x + 6.5)} {num(y + 22)}"
    d += " L100 110 Z"
    body += path(d, fill=colour, stroke=edge, stroke_width=2.5, stroke_linejoin="round")
    body += "".join(circle(x, y - 7, 4.5, fill=colour, stroke=edge, stroke_width=2) for x, y in tips)
    body += ellipse(64, 110, 40, 10, fill=lighten(colour, 0.35), stroke=edge, stroke_width=2.5)
    body += path("M44 96 Q50 84 56 80", fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round",
                 stroke_opacity=0.7)
    return document(SIZE, SIZE, body)


# --- creatures -----------------------------------------------------------------------------------

def bee(stage):
    body_c, stripe, wing = ("#ffd21f", "#3a2a1a", "#dff4ff") if stage == 0 else ("#ff8a1f", "#6a1ab0", "#ffe2fb")
    defs = radial("w", [(0, "#ffffff", 0.95), (1, wing, 0.75)])
    out = ellipse(46, 30, 22, 28, fill="url(#w)", stroke="#5a6a8a", stroke_width=2.5, transform="rotate(-25 46 30)")
    out += ellipse(74, 28, 20, 26, fill="url(#w)", stroke="#5a6a8a", stroke_width=2.5, transform="rotate(20 74 28)")
    out += path("M108 72 L124 76 L108 82 Z", fill=stripe)
    out += ellipse(70, 74, 40, 30, fill=body_c, stroke=OUTLINE, stroke_width=3.5)
    for x in (66, 86):
        out += path(f"M{x} 46 C{x + 8} 60 {x + 8} 88 {x} 102", fill="none", stroke=stripe, stroke_width=9)
    out += circle(34, 70, 22, fill=body_c, stroke=OUTLINE, stroke_width=3.5)
    out += path("M26 50 C20 34 14 30 8 30 M38 49 C40 32 44 26 50 24", fill="none", stroke=OUTLINE, stroke_width=3,
                stroke_linecap="round")
    out += circle(8, 30, 4.5, fill=stripe) + circle(50, 24, 4.5, fill=stripe)
    out += ellipse(28, 68, 5, 6.5, fill=INK) + circle(26.5, 66, 1.8, fill="#ffffff")
    out += ellipse(42, 68, 5, 6.5, fill=INK) + circle(40.5, 66, 1.8, fill="#ffffff")
    out += path("M28 80 Q35 86 42 80", fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
    out += ellipse(22, 78, 4, 2.5, fill="#ff6f9a", opacity=0.6)
    if stage == 1:
        out += path(rounded_star(34, 40, 11, 5), fill="#fff36a", stroke="#b86a00", stroke_width=2)
    return document(128, 112, out, defs)


def butterfly(frame):
    sx = 1.0 if frame == 0 else 0.55
    defs = linear("u", [(0, "#ff7ad0"), (1, "#a64df6")])
    defs += linear("l", [(0, "#ffb0e4"), (1, "#ff7ab0")])
    wings = ""
    for side in (-1, 1):
        t = f"translate(64 0) scale({num(side * sx)} 1)"
        w = path("M0 52 C10 10 56 0 58 24 C60 44 34 56 0 58 Z", fill="url(#u)", stroke=OUTLINE, stroke_width=3,
                 stroke_linejoin="round")
        w += path("M0 60 C24 60 50 70 44 92 C38 108 12 100 0 72 Z", fill="url(#l)", stroke=OUTLINE,
                  stroke_width=3, stroke_linejoin="round")
        w += circle(34, 28, 7, fill="#ffffff", opacity=0.8) + circle(26, 84, 5, fill="#ffffff", opacity=0.8)
        wings += group(w, transform=t)
    body = wings + ellipse(64, 62, 6, 30, fill="#4a2a6a", stroke=OUTLINE, stroke_width=2)
    body += path("M62 34 C58 20 52 14 46 12 M66 34 C70 20 76 14 82 12", fill="none", stroke=OUTLINE, stroke_width=2.5,
                 stroke_linecap="round")
    return document(128, 112, body, defs)


# --- HUD -----------------------------------------------------------------------------------------

def top_panel():
    w, h = 720, 150
    defs = linear("p", [(0, "#7d5cff"), (1, "#5132d0")])
    body = path(f"M0 0 L{w} 0 L{w} 110 C{w} 134 {w - 24} 146 {w - 48} 146 L48 146 C24 146 0 134 0 110 Z",
                fill="url(#p)", stroke=OUTLINE, stroke_width=4)
    body += rect(16, 10, w - 32, 10, rx=5, fill="#ffffff", opacity=0.3)
    return document(w, h, body, defs)


def hud_bar():
    """The level HUD's strip along the top of the screen; the awning hangs below it."""
    w, h = 720, 76
    defs = linear("p", [(0, "#7d5cff"), (1, "#5132d0")])
    body = path(f"M0 0 L{w} 0 L{w} {h - 14} C{w} {h - 4} {w - 10} {h - 2} {w - 20} {h - 2} L20 {h - 2} "
                f"C10 {h - 2} 0 {h - 4} 0 {h - 14} Z", fill="url(#p)", stroke=OUTLINE, stroke_width=3)
    body += rect(12, 3, w - 24, 4, rx=2, fill="#ffffff", opacity=0.3)
    return document(w, h, body, defs)


# The HUD's plates, by block: moves, target, score with its bar, level with lives and gems.
HUD_PLATES = {"moves": (116, 64), "target": (128, 64), "score": (262, 64), "info": (184, 64)}


def hud_plate(w, h):
    body = rect(1.5, 1.5, w - 3, h - 3, rx=14, fill="#2a1466", opacity=0.55, stroke="#ffffff", stroke_width=1.5,
                stroke_opacity=0.25)
    return document(w, h, body)


def moves_frame():
    defs = linear("m", [(0, "#ffb347"), (1, "#ff6a3d")])
    body = circle(75, 75, 70, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    body += circle(75, 75, 58, fill="url(#m)")
    body += ellipse(56, 48, 22, 12, fill="#ffffff", opacity=0.45, transform="rotate(-30 56 48)")
    return document(150, 150, body, defs)


def bar(fill_ref, w=420, h=44, defs=""):
    body = rect(2, 2, w - 4, h - 4, rx=(h - 4) / 2, fill=fill_ref, stroke=OUTLINE, stroke_width=4)
    return body


def score_bar_bg():
    return document(420, 44, bar("#3a2a7a") + rect(14, 8, 392, 6, rx=3, fill="#ffffff", opacity=0.15))


def score_bar_fill():
    defs = linear("f", [(0, "#fff08a"), (0.5, "#ffc21f"), (1, "#ff9a00")])
    body = rect(4, 4, 412, 36, rx=18, fill="url(#f)")
    body += rect(16, 9, 388, 7, rx=3.5, fill="#ffffff", opacity=0.6)
    return document(420, 44, body, defs)


def star_marker(on):
    if on:
        return gold_star(64, glow_=False)
    body = path(rounded_star(32, 34, 27, 13), fill="#8c86a8", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    body += path(rounded_star(30, 32, 11, 5), fill="#ffffff", opacity=0.25)
    return document(64, 64, body)


_embeds = [0]


def embed(doc, x, y, scale):
    """The body of a generated document placed inside another at (x, y) with a scale; its gradient
    ids get a fresh prefix so that several embedded copies do not share them."""
    _embeds[0] += 1
    p = f"e{_embeds[0]}"
    inner = doc[doc.index(">") + 1:doc.rindex("</svg>")].replace("<defs>", "").replace("</defs>", "")
    inner = re.sub(r'id="([^"]+)"', rf'id="{p}\1"', inner)
    inner = re.sub(r'url\(#([^)]+)\)', rf'url(#{p}\1)', inner)
    return group(inner, transform=f"translate({num(x)} {num(y)}) scale({num(scale)})")


def icon_doc(size, inner_doc, pad=0):
    s = (size - 2 * pad) / SIZE
    return document(size, size, embed(inner_doc, pad, pad, s))


def target_cleanall(size=96):
    body = ""
    for (x, y), name in zip(((34, 62), (62, 62), (48, 38)), ("blue", "red", "yellow")):
        body += embed(colour_ball(name), x - 16, y - 16, 32 / SIZE)
    if size != 96:
        body = group(body, transform=f"scale({num(size / 96)})")
    return document(size, size, body)


def boost_button():
    defs = linear("b", [(0, "#8fe0ff"), (1, "#2f9cf0")])
    body = circle(80, 84, 72, fill="#2a1850", opacity=0.3)
    body += circle(80, 78, 72, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    body += circle(80, 78, 62, fill="url(#b)")
    body += ellipse(60, 50, 26, 13, fill="#ffffff", opacity=0.45, transform="rotate(-30 60 50)")
    return document(160, 160, body, defs)


def five_moves_icon():
    defs = glyph_gradient("g", "#c6ff8a", "#23b43a")
    body = lettering("+5", 10, 24, 0.8, "url(#g)", weight=16, gap=4)
    return document(SIZE, SIZE, body, defs)


def lock_icon():
    defs = linear("l", [(0, "#ffe27a"), (1, "#e09a00")])
    body = path("M20 30 L20 22 C20 6 44 6 44 22 L44 30", fill="none", stroke="#8c93a8", stroke_width=7,
                stroke_linecap="round")
    body += rect(10, 28, 44, 32, rx=8, fill="url(#l)", stroke=OUTLINE, stroke_width=3.5)
    body += circle(32, 42, 5, fill=OUTLINE) + rect(30, 42, 4, 10, rx=2, fill=OUTLINE)
    return document(64, 64, body, defs)


def badge():
    body = circle(28, 28, 25, fill="#ff3b4e", stroke="#ffffff", stroke_width=4)
    body += ellipse(21, 17, 9, 5, fill="#ffffff", opacity=0.45, transform="rotate(-30 21 17)")
    return document(56, 56, body)


def add_badge():
    body = circle(28, 28, 25, fill="#35c94a", stroke="#ffffff", stroke_width=4)
    body += path("M28 15 L28 41 M15 28 L41 28", stroke="#ffffff", stroke_width=7, stroke_linecap="round")
    return document(56, 56, body)


def cancel_badge():
    body = circle(36, 36, 32, fill="#ff3b4e", stroke="#ffffff", stroke_width=5)
    body += path("M24 24 L48 48 M48 24 L24 48", stroke="#ffffff", stroke_width=8, stroke_linecap="round")
    return document(72, 72, body)


def life_icon():
    defs = radial("h", [(0, "#ff9aa8"), (0.6, "#ff3b4e"), (1, "#c4102a")], cx=0.38, cy=0.3, r=0.8)
    body = path(heart(32, 33, 27), fill="url(#h)", stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    body += ellipse(20, 22, 7, 4.5, fill="#ffffff", opacity=0.7, transform="rotate(-35 20 22)")
    return document(64, 64, body, defs)


def gem_icon():
    top, mid = [(14, 24), (24, 10), (40, 10), (50, 24)], (32, 58)
    body = path(poly(top + [mid]), fill="#2fd3ff", stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    body += path(poly([(14, 24), (50, 24), mid]), fill="#12a6e0")
    body += path(poly([(24, 10), (32, 24), (40, 10)]), fill="#9af0ff")
    body += path(poly([(14, 24), (32, 24), mid]), fill="#5fe0ff")
    body += path(poly(top + [mid]), fill="none", stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    return document(64, 64, body)


def boost_mask_panel():
    w, h = 440, 120
    body = rect(4, 4, w - 8, h - 8, rx=28, fill="#2a1850", opacity=0.78, stroke="#ffffff", stroke_width=4)
    return document(w, h, body)


def banner(colour, icon_doc_):
    w, h = 560, 170
    defs = linear("r", [(0, lighten(colour, 0.25)), (1, darken(colour, 0.15))])
    tails = (path("M40 60 L0 70 L24 100 L0 130 L60 130 Z", fill=darken(colour, 0.3), stroke=OUTLINE, stroke_width=4,
                  stroke_linejoin="round")
             + path(f"M{w - 40} 60 L{w} 70 L{w - 24} 100 L{w} 130 L{w - 60} 130 Z", fill=darken(colour, 0.3),
                    stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    body = tails + path(f"M40 40 C180 20 380 20 {w - 40} 40 L{w - 40} 120 C380 100 180 100 40 120 Z",
                        fill="url(#r)", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    body += path(f"M56 52 C190 34 370 34 {w - 56} 52", fill="none", stroke="#ffffff", stroke_width=6,
                 stroke_linecap="round", stroke_opacity=0.45)
    body += circle(w / 2, 80, 62, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    body += embed(icon_doc_, w / 2 - 48, 32, 96 / int(icon_doc_.split('width="')[1].split('"')[0]))
    return document(w, h, body, defs)


# --- fonts, words --------------------------------------------------------------------------------

FONT_COLOURS = {
    "MyFont": ("#ffffff", "#2a1850"),
    "Blue": (lighten(COLOURS["blue"], 0.25), darken(COLOURS["blue"], 0.6)),
    "Green": (lighten(COLOURS["green"], 0.25), darken(COLOURS["green"], 0.6)),
    "Red": (lighten(COLOURS["red"], 0.2), darken(COLOURS["red"], 0.6)),
    "Violet": (lighten(COLOURS["violet"], 0.25), darken(COLOURS["violet"], 0.6)),
    "Yellow": (lighten(COLOURS["yellow"], 0.2), darken("#ff9000", 0.55)),
}
FONT_GLYPHS = {str(d): str(d) for d in range(10)}
FONT_GLYPHS.update({"plus": "+", "x": "x"})


def glyph(ch, fill, outline):
    weight, pad = 18, 16
    w = text_width(ch) + 2 * pad
    return document(w, 132, lettering(ch, pad, pad, 1.0, fill, outline=outline, weight=weight))


WORDS = {
    "word_combo": ("COMBO", ("#fff7a0", "#ff9a1f")),
    "Awsome": ("AWESOME!", ("#fff27a", "#ff8a00")),
    "Fantastic": ("FANTASTIC!", ("#ffb0f0", "#b04df6")),
    "WellDone": ("WELL DONE!", ("#c6ff8a", "#1fb8c8")),
    "Perfect_0": ("GREAT!", ("#a8f0ff", "#2f86ff")),
    "Perfect_1": ("PERFECT!", ("#ffd0a0", "#ff4a6a")),
}


def word(text, colours):
    scale, weight, pad = 0.8, 18, 18
    w = round(text_width(text) * scale + 2 * pad)
    defs = glyph_gradient("w", colours[0], colours[1])
    return document(w, round(100 * scale + 2 * pad), lettering(text, pad, pad, scale, "url(#w)", weight=weight), defs)


# --- effects -------------------------------------------------------------------------------------

def pop_burst(colour):
    rnd = random.Random(colour + "pop")
    body = circle(64, 64, 40, fill="none", stroke=lighten(colour, 0.4), stroke_width=6, stroke_opacity=0.8)
    for i in range(8):
        a = math.radians(i * 45 + rnd.uniform(-6, 6))
        d = rnd.uniform(46, 54)
        x, y = 64 + d * math.cos(a), 64 + d * math.sin(a)
        body += circle(x, y, rnd.uniform(5, 8), fill=colour, stroke=darken(colour, 0.3), stroke_width=2)
    defs = radial("c", [(0, "#ffffff"), (0.5, lighten(colour, 0.5), 0.8), (1, colour, 0)])
    body = circle(64, 64, 34, fill="url(#c)") + body
    body += path(rounded_star(64, 64, 24, 10, n=8), fill="#ffffff", opacity=0.9)
    return document(SIZE, SIZE, body, defs)


def sparkle():
    body = path(rounded_star(32, 32, 30, 7, n=4), fill="#fffbe0", stroke="#ffd21f", stroke_width=2)
    body += circle(32, 32, 6, fill="#ffffff")
    return document(64, 64, body)


def combo_burst():
    defs = radial("c", [(0, "#fff6b0", 0.95), (0.5, "#ffc21f", 0.5), (1, "#ff8a00", 0)])
    body = ""
    for i in range(12):
        a0 = i * 30 - 6
        body += path(wedge(128, 128, 126, a0, a0 + 12), fill="#fff1a0", opacity=0.55)
    body += circle(128, 128, 90, fill="url(#c)")
    return document(256, 256, body, defs)


def boom():
    defs = radial("b", [(0, "#ffffff"), (0.35, "#fff27a"), (0.7, "#ff9a1f"), (1, "#ff4a1f")])
    rnd = random.Random(15)
    body = "".join(circle(128 + rnd.uniform(-70, 70), 128 + rnd.uniform(-70, 70), rnd.uniform(22, 36), fill="#6a6f80",
                          opacity=0.35) for _ in range(8))
    body += path(poly(star_points(128, 128, 122, 70, n=12)), fill="url(#b)", stroke="#d83a00", stroke_width=5,
                 stroke_linejoin="round")
    body += path(poly(star_points(128, 128, 70, 42, n=9, rot=-70)), fill="#ffffff", opacity=0.7)
    return document(256, 256, body, defs)


def lightning_strike():
    w, h = 768, 128
    rnd = random.Random(14)
    pts, x = [(0, 64)], 0
    while x < w:
        x = min(w, x + rnd.uniform(30, 60))
        pts.append((x, 64 + rnd.uniform(-34, 34)))
    d = poly(pts, closed=False)
    body = path(d, fill="none", stroke="#7fd8ff", stroke_width=26, stroke_opacity=0.35, stroke_linejoin="round",
                stroke_linecap="round")
    body += path(d, fill="none", stroke="#ffe23a", stroke_width=12, stroke_linejoin="round", stroke_linecap="round")
    body += path(d, fill="none", stroke="#ffffff", stroke_width=4, stroke_linejoin="round", stroke_linecap="round")
    return document(w, h, body)


def mist_cloud():
    puffs = [(64, 70, 46, 30), (36, 62, 26, 22), (92, 60, 28, 24), (62, 42, 30, 24)]
    body = group("".join(ellipse(x, y, rx, ry) for x, y, rx, ry in puffs), fill="#ffffff", opacity=0.85)
    body += path("M30 76 C50 64 76 92 100 72", fill="none", stroke="#d8e4f0", stroke_width=5, stroke_linecap="round")
    return document(SIZE, SIZE, body)


def fire_particle():
    defs = radial("f", [(0, "#fff6b0"), (0.5, "#ffa01f"), (1, "#ff3a00", 0)])
    return document(64, 64, path(drop(32, 34, 26), fill="url(#f)"), defs)


def rainbow_ring():
    body = ""
    cols = list(COLOURS.values())
    for i, c in enumerate(cols):
        body += path(arc_ring(128, 128, 104, -90 + i * 72, -18 + i * 72), fill="none", stroke=c, stroke_width=22)
    body += circle(128, 128, 104, fill="none", stroke="#ffffff", stroke_width=6, stroke_opacity=0.6)
    return document(256, 256, body)


def centre_glow():
    defs = radial("g", [(0, "#fff6b0", 0.9), (1, "#ffd21f", 0)])
    body = "".join(path(wedge(96, 96, 94, i * 45 - 7, i * 45 + 7), fill="#fff1a0", opacity=0.5) for i in range(8))
    body += circle(96, 96, 70, fill="url(#g)")
    return document(192, 192, body, defs)

# --- special-bubble overlays (skeleton looks, drawn over the bubble at its size) ----------------

def bomb_fuse():
    """The bomb's idle overlay: the lit fuse spitting sparks, on the bubble's 128 canvas."""
    rnd = random.Random(15)
    defs = radial("g", [(0, "#fff6b0", 0.95), (0.4, "#ffb020", 0.6), (1, "#ff5a00", 0)])
    body = circle(96, 10, 22, fill="url(#g)")
    for i in range(7):
        a = math.radians(-160 + i * 30 + rnd.uniform(-8, 8))
        d0, d1 = 12, rnd.uniform(22, 30)
        body += path(f"M{num(96 + d0 * math.cos(a))} {num(10 + d0 * math.sin(a))} "
                     f"L{num(96 + d1 * math.cos(a))} {num(10 + d1 * math.sin(a))}", stroke="#ffe23a",
                     stroke_width=3, stroke_linecap="round")
    body += path(rounded_star(96, 10, 13, 5, n=6, rot=-75), fill="#ffffff", stroke="#ffb020", stroke_width=2)
    return document(SIZE, SIZE, body, defs)


def bolt_path(rnd, x0, y0, x1, y1, steps, jitter):
    pts = [(x0, y0)]
    for i in range(1, steps):
        t = i / steps
        nx, ny = -(y1 - y0), x1 - x0
        ln = math.hypot(nx, ny) or 1
        j = rnd.uniform(-jitter, jitter)
        pts.append((x0 + (x1 - x0) * t + nx / ln * j, y0 + (y1 - y0) * t + ny / ln * j))
    pts.append((x1, y1))
    return poly(pts, closed=False)


def electric(d, width):
    st = dict(fill="none", stroke_linejoin="round", stroke_linecap="round")
    return (path(d, stroke="#7fd8ff", stroke_width=width * 2.4, stroke_opacity=0.4, **st)
            + path(d, stroke="#fff27a", stroke_width=width, **st)
            + path(d, stroke="#ffffff", stroke_width=max(1.5, width * 0.35), **st))


def lightning_aura():
    """The lightning bubble's idle overlay: small arcs crackling round its rim."""
    rnd = random.Random(141)
    body = ""
    for a0 in (-150, -40, 60, 150):
        a1 = a0 + rnd.uniform(38, 55)
        pts = []
        for k in range(6):
            a = math.radians(a0 + (a1 - a0) * k / 5)
            r = 58 + rnd.uniform(-6, 6)
            pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        body += electric(poly(pts, closed=False), 3.5)
    for _ in range(5):
        a = math.radians(rnd.uniform(0, 360))
        body += circle(64 + 62 * math.cos(a), 64 + 62 * math.sin(a), 3, fill="#ffffff")
    return document(SIZE, SIZE, body)


def lightning_charge():
    """The flash of a lightning bubble charging its strike."""
    rnd = random.Random(142)
    defs = radial("g", [(0, "#ffffff", 1), (0.3, "#fff6b0", 0.85), (0.65, "#7fd8ff", 0.35), (1, "#7fd8ff", 0)])
    body = circle(96, 96, 94, fill="url(#g)")
    for i in range(8):
        a = math.radians(i * 45 + rnd.uniform(-10, 10))
        body += electric(bolt_path(rnd, 96 + 30 * math.cos(a), 96 + 30 * math.sin(a), 96 + 88 * math.cos(a),
                                   96 + 88 * math.sin(a), 4, 9), 4)
    body += circle(96, 96, 26, fill="#ffffff")
    return document(192, 192, body, defs)


def mist_burst(colour):
    """A misty bubble's fog blowing away, faintly tinted with the colour it hid."""
    rnd = random.Random("mist" + colour)
    tint = mix("#ffffff", colour, 0.28)
    edge = mix("#c8d4e4", colour, 0.35)
    body = circle(64, 64, 34, fill="none", stroke=lighten(colour, 0.35), stroke_width=5, stroke_opacity=0.6)
    for i in range(8):
        a = math.radians(i * 45 + 20 + rnd.uniform(-8, 8))
        d = rnd.uniform(38, 46)
        x, y = 64 + d * math.cos(a), 64 + d * math.sin(a)
        rx = rnd.uniform(12, 17)
        body += ellipse(x, y, rx, rx * 0.72, fill=tint, stroke=edge, stroke_width=2, opacity=0.9,
                        transform=f"rotate({num(math.degrees(a))} {num(x)} {num(y)})")
    for _ in range(6):
        a = math.radians(rnd.uniform(0, 360))
        d = rnd.uniform(20, 30)
        body += circle(64 + d * math.cos(a), 64 + d * math.sin(a), rnd.uniform(3, 5), fill="#ffffff", opacity=0.8)
    return document(SIZE, SIZE, body)


# --- the launcher character (one picture per animation of its armature) --------------------------

SKIN, SKIN_EDGE, ROBE = "#ffd9b8", "#c98a60", ("#9b7bff", "#5b36d6")
PEOPLE_W, PEOPLE_H = 200, 260
SHOULDERS = ((70, 182), (130, 182))
ARM = 44
# state: (left arm angle, right arm angle, eyes, brows, mouth, look, extras, sink)
# arm angles in degrees below the horizontal, pointing away from the body (negative: raised)
PEOPLE = {
    "Respiratory": (62, 62, "round", "", "smile", (0, 1), (), 0),
    "Boot": (60, -55, "round", "", "grin", (0, 0), ("wave",), 0),
    "Look1_1": (55, -35, "round", "", "o", (1, -1), (), 0),
    "Look1_2": (55, -35, "round", "determined", "small", (1, -1), (), 0),
    "Look1_3": (-15, -25, "round", "determined", "grin", (1, -1), (), 0),
    "Look2": (40, -58, "wide", "", "o", (0, -1), ("whoosh",), 0),
    "Like": (-55, -55, "happy", "", "grin", (0, 0), ("hearts",), 0),
    "Se": (-8, -8, "wide", "", "o", (0, 0), ("sparks",), 0),
    "Reward": (-25, -38, "happy", "", "grin", (0, 0), ("star",), 0),
    "Sad": (80, 80, "sad", "", "frown", (0, 1), ("tear",), 6),
}


def arm_end(side, angle):
    sx, sy = SHOULDERS[side]
    a = math.radians(angle)
    dx = -math.cos(a) if side == 0 else math.cos(a)
    return sx + ARM * dx, sy + ARM * math.sin(a)


def people_eyes(style, look, y):
    out = eyes(style, look, xs=(80, 120), y=y, k=0.9, lid=SKIN)
    if style == "sad":
        out += path(f"M66 {y - 12} L88 {y - 18} M134 {y - 12} L112 {y - 18}", fill="none", stroke=INK,
                    stroke_width=4, stroke_linecap="round")
    return out


def people_mouth(style, y):
    st = dict(fill="none", stroke=INK, stroke_width=4.5, stroke_linecap="round", stroke_linejoin="round")
    if style == "smile":
        return path(f"M88 {y} Q100 {y + 10} 112 {y}", **st)
    if style == "small":
        return path(f"M93 {y + 2} Q100 {y + 7} 107 {y + 2}", **st)
    if style == "frown":
        return path(f"M88 {y + 8} Q100 {y - 2} 112 {y + 8}", **st)
    if style == "o":
        return ellipse(100, y + 4, 6, 7.5, fill="#7a1030", stroke=INK, stroke_width=3.5)
    if style == "grin":
        return (path(f"M84 {y - 2} Q100 {y + 2} 116 {y - 2} Q112 {y + 16} 100 {y + 16} Q88 {y + 16} 84 {y - 2} Z",
                     fill="#7a1030", stroke=INK, stroke_width=3.5, stroke_linejoin="round")
                + path(f"M92 {y + 11} Q100 {y + 6} 108 {y + 11} Q104 {y + 15} 100 {y + 15} Q96 {y + 15} 92 {y + 11} Z",
                       fill="#ff6f8a"))
    raise ValueError(style)


def people(state):
    left, right, eye, brow, mouth_, look, extras, sink = PEOPLE[state]
    defs = linear("r", [(0, ROBE[0]), (1, ROBE[1])])
    defs += linear("h", [(0, "#b59cff"), (1, "#6a44e0")])
    body = ellipse(100, 250, 62, 8, fill="#2a1850", opacity=0.25)
    body += ellipse(78, 242, 17, 10, fill="#3b2390", stroke=OUTLINE, stroke_width=3.5)
    body += ellipse(122, 242, 17, 10, fill="#3b2390", stroke=OUTLINE, stroke_width=3.5)
    robe = "M100 160 C70 160 56 200 54 236 C70 244 130 244 146 236 C144 200 130 160 100 160 Z"
    arms = ""
    for side, ang in ((0, left), (1, right)):
        sx, sy = SHOULDERS[side]
        hx, hy = arm_end(side, ang)
        arms += path(f"M{sx} {sy} L{num(hx)} {num(hy)}", stroke=OUTLINE, stroke_width=19, stroke_linecap="round")
        arms += path(f"M{sx} {sy} L{num(hx)} {num(hy)}", stroke=ROBE[1], stroke_width=12, stroke_linecap="round")
        arms += circle(hx, hy, 9.5, fill=SKIN, stroke=OUTLINE, stroke_width=3)
    body += path(robe, fill="url(#r)", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    body += path("M100 176 L100 236", stroke="#3b2390", stroke_width=3, stroke_opacity=0.6)
    for y in (192, 212):
        body += circle(100, y, 5, fill="#ffd23a", stroke="#b86a00", stroke_width=2)
    body += path("M70 176 C84 186 116 186 130 176", fill="none", stroke="#ffd23a", stroke_width=5,
                 stroke_linecap="round")
    body += arms
    hy = 124 + sink
    head = circle(100, hy, 48, fill=SKIN, stroke=OUTLINE, stroke_width=4)
    head += path(f"M64 {hy - 24} C70 {hy - 40} 84 {hy - 44} 92 {hy - 40} C96 {hy - 50} 112 {hy - 50} 118 {hy - 40} "
                 f"C128 {hy - 44} 138 {hy - 36} 138 {hy - 22} C124 {hy - 30} 84 {hy - 32} 64 {hy - 24} Z",
                 fill="#ff8a3d", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    # the pointed hat with its star
    head += path(f"M50 {hy - 26} C70 {hy - 40} 130 {hy - 40} 150 {hy - 26} C140 {hy - 56} 132 {hy - 84} 150 {hy - 108} "
                 f"C110 {hy - 100} 80 {hy - 70} 50 {hy - 26} Z", fill="url(#h)", stroke=OUTLINE, stroke_width=4,
                 stroke_linejoin="round")
    head += path(f"M52 {hy - 27} C72 {hy - 40} 128 {hy - 40} 148 {hy - 27}", fill="none", stroke="#ffd23a",
                 stroke_width=7, stroke_linecap="round")
    head += path(rounded_star(108, hy - 58, 10, 4.5), fill="#ffe066", stroke="#b86a00", stroke_width=2)
    head += circle(150, hy - 108, 7, fill="#ffe066", stroke="#b86a00", stroke_width=2)
    head += ellipse(72, hy + 18, 8, 5, fill="#ff6f9a", opacity=0.45) + ellipse(128, hy + 18, 8, 5, fill="#ff6f9a",
                                                                           opacity=0.45)
    head += people_eyes(eye, look, hy + 2)
    if brow == "determined":
        head += path(f"M70 {hy - 14} Q80 {hy - 18} 90 {hy - 12} M110 {hy - 12} Q120 {hy - 18} 130 {hy - 14}",
                     fill="none", stroke=INK, stroke_width=4, stroke_linecap="round")
    head += people_mouth(mouth_, hy + 22)
    body += head
    hx, hy2 = arm_end(1, right)
    if "star" in extras:
        body += circle(hx + 4, hy2 - 20, 26, fill="#fff6b0", opacity=0.35)
        body += path(rounded_star(hx + 4, hy2 - 20, 20, 9), fill="#ffd23a", stroke="#b86a00", stroke_width=3,
                     stroke_linejoin="round")
    if "wave" in extras:
        for r in (16, 24):
            body += path(arc_ring(hx, hy2, r, -70, -10), fill="none", stroke="#ffffff", stroke_width=4,
                         stroke_linecap="round", stroke_opacity=0.85)
    if "whoosh" in extras:
        body += path(f"M{num(hx - 14)} {num(hy2 - 10)} L{num(hx - 4)} {num(hy2 - 34)} M{num(hx + 6)} {num(hy2 - 8)} "
                     f"L{num(hx + 16)} {num(hy2 - 30)}", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
                     stroke_opacity=0.85)
    if "hearts" in extras:
        for x, y, sz in ((30, 70, 11), (172, 60, 13), (160, 104, 8)):
            body += path(heart(x, y, sz), fill="#ff5a7a", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")
    if "sparks" in extras:
        for x, y, sz in ((24, 120, 12), (178, 112, 14), (36, 60, 9), (168, 52, 9)):
            body += path(rounded_star(x, y, sz, sz * 0.3, n=4), fill="#fffbe0", stroke="#ffd21f", stroke_width=2)
    if "tear" in extras:
        body += path(drop(70, hy + 22, 6), fill="#8fd8ff", stroke="#2f86ff", stroke_width=2)
    return document(PEOPLE_W, PEOPLE_H, body, defs)


def people_hand():
    """Where the star of Reward leaves from: the raised right hand, in world units from the centre
    when the picture is drawn PEOPLE_SIZE wide."""
    hx, hy = arm_end(1, PEOPLE["Reward"][1])
    return hx, hy


# --- tutorial ------------------------------------------------------------------------------------

def hand():
    body = path("M52 150 C28 138 14 112 16 96 C18 84 30 84 38 94 L44 102 L44 22 C44 8 64 8 64 22 L64 70 "
                "C64 62 82 60 84 72 C86 64 102 64 102 76 C104 70 118 70 118 84 L118 110 C118 134 104 150 84 152 Z",
                fill="#ffffff", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    body += path("M64 70 L64 92 M84 72 L84 94 M102 78 L102 96", fill="none", stroke=OUTLINE, stroke_width=4,
                 stroke_linecap="round")
    body += rect(48, 148, 72, 12, rx=6, fill="#7a4cf0", stroke=OUTLINE, stroke_width=4)
    body += ellipse(54, 24, 4, 8, fill="#dfe8ff")
    return document(128, 164, body)


def arrow():
    defs = linear("a", [(0, "#fff27a"), (1, "#ff9a00")])
    body = path("M32 6 L64 6 L64 62 L88 62 L48 118 L8 62 L32 62 Z", fill="url(#a)", stroke=OUTLINE, stroke_width=5,
                stroke_linejoin="round")
    body += rect(38, 12, 6, 48, rx=3, fill="#ffffff", opacity=0.6)
    return document(96, 128, body, defs)


# --- the catalogue -------------------------------------------------------------------------------

BALL_KINDS = ["blue", "green", "red", "violet", "yellow", "random", "centerball", "stone", "bluemisty", "greenmisty",
              "redmisty", "violetmisty", "yellowmisty", "lightning", "bomb", "soap"]


# the picture of each bubble kind, by its value name
BALL_DOCS = {k: (lambda k=k: colour_ball(k)) for k in COLOURS}
BALL_DOCS.update({k + "misty": (lambda k=k: misty_ball(k)) for k in COLOURS})
BALL_DOCS.update({"random": random_ball, "centerball": centre_ball, "stone": stone_ball, "lightning": lightning_ball,
                  "bomb": bomb_ball, "soap": soap_ball})


def catalogue():
    """Every sprite as (relative path, document)."""
    out = []
    out += [(f"Balls/ball_{k}", BALL_DOCS[k]()) for k in BALL_KINDS]
    for k in BALL_KINDS:
        # the centre bubble hides its face; a face would cover the lightning's bolt
        if k not in ("centerball", "lightning"):
            out.append((f"Faces/ball_{k}2", face(k)))
    out.append(("Faces/chi_blink", blink_face()))

    out.append(("Boosts/ColorBallBoost", boost_sprite(colour_boost_body)))
    out.append(("Boosts/FireBallBoost", boost_sprite(fire_boost_body)))

    out += [("Level/background", background()), ("Level/Battery", battery()), ("Level/BG", ring_backdrop(200, 7)),
            ("Level/BG2", ring_backdrop(140, 5)), ("Level/ShotBallBGAni", glow(256)), ("Level/line_dot", line_dot()),
            ("Level/line_stroke", line_stroke()), ("Level/target_marker", target_marker()),
            ("Level/area_marker", area_marker()), ("Level/PrefabPoint", ghost()), ("Level/TopBorder", top_border()),
            ("Level/Change", change_icon()), ("Level/TargetStar", gold_star(SIZE))]

    for name, col in POTS.items():
        out.append((f"Pots/Pot_{name}", pot(col)))
        out.append((f"Pots/splash_{name}", splash(col)))

    out += [("Creatures/bee_0", bee(0)), ("Creatures/bee_1", bee(1)), ("Creatures/butterfly_0", butterfly(0)),
            ("Creatures/butterfly_1", butterfly(1))]

    out += [("HUD/hud_bar", hud_bar())] + [(f"HUD/plate_{n}", hud_plate(w, h)) for n, (w, h) in HUD_PLATES.items()]
    out += [("HUD/top_panel", top_panel()), ("HUD/moves_frame", moves_frame()), ("HUD/score_bar_bg", score_bar_bg()),
            ("HUD/score_bar_fill", score_bar_fill()), ("HUD/star_off", star_marker(False)),
            ("HUD/star_on", star_marker(True)),
            # The target icon shows these at their own size, the centre bubble at 0.28 of it.
            ("HUD/target_Vertical", gold_star(60)), ("HUD/target_Rounded", icon_doc(214, centre_ball(), 18)),
            ("HUD/target_CleanAllBall", target_cleanall(60)),
            ("HUD/boost_button", boost_button()), ("HUD/icon_FiveBallsBoost", five_moves_icon()),
            ("HUD/icon_ColorBallBoost", icon_doc(SIZE, boost_sprite(colour_boost_body), 10)),
            ("HUD/icon_FireBallBoost", icon_doc(SIZE, boost_sprite(fire_boost_body), 10)),
            ("HUD/boost_lock", lock_icon()), ("HUD/boost_badge", badge()), ("HUD/boost_add", add_badge()),
            ("HUD/boost_cancel", cancel_badge()), ("HUD/boost_mask", boost_mask_panel()),
            ("HUD/icon_Lifes", life_icon()), ("HUD/icon_Gems", gem_icon())]
    # By the opening banner's number: 1 the Rounded mode, 2 the Vertical one, 3 the CleanAllBall one.
    targets = [icon_doc(96, centre_ball(), 8), gold_star(96), target_cleanall()]
    for i, (col, icon) in enumerate(zip(("#ff7a3d", "#2f9cf0", "#35c94a"), targets)):
        out.append((f"HUD/Banner{i + 1}", banner(col, icon)))

    for font, (fill, outline) in FONT_COLOURS.items():
        for name, ch in FONT_GLYPHS.items():
            out.append((f"Fonts/{font}/{name}", glyph(ch, fill, outline)))
    for name, (text, cols) in WORDS.items():
        out.append((f"Effects/{name}", word(text, cols)))

    for name, col in COLOURS.items():
        out.append((f"Effects/pop_{name}", pop_burst(col)))
    out += [("Effects/pop_white", pop_burst("#e8ecf8")), ("Effects/sparkle", sparkle()),
            ("Effects/star_small", gold_star(48, glow_=False)), ("Effects/hit_light", glow(SIZE)),
            ("Effects/combo_burst", combo_burst()), ("Effects/boom", boom()),
            ("Effects/lightning_strike", lightning_strike()), ("Effects/mist", mist_cloud()),
            ("Effects/fire_particle", fire_particle()), ("Effects/rainbow_ring", rainbow_ring()),
            ("Effects/center_glow", centre_glow())]
    out += [("Effects/bomb_fuse", bomb_fuse()), ("Effects/lightning_aura", lightning_aura()),
            ("Effects/lightning_charge", lightning_charge()), ("Effects/mist_burst", mist_burst("#c8d4e4"))]
    out += [(f"Effects/mist_{name}", mist_burst(col)) for name, col in COLOURS.items()]
    out += [(f"People/{state}", people(state)) for state in PEOPLE]
    out += [("Tutorial/hand", hand()), ("Tutorial/arrow", arrow())]
    import screens_art  # the level panels' ranking strip
    import tutorial_art  # the tutorials' windows and the level help cards
    import ui_sprites  # the screens around the levels; it draws with this module's pieces
    return out + ui_sprites.catalogue() + screens_art.catalogue() + tutorial_art.catalogue()


def main():
    def items():
        _embeds[0] = 0
        return catalogue()
    return catalogue_file.run(__doc__, "Sprites", ".svg", "sprites", items)


if __name__ == "__main__":
    # run through the module of that name, so that ui_sprites shares this module's state
    import gen_sprites
    sys.exit(gen_sprites.main())
