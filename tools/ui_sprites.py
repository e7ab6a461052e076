"""The sprites of the screens around the levels: start screen, level map, panels, and the HUD
pieces of the boosts. Part of gen_sprites.py's catalogue (see `catalogue` below); the map layout
that the map's pictures are drawn from is here too, so that gen_layouts.py writes the same places.
"""

import math
import random

import gen_sprites as gs
from svgkit import (arc_ring, circle, darken, document, ellipse, glyph_gradient, group, heart, lettering, lighten,
                    linear, mix, num, path, poly, radial, rect, rounded_star, text_width, wedge)

OUTLINE = gs.OUTLINE
PANEL = ("#7d5cff", "#5132d0")

# --- the level map layout (world units, y up, x centred, level 1 at the bottom) ----------------

MAP_W, TILE_H = 7.875, 14.4
TILE_PX = (720, 1280)
PPU = TILE_PX[0] / MAP_W
LEVELS = 90
LEVEL_STEP = 1.45
MAP_TILES = math.ceil((2.2 + (LEVELS - 1) * LEVEL_STEP + 3.0) / TILE_H)
MAP_H = MAP_TILES * TILE_H
BUTTON = 1.0  # a level button's drawn size


def level_places():
    """(x, y) of each level button, 1 first: a road winding up the map."""
    out = []
    for i in range(LEVELS):
        x = 2.1 * math.sin(i * 0.62) + 0.35 * math.sin(i * 1.7 + 1)
        out.append((round(x, 3), round(2.2 + i * LEVEL_STEP, 3)))
    return out


def road_beziers(pts):
    """The road through the points as cubic segments (Catmull-Rom made Bezier)."""
    ext = [(2 * pts[0][0] - pts[1][0], 2 * pts[0][1] - pts[1][1])] + pts + \
          [(2 * pts[-1][0] - pts[-2][0], 2 * pts[-1][1] - pts[-2][1])]
    segs = []
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        segs.append((p1, c1, c2, p2))
    return segs


# the map's colour from bottom to top: meadow, sea shore, candy hills, dusk, night
MAP_SKY = ["#9be37a", "#7fd6c0", "#8fc8ff", "#ffb0d8", "#c49bff", "#5b4bb8"]


def sky_at(y):
    t = max(0.0, min(1.0, y / MAP_H)) * (len(MAP_SKY) - 1)
    i = min(int(t), len(MAP_SKY) - 2)
    return mix(MAP_SKY[i], MAP_SKY[i + 1], t - i)


SCENERY = ["#4fbf4a", "#2fb0a0", "#5a9cff", "#ff7ab0", "#9b6bff", "#3b2a90"]


def scenery_at(y):
    t = max(0.0, min(1.0, y / MAP_H)) * (len(SCENERY) - 1)
    i = min(int(t), len(SCENERY) - 2)
    return mix(SCENERY[i], SCENERY[i + 1], t - i)


