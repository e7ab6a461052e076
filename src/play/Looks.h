// What the launcher, the aiming line and the landing preview draw with: the engine's sprite,
// line and particle components under the names the launcher code uses for them.
#pragma once

#include "engine/line.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/sprite.h"

using SpriteLook = engine::SpriteRenderer;
using LineStroke = engine::LineRenderer;
using AimParticles = engine::ParticleSystem;

namespace engine {
class Object;
}

/// The colour of a bubble's picture where the launcher effects read it: at (0.6, 0.6) of its
/// sprite; the colour's own tint when the bubble has no picture yet.
engine::Color BallPictureColor(const engine::Object* bubble);
