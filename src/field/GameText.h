// A text style set on the ranking panel: colour, outline colour and outline width (an outline is
// drawn when the width is above 0).
#pragma once

#include "engine/math.h"

struct GameText {
    engine::Color TextColor;
    engine::Color OutlineColor;
    float OutLineDistance = 0;
};