def map_tile(k):
    w, h = TILE_PX
    y0, y1 = k * TILE_H, (k + 1) * TILE_H
    px = lambda x, y: (num((x + MAP_W / 2) * PPU), num(h - (y - y0) * PPU))
    defs = linear("s", [(0, sky_at(y1)), (1, sky_at(y0))])
    body = rect(0, 0, w, h, fill="url(#s)")
    rnd = random.Random(f"map{k}")
    night = y0 / MAP_H
    # scenery that keeps clear of the tile's top and bottom edges, so that tiles meet seamlessly
    for _ in range(7):  # bushes (clumps of three balls) along the sides, in the colour of the height
        side = rnd.choice((-1, 1))
        cx = w / 2 + side * rnd.uniform(240, 330)
        cy = rnd.uniform(150, h - 150)
        r = rnd.uniform(34, 60)
        col = scenery_at(y1 - cy / PPU)
        clump = "".join(circle(cx + dx * r, cy + dy * r, r * rr, fill=col, stroke=darken(col, 0.3), stroke_width=3)
                        for dx, dy, rr in ((-0.8, 0.25, 0.75), (0.8, 0.25, 0.75), (0, -0.1, 1.0)))
        body += clump + ellipse(cx - r * 0.3, cy - r * 0.5, r * 0.4, r * 0.2, fill="#ffffff", opacity=0.35)
    for _ in range(10):
        x, y = rnd.uniform(30, w - 30), rnd.uniform(80, h - 80)
        if night > 0.6:
            body += path(rounded_star(x, y, rnd.uniform(6, 12), 3, n=4), fill="#fff6c0", opacity=0.85)
        else:
            body += circle(x, y, rnd.uniform(8, 26), fill="#ffffff", opacity=round(rnd.uniform(0.15, 0.35), 2))
    for _ in range(5):  # flowers, shells or sweets by height
        x, y = rnd.uniform(40, w - 40), rnd.uniform(90, h - 90)
        c = rnd.choice(list(gs.COLOURS.values()))
        for a in range(0, 360, 72):
            r = math.radians(a)
            body += circle(x + 9 * math.cos(r), y + 9 * math.sin(r), 7, fill=c, opacity=0.9)
        body += circle(x, y, 6, fill="#fff3a0")
    # the road through the levels
    segs = [s for s in road_beziers(level_places()) if min(p[1] for p in s) < y1 + 1 and max(p[1] for p in s) > y0 - 1]
    if segs:
        d = "M{} {}".format(*px(*segs[0][0]))
        for _, c1, c2, p2 in segs:
            d += " C{} {} {} {} {} {}".format(*px(*c1), *px(*c2), *px(*p2))
        body += path(d, fill="none", stroke=OUTLINE, stroke_width=40, stroke_opacity=0.25, stroke_linecap="round")
        body += path(d, fill="none", stroke="#fff1c8", stroke_width=30, stroke_linecap="round")
        body += path(d, fill="none", stroke="#ffc870", stroke_width=7, stroke_dasharray="14 18", stroke_linecap="round")
    return document(w, h, body, defs)


def level_button(top=False):
    base, rim = (("#ffd23a", "#b86a00") if top else ("#4aa8ff", "#1c3f9a"))
    defs = radial("b", [(0, lighten(base, 0.55)), (0.5, base), (1, darken(base, 0.3))], cx=0.4, cy=0.34, r=0.72)
    body = ellipse(64, 118, 46, 8, fill="#2a1850", opacity=0.3)
    if top:
        body += "".join(path(wedge(64, 64, 63, i * 30 - 5, i * 30 + 5), fill="#fff6b0", opacity=0.6) for i in range(12))
    body += circle(64, 62, 50, fill="url(#b)", stroke=OUTLINE, stroke_width=4)
    body += circle(64, 62, 41, fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.5)
    body += ellipse(46, 40, 14, 8, fill="#ffffff", opacity=0.75, transform="rotate(-40 46 40)")
    return document(128, 128, body, defs)


def level_lock():
    defs = radial("g", [(0, "#d8d4e8"), (1, "#8c86a8")], cx=0.4, cy=0.34, r=0.75)
    body = circle(64, 62, 50, fill="url(#g)", stroke=OUTLINE, stroke_width=4)
    body += gs.embed(gs.lock_icon(), 22, 16, 84 / 64)
    return document(128, 128, body, defs)


def star_row(lit):
    """Three stars on an arc, `lit` of them gold: the solid star pictures of a map button."""
    body = ""
    for i, (x, y, r) in enumerate(((30, 40, 22), (80, 28, 26), (130, 40, 22))):
        on = i < lit
        body += path(rounded_star(x, y, r, r * 0.48), fill="url(#g)" if on else "#8c86a8", stroke=OUTLINE,
                     stroke_width=3, stroke_linejoin="round")
        if on:
            body += path(rounded_star(x - 2, y - 3, r * 0.38, r * 0.17), fill="#ffffff", opacity=0.6)
    defs = linear("g", [(0, "#fff3a0"), (0.5, "#ffcf1f"), (1, "#f29200")])
    return document(160, 72, body, defs)


