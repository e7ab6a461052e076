"""The tutorials' pictures (Sprites/Tutorial/): the guide's speech bubble, the ring round a marked
spot, the card behind a tutorial window, and the thirteen pictures of the level help cards. Called
by gen_sprites.py."""

import math

from svgkit import circle, document, ellipse, linear, path, poly, radial, rect, rounded_star

OUTLINE = "#2a1850"
BALL = {"blue": "#1f86ff", "green": "#2fc43b", "red": "#ff3346", "violet": "#a64df6", "yellow": "#ffc61a",
        "stone": "#8a8f9c"}
W, H = 400, 300


def speech():
    """The guide's speech bubble, its tail at the left towards the guide."""
    body = path("M40 14 L440 14 Q466 14 466 40 L466 160 Q466 186 440 186 L40 186 Q14 186 14 160 L14 120 "
                "L0 96 L14 88 L14 40 Q14 14 40 14 Z", fill="#ffffff", stroke=OUTLINE, stroke_width=6,
                stroke_linejoin="round")
    body += rect(30, 26, 420, 14, rx=7, fill="#e9e2ff")
    return document(480, 200, body)


def ring():
    """The ring round the spot the player taps: bright, with a soft glow inside."""
    defs = radial("g", [(0, "#fff6b0", 0), (0.7, "#fff6b0", 0.15), (1, "#fff6b0", 0.6)])
    body = circle(100, 100, 92, fill="url(#g)")
    body += circle(100, 100, 84, fill="none", stroke="#ffd21f", stroke_width=10)
    body += circle(100, 100, 84, fill="none", stroke="#ffffff", stroke_width=3, stroke_dasharray="18 14")
    return document(200, 200, body, defs)


def card():
    """The card behind a tutorial window and the level help card."""
    defs = linear("c", [(0, "#fffaf0"), (1, "#ffe8c4")])
    body = rect(10, 16, 580, 780, rx=48, fill=OUTLINE, opacity=0.3)
    body += rect(10, 6, 580, 780, rx=48, fill="url(#c)", stroke=OUTLINE, stroke_width=8)
    body += rect(40, 34, 520, 24, rx=12, fill="#ffffff", opacity=0.7)
    return document(600, 800, body, defs)


# --- the help cards' pictures --------------------------------------------------------------------

def bub(cx, cy, r, colour, opacity=1.0):
    """A bubble: its colour, a darker rim and a shine."""
    c = BALL.get(colour, colour)
    out = circle(cx, cy, r, fill=c, stroke=OUTLINE, stroke_width=max(2, r * 0.12), opacity=opacity)
    out += ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.32, r * 0.2, fill="#ffffff", opacity=0.6 * opacity,
                   transform=f"rotate(-30 {cx - r * 0.35:.1f} {cy - r * 0.4:.1f})")
    return out


def dots(points, r=5, fill="#ffffff"):
    return "".join(circle(x, y, r, fill=fill, stroke=OUTLINE, stroke_width=2) for x, y in points)


def line_dots(x0, y0, x1, y1, n):
    return [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(1, n)]


def burst(cx, cy, r, fill="#fff27a"):
    return path(rounded_star(cx, cy, r, r * 0.45, n=8), fill=fill, stroke="#ff9a00", stroke_width=3)


def arrow(x0, y0, x1, y1, colour="#7a4cf0", width=8):
    """A straight arrow from (x0, y0) to (x1, y1)."""
    a = math.atan2(y1 - y0, x1 - x0)
    hx, hy = x1 - 18 * math.cos(a), y1 - 18 * math.sin(a)
    left = (hx + 12 * math.cos(a + math.pi / 2), hy + 12 * math.sin(a + math.pi / 2))
    right = (hx + 12 * math.cos(a - math.pi / 2), hy + 12 * math.sin(a - math.pi / 2))
    out = path(f"M{x0:.1f} {y0:.1f} L{hx:.1f} {hy:.1f}", stroke=colour, stroke_width=width, stroke_linecap="round",
               fill="none")
    out += path(poly([(x1, y1), left, right]), fill=colour, stroke=colour, stroke_width=2, stroke_linejoin="round")
    return out


