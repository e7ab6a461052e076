// What the launcher, the aiming line and the landing preview draw with, until the renderer's own
// sprite, line and particle components are in the engine. Each mirrors the names of the engine
// component that replaces it, so the switch is one line each: the game logic (what is shown,
// where, in which colour) is already the real one and is what the tests read.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

/// A picture's tint and visibility (the sprite renderer's part the play code uses).
class SpriteLook : public engine::Component {
public:
    int sortingOrder = 0;
    engine::Color color() const { return color_; }
    void SetColor(engine::Color c) { color_ = c; }

private:
    engine::Color color_ = engine::Color::White();
};

/// A stroke through a few points with a width multiplier.
class LineStroke : public engine::Component {
public:
    float widthMultiplier = 1;
    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int n) { points_.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    engine::Vec3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? points_[static_cast<size_t>(i)] : engine::Vec3{}; }
    void SetPosition(int i, engine::Vec3 p) {
        if (i >= 0 && i < positionCount()) points_[static_cast<size_t>(i)] = p;
    }

private:
    std::vector<engine::Vec3> points_{2};
};

/// A particle emitter: play, stop, start colour and the particle cap.
class AimParticles : public engine::Component {
public:
    engine::Color startColor = engine::Color::White();
    int maxParticles = 1000;
    bool playOnAwake = true;
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};

namespace engine {
class Object;
}

/// The colour of a bubble's picture where the launcher effects read it (its middle, a little off
/// centre): the bubble colour's own tint; white for bubbles without a plain colour.
engine::Color BallPictureColor(const engine::Object* bubble);
