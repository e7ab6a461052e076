"""The pictures of the level panels' ranking strip (Sprites/Panels/): its backdrop and its "more"
button. Called by gen_sprites.py."""

from svgkit import circle, document, ellipse, linear, rect

OUTLINE = "#2a1850"


def strip():
    """The ranking strip's backdrop: the login button's place at the left, three empty places for
    the ranked players, and the round "more" button at the right."""
    w, h = 600, 170
    body = rect(4, 4, w - 8, h - 8, rx=30, fill="#4a2f9a", stroke="#ffffff", stroke_width=5)
    for i in range(3):
        x = 300 + i * 80
        body += circle(x, 70, 28, fill="#ffffff", opacity=0.18)
        body += rect(x - 28, 112, 56, 12, rx=6, fill="#ffffff", opacity=0.18)
    return document(w, h, body)


def more_button():
    defs = linear("b", [(0, "#8fe0ff"), (1, "#2f86f0")])
    body = circle(50, 54, 44, fill=OUTLINE, opacity=0.35)
    body += circle(50, 48, 44, fill="url(#b)", stroke=OUTLINE, stroke_width=5)
    body += ellipse(36, 30, 16, 8, fill="#ffffff", opacity=0.45, transform="rotate(-30 36 30)")
    body += "".join(circle(30 + 20 * i, 48, 7, fill="#ffffff") for i in range(3))
    return document(100, 100, body, defs)


def catalogue():
    """(relative path, document) of every picture here."""
    return [("Panels/strip", strip()), ("Panels/btn_more", more_button())]