def map_character():
    """The player's marker on the map: a pin holding the character's face."""
    defs = linear("p", [(0, "#ff7ab0"), (1, "#e0306a")])
    body = ellipse(60, 146, 22, 5, fill="#2a1850", opacity=0.3)
    body += path("M60 146 C44 118 8 96 8 58 C8 26 32 6 60 6 C88 6 112 26 112 58 C112 96 76 118 60 146 Z",
                 fill="url(#p)", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    body += circle(60, 58, 40, fill="#ffffff", stroke=OUTLINE, stroke_width=3)
    body += gs.embed(gs.people("Respiratory"), 14, 6, 0.46)
    return document(120, 154, body, defs)


# --- buttons, frames and icons of the panels -------------------------------------------------------

BUTTON_COLOURS = {"green": "#3cce4c", "blue": "#2f9cf0", "orange": "#ff9a1f", "red": "#ff3b4e", "purple": "#8a5cf6"}


def pill(w, h, colour, id_="b"):
    defs = linear(id_, [(0, lighten(colour, 0.35)), (0.55, colour), (1, darken(colour, 0.2))])
    r = h / 2 - 6
    body = rect(4, 10, w - 8, h - 12, rx=r, fill=darken(colour, 0.45))
    body += rect(4, 4, w - 8, h - 14, rx=r, fill=f"url(#{id_})", stroke=OUTLINE, stroke_width=4)
    body += rect(22, 12, w - 44, (h - 14) * 0.22, rx=(h - 14) * 0.11, fill="#ffffff", opacity=0.45)
    return defs, body


def button(colour, label=None):
    w, h = 300, 112
    defs, body = pill(w, h, BUTTON_COLOURS[colour])
    if label:
        scale = min(0.5, (w - 60) / text_width(label))
        tw = text_width(label) * scale
        body += lettering(label, (w - tw) / 2, (h - 10 - 100 * scale) / 2, scale, "#ffffff", weight=13)
    return document(w, h, body, defs)


def close_button():
    body = circle(48, 50, 42, fill="#a81828")
    body += circle(48, 46, 42, fill="#ff3b4e", stroke=OUTLINE, stroke_width=4)
    body += ellipse(36, 30, 14, 7, fill="#ffffff", opacity=0.45, transform="rotate(-30 36 30)")
    body += path("M34 32 L62 60 M62 32 L34 60", stroke=OUTLINE, stroke_width=15, stroke_linecap="round")
    body += path("M34 32 L62 60 M62 32 L34 60", stroke="#ffffff", stroke_width=8, stroke_linecap="round")
    return document(96, 96, body)


def panel_bg(w, h):
    defs = linear("f", [(0, PANEL[0]), (1, PANEL[1])])
    defs += linear("i", [(0, "#fdf8ff"), (1, "#e4dbff")])
    body = rect(6, 14, w - 12, h - 20, rx=52, fill="#2a1850", opacity=0.35)
    body += rect(6, 6, w - 12, h - 20, rx=52, fill="url(#f)", stroke=OUTLINE, stroke_width=5)
    body += rect(26, 26, w - 52, h - 60, rx=36, fill="url(#i)", stroke=darken(PANEL[1], 0.3), stroke_width=3)
    body += rect(40, 14, w - 80, 8, rx=4, fill="#ffffff", opacity=0.35)
    return document(w, h, body, defs)


def ribbon(colour=PANEL[0], w=560, h=140, label=None):
    defs = linear("r", [(0, lighten(colour, 0.25)), (1, darken(colour, 0.15))])
    tail = darken(colour, 0.35)
    body = path(f"M44 50 L0 60 L26 92 L0 124 L64 124 Z", fill=tail, stroke=OUTLINE, stroke_width=4,
                stroke_linejoin="round")
    body += path(f"M{w - 44} 50 L{w} 60 L{w - 26} 92 L{w} 124 L{w - 64} 124 Z", fill=tail, stroke=OUTLINE,
                 stroke_width=4, stroke_linejoin="round")
    body += path(f"M40 26 C180 6 {w - 180} 6 {w - 40} 26 L{w - 40} 112 C{w - 180} 92 180 92 40 112 Z", fill="url(#r)",
                 stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    body += path(f"M58 38 C190 20 {w - 190} 20 {w - 58} 38", fill="none", stroke="#ffffff", stroke_width=6,
                 stroke_linecap="round", stroke_opacity=0.45)
    if label:
        scale = min(0.6, (w - 160) / text_width(label))
        tw = text_width(label) * scale
        defs += glyph_gradient("t", "#fff7a0", "#ffb020")
        body += lettering(label, (w - tw) / 2, 62 - 50 * scale, scale, "url(#t)", weight=14)
    return document(w, h, body, defs)


def mode_picture(mode):
    """The mode pictures of the start and result panels: Vertical, Rounded, Animals, CleanAllBall."""
    w, h = 240, 180
    defs = linear("c", [(0, "#bfe6ff"), (1, "#6fc8ff")])
    body = rect(4, 4, w - 8, h - 8, rx=26, fill="url(#c)", stroke=OUTLINE, stroke_width=4)
    names = list(gs.COLOURS)
    if mode == "Vertical":
        for i in range(6):  # a top row under the ceiling with the star to free
            body += gs.embed(gs.colour_ball(names[i % 5]), 18 + i * 34, 38, 34 / gs.SIZE)
        body += rect(10, 16, w - 20, 20, rx=8, fill="#e0508f", stroke=OUTLINE, stroke_width=3)
        body += gs.embed(gs.gold_star(96, glow_=False), 84, 86, 72 / 96)
    elif mode == "Rounded":
        for i in range(8):
            a = math.radians(i * 45)
            body += gs.embed(gs.colour_ball(names[i % 5]), 120 + 56 * math.cos(a) - 18, 90 + 56 * math.sin(a) - 18,
                             36 / gs.SIZE)
        body += gs.embed(gs.centre_ball(), 92, 62, 56 / gs.SIZE)
        body += path(arc_ring(120, 90, 80, 200, 320), fill="none", stroke="#ffffff", stroke_width=6,
                     stroke_linecap="round")
        body += path(poly([(184, 34), (196, 58), (172, 54)]), fill="#ffffff")
    elif mode == "Animals":
        body += gs.embed(gs.butterfly(0), 64, 36, 112 / 128)
        for i, n in enumerate(names[:4]):
            body += gs.embed(gs.colour_ball(n), 20 + i * 60, 128, 36 / gs.SIZE)
    else:  # CleanAllBall: the last bubbles swept away
        for i, (x, y) in enumerate(((60, 60), (100, 60), (80, 96), (140, 96), (120, 60), (160, 60))):
            body += gs.embed(gs.colour_ball(names[i % 5]), x - 18, y - 18, 36 / gs.SIZE)
        body += path("M34 132 C90 150 150 150 206 126", fill="none", stroke="#ffffff", stroke_width=9,
                     stroke_linecap="round")
        body += path(rounded_star(200, 128, 16, 5, n=4), fill="#fffbe0", stroke="#ffd21f", stroke_width=2)
    return document(w, h, body, defs)


def grey_star(size):
    c = size / 2
    body = path(rounded_star(c, c + size * 0.03, size * 0.42, size * 0.2), fill="#8c86a8", stroke=OUTLINE,
                stroke_width=size * 0.035, stroke_linejoin="round")
    body += path(rounded_star(c - size * 0.04, c - size * 0.04, size * 0.16, size * 0.07), fill="#ffffff", opacity=0.25)
    return document(size, size, body)


def star_burst():
    body = ""
    rnd = random.Random(77)
    for i in range(10):
        a = math.radians(i * 36 + rnd.uniform(-8, 8))
        d = rnd.uniform(60, 86)
        s = rnd.uniform(9, 15)
        body += path(rounded_star(96 + d * math.cos(a), 96 + d * math.sin(a), s, s * 0.45), fill="#ffe066",
                     stroke="#b86a00", stroke_width=2)
    body += circle(96, 96, 46, fill="none", stroke="#fff6b0", stroke_width=8, stroke_opacity=0.8)
    return document(192, 192, body)


def new_record():
    """The best-score badge of the result panel: a ribbon that says NEW RECORD."""
    return ribbon("#ff5a7a", 520, 140, "NEW RECORD")


def heart_big(mark=None):
    defs = radial("h", [(0, "#ff9aa8"), (0.6, "#ff3b4e"), (1, "#c4102a")], cx=0.38, cy=0.3, r=0.8)
    body = path(heart(80, 84, 70), fill="url(#h)", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    body += ellipse(50, 54, 18, 11, fill="#ffffff", opacity=0.7, transform="rotate(-35 50 54)")
    if mark == "broken":
        body += path("M80 28 L66 62 L90 80 L70 112 L80 148", fill="none", stroke=OUTLINE, stroke_width=12,
                     stroke_linejoin="round", stroke_linecap="round")
        body += path("M80 28 L66 62 L90 80 L70 112 L80 148", fill="none", stroke="#ffe4ea", stroke_width=5,
                     stroke_linejoin="round", stroke_linecap="round")
    if mark == "unlimited":
        body += infinity_path(80, 86, 1.0, "#ffffff")
    return document(160, 160, body, defs)


def infinity_path(cx, cy, s, colour):
    p = lambda x, y: f"{num(cx + x * s)} {num(cy + y * s)}"
    d = (f"M{p(0, 0)} C{p(14, -22)} {p(40, -22)} {p(40, 0)} C{p(40, 22)} {p(14, 22)} {p(0, 0)} "
         f"C{p(-14, -22)} {p(-40, -22)} {p(-40, 0)} C{p(-40, 22)} {p(-14, 22)} {p(0, 0)} Z")
    return (path(d, fill="none", stroke=OUTLINE, stroke_width=16 * s, stroke_linejoin="round")
            + path(d, fill="none", stroke=colour, stroke_width=8 * s, stroke_linejoin="round"))


def infinity_mark():
    """The unlimited mark of a lives counter or a boost badge."""
    return document(112, 64, infinity_path(56, 32, 1.15, "#ffc21f"))


def video_icon():
    defs = linear("v", [(0, "#8fe0ff"), (1, "#2f86ff")])
    body = rect(6, 18, 68, 52, rx=12, fill="url(#v)", stroke=OUTLINE, stroke_width=4)
    body += path(poly([(74, 36), (98, 22), (98, 66), (74, 52)]), fill="#2f86ff", stroke=OUTLINE, stroke_width=4,
                 stroke_linejoin="round")
    body += path(poly([(30, 32), (52, 44), (30, 56)]), fill="#ffffff", stroke="#ffffff", stroke_width=3,
                 stroke_linejoin="round")
    return document(104, 88, body, defs)


def loading_circle():
    body = ""
    for i in range(12):
        a = math.radians(i * 30 - 90)
        body += circle(64 + 46 * math.cos(a), 64 + 46 * math.sin(a), 5 + i * 0.6, fill="#ffffff",
                       opacity=round(0.2 + i * 0.065, 3))
    return document(128, 128, body)


def toast_bg():
    body = rect(4, 4, 512, 92, rx=46, fill="#2a1850", opacity=0.85, stroke="#ffffff", stroke_width=4)
    return document(520, 100, body)


def counter_pill():
    """The map HUD's counter plate (lives, gems): an icon sits at its left end."""
    defs = linear("p", [(0, "#3a2a7a"), (1, "#24185a")])
    body = rect(4, 6, 252, 68, rx=34, fill="url(#p)", stroke=OUTLINE, stroke_width=4)
    body += rect(20, 12, 220, 10, rx=5, fill="#ffffff", opacity=0.18)
    return document(260, 80, body, defs)


def gear_button():
    defs = linear("b", [(0, "#c9b8ff"), (1, "#7d5cff")])
    body = circle(48, 52, 42, fill="#3b2390")
    body += circle(48, 48, 42, fill="url(#b)", stroke=OUTLINE, stroke_width=4)
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 26 if i % 2 == 0 else 19
        teeth.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    body += path(poly(teeth), fill="#ffffff", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    body += circle(48, 48, 8, fill="url(#b)", stroke=OUTLINE, stroke_width=3)
    return document(96, 96, body, defs)


def sound_icon(kind):
    body = circle(48, 48, 44, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    st = dict(fill="#7a4cf0", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    if kind == "sound":
        body += path(poly([(22, 38), (36, 38), (52, 24), (52, 72), (36, 58), (22, 58)]), **st)
        body += path(arc_ring(52, 48, 14, -50, 50), fill="none", stroke="#7a4cf0", stroke_width=5, stroke_linecap="round")
        body += path(arc_ring(52, 48, 24, -50, 50), fill="none", stroke="#7a4cf0", stroke_width=5, stroke_linecap="round")
    else:
        body += path("M38 64 L38 26 L70 20 L70 58", fill="none", stroke="#7a4cf0", stroke_width=6, stroke_linejoin="round")
        body += ellipse(31, 65, 10, 8, **st) + ellipse(63, 59, 10, 8, **st)
    return document(96, 96, body)


def off_mark():
    body = path("M18 18 L78 78", stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
    body += path("M18 18 L78 78", stroke="#ff3b4e", stroke_width=9, stroke_linecap="round")
    body += circle(48, 48, 40, fill="none", stroke="#ff3b4e", stroke_width=7)
    return document(96, 96, body)


def login_button():
    """The start screen's account button: a person on a blue plate, no service's mark."""
    w, h = 300, 112
    defs, body = pill(w, h, BUTTON_COLOURS["blue"])
    body += circle(64, 40, 14, fill="#ffffff") + path("M40 82 C40 58 88 58 88 82 Z", fill="#ffffff")
    body += lettering("LOGIN", 112, 30, 0.4, "#ffffff", weight=12)
    return document(w, h, body, defs)


# --- the start screen ------------------------------------------------------------------------------

def start_background():
    w, h = 720, 1280
    defs = linear("sky", [(0, "#5b4bb8"), (0.45, "#8fc8ff"), (1, "#bff0a8")])
    body = rect(0, 0, w, h, fill="url(#sky)")
    rnd = random.Random(4)
    for _ in range(18):
        body += path(rounded_star(rnd.uniform(20, w - 20), rnd.uniform(20, 420), rnd.uniform(5, 11), 3, n=4),
                     fill="#fff6c0", opacity=0.8)
    names = list(gs.COLOURS)
    for i in range(16):  # bubbles floating up
        s = rnd.uniform(40, 110)
        body += group(gs.embed(gs.colour_ball(names[i % 5]), rnd.uniform(-20, w - 80), rnd.uniform(300, h - 260),
                               s / gs.SIZE), opacity=round(rnd.uniform(0.45, 0.9), 2))
    body += gs.hills(w, h, "#9fe3a2", "#79d38a", lift=10)
    return document(w, h, body, defs)


def wizard_hat():
    """The character's pointed hat, about 130 x 110, brim at the bottom."""
    body = path("M4 96 C30 80 100 80 126 96 C112 64 104 34 124 4 C80 12 40 50 4 96 Z", fill="#7d5cff", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    body += path("M6 96 C32 80 98 80 124 96", fill="none", stroke="#ffd23a", stroke_width=9, stroke_linecap="round")
    body += path(rounded_star(76, 56, 12, 5), fill="#ffe066", stroke="#b86a00", stroke_width=2)
    body += circle(124, 4, 9, fill="#ffe066", stroke="#b86a00", stroke_width=2.5)
    return body


def start_logo():
    """The title: the game's name on a cloud of bubbles, with the character's hat."""
    w, h = 640, 380
    defs = glyph_gradient("t", "#fff7a0", "#ff9a1f")
    body = ""
    names = list(gs.COLOURS)
    for i, (x, y, s) in enumerate(((70, 210, 110), (470, 200, 120), (150, 250, 90), (400, 255, 96), (280, 262, 84))):
        body += gs.embed(gs.colour_ball(names[i]), x, y, s / gs.SIZE)
    scale = 1.3
    tw = text_width("BUBBLE") * scale
    body += lettering("BUBBLE", (w - tw) / 2, 108, scale, "url(#t)", weight=20)
    body += group(wizard_hat(), transform="translate(62 6) rotate(-16 60 60)")
    return document(w, h, body, defs)


# --- the boosts' HUD pieces ------------------------------------------------------------------------

def boost_button_locked():
    body = circle(80, 84, 72, fill="#2a1850", opacity=0.3)
    body += circle(80, 78, 72, fill="#e4e0ee", stroke=OUTLINE, stroke_width=4)
    body += circle(80, 78, 62, fill="#a8a3bc")
    body += ellipse(60, 50, 26, 13, fill="#ffffff", opacity=0.35, transform="rotate(-30 60 50)")
    return document(160, 160, body)


def boost_use_ring():
    """Around a boost button whose boost is armed."""
    defs = radial("g", [(0, "#fff6b0", 0), (0.7, "#fff6b0", 0), (0.85, "#ffd23a", 0.8), (1, "#ffd23a", 0)])
    body = circle(90, 90, 90, fill="url(#g)")
    body += circle(90, 90, 76, fill="none", stroke="#ffd23a", stroke_width=7, stroke_dasharray="18 10")
    return document(180, 180, body, defs)


def boost_infinite_badge():
    body = circle(28, 28, 25, fill="#8a5cf6", stroke="#ffffff", stroke_width=4)
    body += infinity_path(28, 29, 0.42, "#ffffff")
    return document(56, 56, body)


def boost_word(label, colours):
    scale, pad = 0.7, 18
    w = round(text_width(label) * scale + 2 * pad)
    defs = glyph_gradient("w", colours[0], colours[1])
    return document(w, round(100 * scale + 2 * pad), lettering(label, pad, pad, scale, "url(#w)", weight=16), defs)


def boost_backdrop(colours):
    """The tint behind the field while a boost waits: strong at the edges, clear in the middle."""
    w, h = 360, 640
    defs = radial("v", [(0, colours[0], 0), (0.55, colours[0], 0.12), (1, colours[1], 0.7)], r=0.75)
    return document(w, h, rect(0, 0, w, h, fill="url(#v)"), defs)


def level_icon():
    defs = linear("f", [(0, "#8fe0ff"), (1, "#2f86ff")])
    body = path("M14 58 L14 8", stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    body += path("M16 10 C28 4 38 16 52 10 L52 36 C38 42 28 30 16 36 Z", fill="url(#f)", stroke=OUTLINE,
                 stroke_width=3.5, stroke_linejoin="round")
    body += path(rounded_star(33, 23, 7, 3), fill="#ffffff")
    return document(64, 64, body, defs)


# --- reward pictures and collect-target icons -----------------------------------------------------

def clock_badge(x, y, r):
    body = circle(x, y, r, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    body += circle(x, y, r - 6, fill="none", stroke="#2f9cf0", stroke_width=3)
    body += path(f"M{num(x)} {num(y - r * 0.55)} L{num(x)} {num(y)} L{num(x + r * 0.45)} {num(y + r * 0.2)}",
                 fill="none", stroke=OUTLINE, stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    return body


def gift_box():
    defs = linear("g", [(0, "#ff8ad8"), (1, "#d03a9a")])
    body = rect(18, 52, 92, 64, rx=8, fill="url(#g)", stroke=OUTLINE, stroke_width=4)
    body += rect(12, 38, 104, 22, rx=6, fill="#ff9ae0", stroke=OUTLINE, stroke_width=4)
    body += rect(56, 38, 16, 78, fill="#ffd23a", stroke=OUTLINE, stroke_width=3)
    body += path("M64 38 C48 14 26 22 40 38 Z M64 38 C80 14 102 22 88 38 Z", fill="#ffd23a", stroke=OUTLINE,
                 stroke_width=3.5, stroke_linejoin="round")
    return document(128, 128, body, defs)


def gem_pile():
    body = ""
    for x, y, s in ((0, 44, 1.3), (44, 44, 1.3), (22, 4, 1.4)):
        body += gs.embed(gs.gem_icon(), x, y, s)
    return document(128, 128, body)


def reward_picture(kind):
    """The picture of reward kind `kind` (1 to 18); the timed kinds (6 and up) carry a clock."""
    base = {1: gem_pile(), 2: gs.life_icon(), 3: gs.boost_sprite(gs.colour_boost_body), 4: gs.five_moves_icon(),
            5: gs.boost_sprite(gs.fire_boost_body)}
    timed = {6: 2, 7: 3, 8: 4, 9: 5}
    inner = base.get(kind) or base.get(timed.get(kind, 0)) or gift_box()
    size = int(inner.split('width="')[1].split('"')[0])
    body = gs.embed(inner, 8, 8, 112 / size)
    if kind > 5:
        body += clock_badge(100, 100, 24)
    return document(128, 128, body)


# The collect targets of the daily tasks, by the task's kind names.
COLLECT = ["blue", "none", "green", "red", "violet", "yellow", "stone", "soap", "bomb", "lightning"]


def collect_icon(kind):
    ball = "random" if kind == "none" else kind
    body = gs.embed(gs.BALL_DOCS[ball](), 0, 0, 96 / gs.SIZE)
    if ball not in ("lightning",):
        body += gs.embed(gs.face(ball), 0, 0, 96 / gs.SIZE)
    return document(96, 96, body)


def catalogue():
    out = [(f"Map/bg_{k}", map_tile(k)) for k in range(MAP_TILES)]
    out += [("Map/level_button", level_button()), ("Map/level_button_top", level_button(top=True)),
            ("Map/level_lock", level_lock()), ("Map/level_star", gs.gold_star(48, glow_=False)),
            ("Map/character", map_character())]
    out += [(f"Map/stars_{n}", star_row(n)) for n in range(4)]

    out += [(f"UI/button_{c}", button(c)) for c in BUTTON_COLOURS]
    for name, colour, label in (("play", "green", "PLAY"), ("next", "green", "NEXT"), ("retry", "orange", "RETRY"),
                                ("yes", "green", "YES"), ("no", "red", "NO"), ("map", "blue", "MAP")):
        out.append((f"UI/btn_{name}", button(colour, label)))
    out += [("UI/button_close", close_button()), ("UI/panel_bg", panel_bg(600, 760)),
            ("UI/panel_small", panel_bg(600, 440)), ("UI/ribbon", ribbon())]
    for name, label, colour in (("level", "LEVEL", PANEL[0]), ("complete", "COMPLETE!", "#35c94a"),
                                ("failed", "FAILED", "#ff5a3a"), ("lives", "LIVES", "#ff5a7a"),
                                ("more_moves", "MORE MOVES?", "#2f9cf0"), ("quit", "QUIT LEVEL?", "#ff9a1f")):
        out.append((f"UI/ribbon_{name}", ribbon(colour, label=label)))
    out += [(f"UI/mode_{m}", mode_picture(m)) for m in ("Vertical", "Rounded", "Animals", "CleanAllBall")]
    out += [("UI/star_on", gs.gold_star(160, glow_=False)), ("UI/star_off", grey_star(160)),
            ("UI/star_burst", star_burst()), ("UI/new_record", new_record()), ("UI/heart", heart_big()),
            ("UI/heart_broken", heart_big("broken")), ("UI/heart_unlimited", heart_big("unlimited")),
            ("UI/infinite", infinity_mark()), ("UI/icon_video", video_icon()),
            ("UI/loading_circle", loading_circle()), ("UI/toast", toast_bg()), ("UI/counter", counter_pill()),
            ("UI/button_settings", gear_button()), ("UI/icon_sound", sound_icon("sound")),
            ("UI/icon_music", sound_icon("music")), ("UI/off", off_mark()), ("UI/button_login", login_button())]

    out += [("Start/background", start_background()), ("Start/logo", start_logo())]
    out += [(f"Rewards/reward_{k}", reward_picture(k)) for k in range(1, 19)]
    out += [(f"Collect/{k}", collect_icon(k)) for k in COLLECT]

    out += [("HUD/boost_button_locked", boost_button_locked()), ("HUD/boost_use", boost_use_ring()),
            ("HUD/boost_infinite", boost_infinite_badge()), ("HUD/icon_Level", level_icon()),
            ("HUD/text_ColorBallBoost", boost_word("COLOR BALL", ("#ffb0f0", "#8a5cf6"))),
            ("HUD/text_FireBallBoost", boost_word("FIRE BALL", ("#fff27a", "#ff5a00"))),
            ("Effects/colorball_bg", boost_backdrop(("#ffffff", "#b04df6"))),
            ("Effects/fireball_bg", boost_backdrop(("#ffd23a", "#ff3a00")))]
    return out