def frame(body):
    defs = linear("sky", [(0, "#bfe6ff"), (1, "#e9f7ff")])
    back = rect(4, 4, W - 8, H - 8, rx=28, fill="url(#sky)", stroke=OUTLINE, stroke_width=6)
    return document(W, H, back + body, defs)


def row(y, colours, x0=60, step=40, r=19):
    return "".join(bub(x0 + i * step, y, r, c) for i, c in enumerate(colours) if c)


def launcher(x=200, y=262, colour="green"):
    return ellipse(x, y + 14, 44, 12, fill=OUTLINE, opacity=0.25) + bub(x, y, 22, colour)


def pic_shoot():
    body = row(46, ["blue", "blue", "green", "green", "green", "green", "blue", "blue"])
    body += row(80, ["red", "blue", "red", "green", "green", "red", "blue"], x0=80)
    body += dots(line_dots(200, 240, 200, 100, 6)) + burst(200, 96, 22)
    return frame(body + launcher())


def pic_swap():
    body = row(50, ["yellow", "blue", "blue", "yellow", "yellow", "blue", "blue", "yellow"])
    body += bub(160, 236, 24, "yellow") + bub(250, 250, 18, "blue")
    body += path("M160 196 Q205 150 250 214", fill="none", stroke="#7a4cf0", stroke_width=8, stroke_linecap="round")
    body += path(poly([(256, 228), (234, 210), (258, 200)]), fill="#7a4cf0")
    body += path("M250 282 Q205 296 168 272", fill="none", stroke="#7a4cf0", stroke_width=8, stroke_linecap="round")
    body += path(poly([(156, 262), (180, 262), (170, 284)]), fill="#7a4cf0")
    return frame(body)


def pic_wall():
    body = rect(352, 14, 26, 272, rx=10, fill="#7b5c3d", stroke=OUTLINE, stroke_width=4)
    body += row(46, ["red", "red", "blue", "blue", "red", "red", "yellow"], x0=80)
    body += dots(line_dots(200, 240, 340, 140, 6) + line_dots(340, 140, 318, 72, 3)) + burst(318, 60, 16)
    return frame(body + launcher(colour="yellow"))


def pic_clean_all():
    body = rect(70, 36, 260, 170, rx=18, fill="#ffffff", opacity=0.5, stroke=OUTLINE, stroke_width=4,
                stroke_dasharray="14 10")
    body += bub(140, 110, 20, "red", 0.35) + bub(260, 140, 20, "blue", 0.35)
    body += path("M150 136 L190 176 L262 86", fill="none", stroke="#2fc43b", stroke_width=18, stroke_linecap="round",
                 stroke_linejoin="round")
    return frame(body + launcher(colour="red"))


def pic_combo():
    body = "".join(burst(90 + i * 110, 130 - i * 12, 26 + i * 12) for i in range(3))
    body += "".join(bub(90 + i * 110, 130 - i * 12, 14, c) for i, c in enumerate(["green", "red", "blue"]))
    body += arrow(70, 230, 330, 190, "#ff7a3d")
    return frame(body)


def ring_of(cx, cy, rr, n, colours, r=17, gap=None):
    out = ""
    for i in range(n):
        if gap is not None and i == gap:
            continue
        a = 2 * math.pi * i / n
        out += bub(cx + rr * math.cos(a), cy + rr * math.sin(a), r, colours[i % len(colours)])
    return out


def centre(cx, cy, r):
    defs = ""
    return (circle(cx, cy, r + 6, fill="#fff27a", opacity=0.6) + circle(cx, cy, r, fill="#ffffff", stroke=OUTLINE,
            stroke_width=4) + path(rounded_star(cx, cy, r * 0.7, r * 0.3), fill="#ffc61a", stroke="#ff9a00",
            stroke_width=3) + defs)


def pic_wheel():
    body = centre(200, 120, 24) + ring_of(200, 120, 62, 12, ["red", "blue", "green"])
    body += path("M292 70 Q320 120 292 170", fill="none", stroke="#7a4cf0", stroke_width=8, stroke_linecap="round")
    body += path(poly([(280, 172), (304, 160), (300, 186)]), fill="#7a4cf0")
    return frame(body + launcher(colour="blue"))


