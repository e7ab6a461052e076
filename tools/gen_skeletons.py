#!/usr/bin/env python3
"""Writes the skeletal data of the game under resources/Skeletons/<name>.json.

Our skeletal player shows one picture per animation (or per skin), drawn at a world size, for the
animation's duration; bones are child objects at fixed places. See engine/include/engine/skeleton.h
for the format. The pictures are sprites of gen_sprites.py. The output is deterministic.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue as catalogue_file  # noqa: E402
import gen_sprites  # noqa: E402

BUBBLE = 0.7  # a bubble's drawn size in world units
FIELD_WIDTH = 8.0


def look(sprite, w, h=None):
    return {"sprite": "Sprites/" + sprite, "size": [w, h if h is not None else w]}


def anim(duration, sprite=None, w=None, h=None):
    if sprite is None:
        return duration
    return dict({"duration": duration}, **look(sprite, w, h))


def people_size():
    w = 1.3
    return w, round(w * gen_sprites.PEOPLE_H / gen_sprites.PEOPLE_W, 3)


def people():
    w, h = people_size()
    durations = {"Respiratory": 2.0, "Boot": 1.2, "Look1_1": 0.5, "Look1_2": 1.0, "Look1_3": 0.4, "Look2": 0.6,
                 "Like": 1.2, "Se": 1.0, "Reward": 1.0, "Sad": 1.5}
    assert set(durations) == set(gen_sprites.PEOPLE)
    hx, hy = gen_sprites.people_hand()
    ppu = gen_sprites.PEOPLE_W / w
    hand = [round((hx - gen_sprites.PEOPLE_W / 2) / ppu, 3), round((gen_sprites.PEOPLE_H / 2 - hy) / ppu, 3)]
    return {
        "animations": {s: anim(durations[s], f"People/{s}", w, h) for s in gen_sprites.PEOPLE},
        "look": look("People/Respiratory", w, h),
        "bones": {"hand_21": hand},
        "defaultAnimation": "Respiratory",
        "playTimes": 1,
    }


def catalogue():
    """Every skeleton as (relative path, data)."""
    misty_skins = {"default": look("Effects/mist_burst", 0.95)}
    # the skins are named by the revealed colour; violet's skin is "purple"
    for skin, colour in (("blue", "blue"), ("green", "green"), ("red", "red"), ("purple", "violet"),
                         ("yellow", "yellow")):
        misty_skins[skin] = look(f"Effects/mist_{colour}", 0.95)
    out = [
        # hidden until the bubble is revealed; the reveal shows the skin of its colour
        ("Addlement/misty", {"animations": {"miwupaopao": 1.2}, "skins": misty_skins,
                             "defaultAnimation": "miwupaopao"}),
        # the fuse burns while the bomb waits; the explosion covers the radius it pops
        ("Addlement/bomb", {"animations": {"idle": anim(0.6, "Effects/bomb_fuse", BUBBLE),
                                           "baozhapaopao_vfx": anim(0.6, "Effects/boom", 2.2)},
                            "look": look("Effects/bomb_fuse", BUBBLE), "defaultAnimation": "idle"}),
        ("Addlement/lightning", {"animations": {"idle": anim(1.0, "Effects/lightning_aura", 0.8),
                                                "shandainpaopao_vfx": anim(0.3, "Effects/lightning_charge", 1.4)},
                                 "look": look("Effects/lightning_aura", 0.8), "defaultAnimation": "idle"}),
        # the strike, moved to the field's middle: a bolt across the whole row
        ("Addlement/lightning2", {"animations": {"shandianpaopao_vfx_2": anim(0.3, "Effects/lightning_strike",
                                                                              FIELD_WIDTH, 1.2)}}),
        # the tutorial card's screen-space copies show the bubble itself
        ("Addlement/Bomb_UI", {"animations": {"idle": anim(0.6, "Balls/ball_bomb", BUBBLE),
                                              "baozhapaopao_vfx": anim(0.6, "Effects/boom", 1.4)},
                               "look": look("Balls/ball_bomb", BUBBLE), "defaultAnimation": "idle"}),
        ("Addlement/LightningUI", {"animations": {"idle": anim(1.0, "Balls/ball_lightning", BUBBLE),
                                                  "shandainpaopao_vfx": anim(0.3, "Effects/lightning_charge", 1.4)},
                                   "look": look("Balls/ball_lightning", BUBBLE), "defaultAnimation": "idle"}),
        ("Addlement/LightningUI2", {"animations": {"shandianpaopao_vfx_2": anim(0.3, "Effects/lightning_strike",
                                                                                3.0, 0.5)}}),
        # the bee's two stages; both loop
        ("bee", {"animations": {"Anim_bee": anim(0.4, "Creatures/bee_0", 0.6, 0.525),
                                "Anim_bee_x2": anim(0.4, "Creatures/bee_1", 0.6, 0.525)},
                 "look": look("Creatures/bee_0", 0.6, 0.525), "defaultAnimation": "Anim_bee", "playTimes": 0}),
        # the colour ball's burst where it lands: it fades out and is gone until the next one
        ("ColorBallAni2", {"animations": {"active": dict(anim(0.8, "Effects/rainbow_ring", 2.2), fade=True)}}),
        ("ColorBallAni", {"animations": {"active": dict(anim(0.8, "Effects/rainbow_ring", 2.2), fade=True)},
                          "defaultAnimation": "active", "playTimes": 1}),
        ("People", people()),
    ]
    return out


def main():
    return catalogue_file.run(__doc__, "Skeletons", ".json", "skeletons",
                              lambda: [(name, catalogue_file.json_text(data)) for name, data in catalogue()])


if __name__ == "__main__":
    sys.exit(main())
