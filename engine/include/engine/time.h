// Game time: a logical frame is always 1/60 s, with exactly one physics step per frame.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static float deltaTime() { return kFrame; }
    static float fixedDeltaTime() { return kFrame; }
    /// Seconds of game time at the start of this frame.
    static float time();
    static double timeAsDouble();
    /// Frames begun since the engine started (the first frame is 1).
    static int64_t frameCount();
};

}  // namespace engine