def pic_moves():
    body = row(46, ["violet", "yellow", "yellow", "red", "red", "yellow", "violet", "red"])
    body += rect(270, 200, 100, 74, rx=18, fill="#ffffff", stroke=OUTLINE, stroke_width=5)
    body += "".join(rect(286 + i * 24, 218, 16, 38, rx=6, fill="#ff7a3d" if i == 2 else "#7a4cf0") for i in range(3))
    body += arrow(330, 196, 330, 100, "#ff7a3d", 6)
    return frame(body + launcher(150, 250, "violet"))


def pot(x, y, w, colour):
    return path(poly([(x - w / 2, y), (x + w / 2, y), (x + w / 2 - 12, y + 56), (x - w / 2 + 12, y + 56)]),
                fill=colour, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")


def pic_pots():
    body = pot(70, 220, 90, "#7fb8ff") + pot(165, 220, 90, "#ff8fc0") + pot(260, 220, 90, "#8ce07a")
    body += pot(345, 220, 80, "#c99cff")
    body += bub(165, 120, 18, "red") + bub(260, 80, 18, "green") + bub(210, 170, 16, "blue")
    body += arrow(165, 146, 165, 200, "#ffffff", 6) + arrow(260, 104, 260, 200, "#ffffff", 6)
    body += burst(212, 196, 16)
    return frame(body)


def pic_stars():
    body = "".join(path(rounded_star(100 + i * 100, 140 - (20 if i == 1 else 0), 56, 24), fill="#ffcf1f",
                        stroke="#f29200", stroke_width=6) for i in range(3))
    return frame(body)


def pic_ring_gap():
    body = centre(200, 116, 24) + ring_of(200, 116, 62, 12, ["violet", "yellow"], gap=3)
    body += dots(line_dots(200, 250, 200, 150, 5)) + burst(200, 190, 14)
    return frame(body + launcher(colour="yellow"))


def pic_clear_last():
    body = bub(120, 80, 20, "green") + bub(280, 110, 20, "red") + bub(200, 60, 20, "blue")
    body += arrow(120, 104, 90, 190, "#7a4cf0", 6) + arrow(280, 134, 320, 200, "#7a4cf0", 6)
    body += arrow(200, 84, 200, 170, "#7a4cf0", 6)
    return frame(body + launcher(colour="green"))


def stone(cx, cy, r):
    return (circle(cx, cy, r, fill=BALL["stone"], stroke=OUTLINE, stroke_width=4) +
            path(f"M{cx - r * 0.5:.1f} {cy - r * 0.1:.1f} L{cx:.1f} {cy + r * 0.3:.1f} L{cx + r * 0.45:.1f} "
                 f"{cy - r * 0.2:.1f}", fill="none", stroke="#5a5f6c", stroke_width=4, stroke_linecap="round"))


def pic_stones():
    body = row(46, ["blue", "red", "blue", "red", "blue", "red", "blue", "red"])
    body += stone(140, 90, 20) + stone(260, 90, 20) + burst(200, 70, 16)
    body += arrow(140, 116, 140, 200, "#ff7a3d", 6) + arrow(260, 116, 260, 200, "#ff7a3d", 6)
    return frame(body + launcher(colour="red"))


def pic_misty():
    body = "".join(bub(120 + i * 80, 90, 26, c, 0.45) for i, c in enumerate(["blue", "green", "red"]))
    body += "".join(ellipse(120 + i * 80, 90, 34, 18, fill="#ffffff", opacity=0.55) for i in range(3))
    body += dots(line_dots(200, 240, 200, 120, 5)) + burst(200, 110, 18)
    return frame(body + launcher(colour="green"))


CARD_PICTURES = [("1", pic_shoot), ("2", pic_swap), ("3", pic_wall), ("4", pic_clean_all), ("5", pic_combo),
                 ("6", pic_wheel), ("7", pic_moves), ("8", pic_pots), ("11", pic_stars), ("15", pic_ring_gap),
                 ("17", pic_clear_last), ("26", pic_stones), ("41", pic_misty)]


def catalogue():
    """(relative path, document) of every picture here."""
    out = [("Tutorial/speech", speech()), ("Tutorial/ring", ring()), ("Tutorial/card", card())]
    return out + [(f"Tutorial/card_{level}", draw()) for level, draw in CARD_PICTURES]
