"""The pictures of the level map and of the level start and result panels (Sprites/Map/,
Sprites/Panels/). Called by gen_sprites.py, whose helpers it borrows through `kit`."""

import math
import random

from svgkit import (circle, darken, document, ellipse, group, lettering, lighten, linear, mix, path, poly, radial,
                    rect, rounded_star, text_width, glyph_gradient)

OUTLINE = "#2a1850"

# The map is three meadow tiles one above the other, repeated up the map; each tile's bottom edge
# has the colour of the top edge of the one below it, so the seams do not show.
MAP_TILES = [("#8fdc6a", "#6fcf73", "#3f9a4e"), ("#6fcf73", "#79d6b0", "#3b8f74"), ("#79d6b0", "#8fdc6a", "#4b9a5a")]


def map_tile(i):
    w, h = 720, 1280
    bottom, top, dark = MAP_TILES[i]
    defs = linear("g", [(0, top), (1, bottom)])
    body = rect(0, 0, w, h, fill="url(#g)")
    rnd = random.Random(100 + i)
    # soft patches of lighter grass, then bushes and flowers, kept off the edges
    for _ in range(14):
        body += ellipse(rnd.uniform(40, w - 40), rnd.uniform(90, h - 90), rnd.uniform(60, 150), rnd.uniform(24, 50),
                        fill=lighten(mix(top, bottom, 0.5), 0.25), opacity=0.35)
    for _ in range(7):
        x, y = rnd.choice((rnd.uniform(20, 130), rnd.uniform(590, 700))), rnd.uniform(110, h - 110)
        s = rnd.uniform(0.7, 1.2)
        bush = "".join(circle(x + dx * s, y + dy * s, r * s) for dx, dy, r in ((-26, 6, 26), (24, 8, 24), (0, -12, 30)))
        body += ellipse(x, y + 28 * s, 54 * s, 10 * s, fill=dark, opacity=0.3)
        body += group(bush, fill=darken(bottom, 0.18), stroke=dark, stroke_width=3)
        body += circle(x - 8 * s, y - 20 * s, 8 * s, fill="#ffffff", opacity=0.25)
    for _ in range(5):
        x, y = rnd.choice((rnd.uniform(30, 140), rnd.uniform(580, 690))), rnd.uniform(120, h - 140)
        s = rnd.uniform(0.8, 1.3)
        body += ellipse(x, y + 64 * s, 40 * s, 9 * s, fill=dark, opacity=0.3)
        body += rect(x - 7 * s, y + 10 * s, 14 * s, 56 * s, rx=4 * s, fill="#9a6a3a", stroke=OUTLINE, stroke_width=3)
        crown = "".join(circle(x + dx * s, y + dy * s, r * s) for dx, dy, r in ((0, -20, 38), (-28, 4, 28), (28, 4, 28)))
        body += group(crown, fill=darken(top, 0.25), stroke=OUTLINE, stroke_width=3)
        body += circle(x - 12 * s, y - 32 * s, 10 * s, fill="#ffffff", opacity=0.25)
    cols = ["#ffffff", "#ffe34a", "#ff8fc0", "#b08aff"]
    for _ in range(40):
        x, y, c = rnd.uniform(20, w - 20), rnd.uniform(60, h - 60), rnd.choice(cols)
        petals = "".join(circle(x + 5 * math.cos(a * math.pi / 2.5), y + 5 * math.sin(a * math.pi / 2.5), 3.6)
                         for a in range(5))
        body += group(petals, fill=c, opacity=0.9) + circle(x, y, 2.6, fill="#ffb020")
    return document(w, h, body, defs)


def path_dot():
    body = ellipse(24, 28, 20, 12, fill=OUTLINE, opacity=0.25)
    body += ellipse(24, 22, 20, 13, fill="#fff3d2", stroke="#c89a5a", stroke_width=3)
    body += ellipse(18, 18, 7, 3.5, fill="#ffffff", opacity=0.8)
    return document(48, 40, body)


def level_button(base, rim):
    defs = radial("b", [(0, lighten(base, 0.55)), (0.5, base), (1, darken(base, 0.25))], cx=0.42, cy=0.32, r=0.75)
    body = ellipse(64, 114, 50, 11, fill=OUTLINE, opacity=0.3)
    body += circle(64, 66, 56, fill=rim, stroke=OUTLINE, stroke_width=4)
    body += circle(64, 60, 50, fill="url(#b)", stroke=darken(base, 0.35), stroke_width=3)
    body += ellipse(46, 36, 20, 10, fill="#ffffff", opacity=0.5, transform="rotate(-30 46 36)")
    return document(128, 128, body, defs)


