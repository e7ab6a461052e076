// The colour that the launcher effects take from a bubble's picture.
#pragma once

#include "engine/math.h"

namespace engine {
class Object;
}

/// The colour of a bubble's picture where the launcher effects read it: at (0.6, 0.6) of its
/// sprite; the colour's own tint when the bubble has no picture yet.
engine::Color BallPictureColor(const engine::Object* bubble);
