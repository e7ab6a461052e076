#!/usr/bin/env python3
"""Writes the layout data of the screens under resources/Layouts/<name>.json.

`LevelScene`: the pots with their values, the bees' seats and the launcher character's place.
`LevelsMap`: the level map in world units (y up, x centred on the map, level 1 at the bottom):
the background tiles, the place of each level button and of the character on it, the path the
character walks, the camera's bounds, and the pictures of the buttons. The map pictures of
gen_sprites.py are drawn from the same places. The output is deterministic.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue as catalogue_file  # noqa: E402
import gen_skeletons  # noqa: E402
import gen_sprites  # noqa: E402
import ui_sprites as ui  # noqa: E402

CAMERA_HALF_HEIGHT = ui.TILE_H / 2  # the level scene's camera shows one tile's height


def r3(v):
    return round(v, 3)


def levels_map():
    places = ui.level_places()
    b = ui.BUTTON
    return {
        "size": [ui.MAP_W, r3(ui.MAP_H)],
        "tiles": [{"sprite": f"Sprites/Map/bg_{k}", "center": [0, r3((k + 0.5) * ui.TILE_H)],
                   "size": [ui.MAP_W, ui.TILE_H]} for k in range(ui.MAP_TILES)],
        # the camera's centre stays inside these heights, so that the map always fills the screen
        "cameraBounds": [r3(CAMERA_HALF_HEIGHT), r3(ui.MAP_H - CAMERA_HALF_HEIGHT)],
        "button": {
            "size": [b, b],
            "sprite": "Sprites/Map/level_button",
            "topSprite": "Sprites/Map/level_button_top",
            "lock": {"sprite": "Sprites/Map/level_lock", "size": [b, b]},
            # Star1..Star3 over the button's top edge
            "stars": [{"sprite": "Sprites/Map/level_star", "offset": [r3(dx * b), r3(dy * b)], "size": [0.36, 0.36]}
                      for dx, dy in ((-0.36, 0.42), (0, 0.56), (0.36, 0.42))],
            # SolidStars0..SolidStars3 under the button
            "solidStars": {"sprites": [f"Sprites/Map/stars_{n}" for n in range(4)], "offset": [0, r3(-0.62 * b)],
                           "size": [r3(1.1 * b), r3(1.1 * b * 72 / 160)]},
            "number": {"offset": [0, 0], "fontSize": 40},
        },
        "character": {"sprite": "Sprites/Map/character", "size": [0.9, r3(0.9 * 154 / 120)]},
        "levels": [{"number": i + 1, "name": f"Level{i + 1:02d}", "position": [x, y],
                    # where the character stands for this level: on top of its button
                    "pathPivot": [x, r3(y + 0.95 * b)]} for i, (x, y) in enumerate(places)],
    }


def level_scene():
    """Places in the level scene that its pictures were drawn for (world units, the screen's centre
    at 0, 14.4 units tall)."""
    pot_w = 1.6
    pot = [pot_w, r3(pot_w * 150 / 180)]
    # the middle pots, harder to reach under a wide field, pay more
    scores = {"Bule": 10, "Pink": 30, "Green": 30, "Purple": 10}
    people_w, people_h = gen_skeletons.people_size()
    return {
        "pots": [{"name": f"Pot_{c}", "position": [r3(-2.7 + 1.8 * i), -5.35], "size": pot, "score": scores[c],
                  "sprite": f"Sprites/Pots/Pot_{c}", "splash": f"Sprites/Pots/splash_{c}",
                  # the splash shows 0.9 above the pot and 0.35 to its left
                  "splashSize": [1.0, 1.0]} for i, c in enumerate(gen_sprites.POTS)],
        # the bees' seats ("Spiders"), to the sides between the field and the pots
        "beeSlots": [[-3.3, -1.2], [-2.4, -1.9], [3.3, -1.2], [2.4, -1.9], [3.3, -2.7], [2.4, -3.3]],
        "bee": {"skeleton": "bee", "size": [0.6, 0.525]},
        # "PeopleParent/People", beside the launcher
        "character": {"skeleton": "People", "position": [-2.75, -3.75], "size": [people_w, people_h]},
    }


def catalogue():
    return [("LevelsMap", levels_map()), ("LevelScene", level_scene())]


def main():
    return catalogue_file.run(__doc__, "Layouts", ".json", "layouts",
                              lambda: [(name, catalogue_file.json_text(data)) for name, data in catalogue()])


if __name__ == "__main__":
    sys.exit(main())