def character():
    """The player's marker: a pin with a round window for the avatar."""
    defs = linear("p", [(0, "#ff7aa8"), (1, "#e0306a")])
    body = ellipse(64, 150, 26, 7, fill=OUTLINE, opacity=0.35)
    body += path("M64 148 C44 118 12 96 12 62 C12 30 36 8 64 8 C92 8 116 30 116 62 C116 96 84 118 64 148 Z",
                 fill="url(#p)", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    body += circle(64, 62, 40, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    body += ellipse(40, 30, 14, 7, fill="#ffffff", opacity=0.55, transform="rotate(-35 40 30)")
    return document(128, 160, body, defs)


def avatar():
    """The default avatar: a round smiling bubble."""
    defs = radial("a", [(0, "#bff0ff"), (0.55, "#3fb0ff"), (1, "#1f6ad8")], cx=0.4, cy=0.34, r=0.75)
    body = circle(64, 64, 60, fill="url(#a)", stroke=OUTLINE, stroke_width=4)
    body += ellipse(46, 50, 8, 11, fill=OUTLINE) + ellipse(82, 50, 8, 11, fill=OUTLINE)
    body += circle(48, 46, 3, fill="#ffffff") + circle(84, 46, 3, fill="#ffffff")
    body += path("M40 78 C52 96 76 96 88 78", fill="none", stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    body += ellipse(32, 72, 8, 5, fill="#ff8fb0", opacity=0.7) + ellipse(96, 72, 8, 5, fill="#ff8fb0", opacity=0.7)
    return document(128, 128, body, defs)


# --- panels --------------------------------------------------------------------------------------

def board(w, h, top, bottom):
    defs = linear("f", [(0, top), (1, bottom)])
    body = rect(8, 14, w - 16, h - 16, rx=44, fill=OUTLINE, opacity=0.35)
    body += rect(4, 4, w - 8, h - 16, rx=44, fill="#ffffff", stroke=OUTLINE, stroke_width=5)
    body += rect(20, 20, w - 40, h - 48, rx=32, fill="url(#f)")
    body += rect(40, 30, w - 80, 12, rx=6, fill="#ffffff", opacity=0.35)
    return document(w, h, body, defs)


def ribbon():
    w, h = 520, 130
    defs = linear("r", [(0, "#ff8a5c"), (1, "#e0433a")])
    tails = (path("M40 40 L0 52 L22 80 L0 108 L64 108 Z", fill="#b52a2a", stroke=OUTLINE, stroke_width=4,
                  stroke_linejoin="round")
             + path(f"M{w - 40} 40 L{w} 52 L{w - 22} 80 L{w} 108 L{w - 64} 108 Z", fill="#b52a2a", stroke=OUTLINE,
                    stroke_width=4, stroke_linejoin="round"))
    body = tails + path(f"M36 22 C180 6 340 6 {w - 36} 22 L{w - 36} 100 C340 84 180 84 36 100 Z", fill="url(#r)",
                        stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    body += path(f"M52 34 C190 20 330 20 {w - 52} 34", fill="none", stroke="#ffffff", stroke_width=6,
                 stroke_linecap="round", stroke_opacity=0.45)
    return document(w, h, body, defs)


def wide_button(top, bottom):
    w, h = 300, 110
    defs = linear("b", [(0, top), (1, bottom)])
    body = rect(6, 14, w - 12, h - 16, rx=40, fill=OUTLINE, opacity=0.35)
    body += rect(4, 4, w - 8, h - 16, rx=40, fill="url(#b)", stroke=OUTLINE, stroke_width=5)
    body += rect(28, 14, w - 56, 18, rx=9, fill="#ffffff", opacity=0.4)
    return document(w, h, body, defs)


def round_button(top, bottom, mark):
    defs = linear("b", [(0, top), (1, bottom)])
    body = circle(50, 54, 44, fill=OUTLINE, opacity=0.35)
    body += circle(50, 48, 44, fill="url(#b)", stroke=OUTLINE, stroke_width=5)
    body += ellipse(36, 30, 16, 8, fill="#ffffff", opacity=0.45, transform="rotate(-30 36 30)")
    body += mark
    return document(100, 100, body, defs)


def close_button():
    x = path("M34 32 L66 64 M66 32 L34 64", fill="none", stroke="#ffffff", stroke_width=11, stroke_linecap="round")
    return round_button("#ff7a7a", "#d8263a", x)


def more_button():
    dots = "".join(circle(30 + 20 * i, 48, 7, fill="#ffffff") for i in range(3))
    return round_button("#8fe0ff", "#2f86f0", dots)


def login_button():
    """The social login: two friends' heads and shoulders."""
    people = ""
    for cx, s in ((38, 0.85), (60, 1.0)):
        people += circle(cx, 38, 10 * s, fill="#ffffff")
        people += path(f"M{cx - 17 * s} 72 C{cx - 17 * s} 52 {cx + 17 * s} 52 {cx + 17 * s} 72 Z", fill="#ffffff")
    return round_button("#7f9cff", "#3f52d8", people)


def strip():
    """The ranking strip's backdrop: four empty places between the two round buttons at its ends."""
    w, h = 600, 190
    body = rect(4, 4, w - 8, h - 8, rx=30, fill="#4a2f9a", stroke="#ffffff", stroke_width=5)
    for i in range(4):
        x = 150 + i * 100
        body += circle(x, 80, 34, fill="#ffffff", opacity=0.18)
        body += rect(x - 32, 128, 64, 14, rx=7, fill="#ffffff", opacity=0.18)
    return document(w, h, body)


def stars_row(lit, kit):
    """Three stars in a shallow arc, the first `lit` of them lit: a level's stars as one picture."""
    w, h = 150, 60
    body = ""
    for i, (x, y) in enumerate(((25, 32), (75, 26), (125, 32))):
        star = kit.star_marker(i < lit)
        body += kit.embed(star, x - 24, y - 24, 48 / 64)
    return document(w, h, body)


def new_record():
    text = "NEW RECORD!"
    scale, weight, pad = 0.62, 16, 16
    w = round(text_width(text) * scale + 2 * pad)
    defs = glyph_gradient("w", "#fff6a0", "#ff8a1f")
    return document(w, round(100 * scale + 2 * pad), lettering(text, pad, pad, scale, "url(#w)", weight=weight), defs)


def mode_picture(mode, kit):
    """A scene of the level's goal, 280 x 200."""
    w, h = 280, 200
    defs = linear("s", [(0, "#dff4ff"), (1, "#b8e4ff")])
    body = rect(4, 4, w - 8, h - 8, rx=28, fill="url(#s)", stroke=OUTLINE, stroke_width=4)
    names = ["blue", "red", "green", "yellow", "violet"]
    ball = lambda name, x, y, d: kit.embed(kit.colour_ball(name), x - d / 2, y - d / 2, d / kit.SIZE)
    if mode == "Vertical":
        # rows hanging from the top, the top row marked with stars
        for r in range(3):
            for c in range(7 - (r % 2)):
                x = 42 + c * 33 + (16 if r % 2 else 0)
                body += ball(names[(c + r * 2) % 5], x, 40 + r * 29, 32)
        for c in range(3):
            body += kit.embed(kit.gold_star(48), 66 + c * 74 - 20, 4, 40 / 48)
        body += kit.embed(kit.colour_ball("red"), w / 2 - 18, 150, 36 / kit.SIZE)
    elif mode == "Rounded":
        body += kit.embed(kit.centre_ball(), w / 2 - 30, h / 2 - 30, 60 / kit.SIZE)
        for i in range(10):
            a = math.radians(i * 36)
            body += ball(names[i % 5], w / 2 + 62 * math.cos(a), h / 2 + 62 * math.sin(a), 34)
        body += path(f"M{w / 2 + 96} {h / 2 - 40} A100 100 0 0 1 {w / 2 + 96} {h / 2 + 40}", fill="none",
                     stroke="#2f86f0", stroke_width=6, stroke_linecap="round")
    elif mode == "Animals":
        for i, (x, y) in enumerate(((80, 70), (140, 52), (200, 70), (110, 110), (170, 110))):
            body += ball(names[i], x, y, 36)
        body += kit.embed(kit.butterfly(0), 98, 120, 84 / 128)
    else:  # CleanAllBall
        for i, (x, y) in enumerate(((90, 90), (130, 70), (170, 90), (110, 124), (150, 124), (190, 124))):
            body += ball(names[i % 5], x, y, 36)
        for x, y, s in ((56, 60, 26), (222, 58, 22), (230, 140, 18), (46, 140, 20)):
            body += path(rounded_star(x, y, s, s * 0.3, n=4), fill="#ffffff", stroke="#ffc21f", stroke_width=3)
    return document(w, h, body, defs)


def catalogue(kit):
    """(relative path, document) of every map and panel picture."""
    out = [(f"Map/map_bg_{i}", map_tile(i)) for i in range(len(MAP_TILES))]
    out += [("Map/path_dot", path_dot()), ("Map/level_open", level_button("#3fb0ff", "#ffffff")),
            ("Map/level_locked", level_button("#a8a4bc", "#dcd8e8")), ("Map/level_top", level_button("#ffc21f", "#fff6c0")),
            ("Map/character", character()), ("Map/avatar", avatar())]
    out += [(f"Map/stars_{n}", stars_row(n, kit)) for n in range(4)]
    out += [("Panels/board", board(600, 700, "#fff2c8", "#ffd98a")), ("Panels/ribbon", ribbon()),
            ("Panels/btn_green", wide_button("#8af06a", "#23a83a")), ("Panels/btn_orange", wide_button("#ffcf6a", "#f07a1f")),
            ("Panels/btn_close", close_button()), ("Panels/btn_more", more_button()),
            ("Panels/btn_login", login_button()), ("Panels/strip", strip()), ("Panels/new_record", new_record())]
    out += [(f"Panels/mode_{m}", mode_picture(m, kit)) for m in ("Vertical", "Rounded", "Animals", "CleanAllBall")]
    return out
