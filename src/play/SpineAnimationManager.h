// The colour-ball burst: the skeleton on the level scene's "ColorBallAni2" moved to where a colour
// ball stopped and played once. A plain object made on first use and kept for the run; the
// skeleton is looked up the first time a burst needs it and again once that scene has gone.
#pragma once

#include <functional>

#include "engine/handle.h"
#include "engine/math.h"
#include "shared/ProcessState.h"

namespace engine {
class SkeletonAnimation;
}

class SpineAnimationManager {
public:
    /// The moment of a burst at which a caller's action runs.
    enum class SpineAnimationEvevnt { start = 0, end = 1, complete = 2 };

    static SpineAnimationManager& Instance();

    /// The burst's skeleton, none when the scene has no "ColorBallAni2".
    engine::Ref<engine::SkeletonAnimation> ColorBallSpine;

    /// Moves the burst to `pos` and plays its "active" once. An `action` is subscribed to that
    /// moment of every burst from now on, not of this one alone: subscriptions are never removed.
    void PlayColorballSpineAnimation(engine::Vec3 pos, SpineAnimationEvevnt evevnt, std::function<void()> action);

    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("SpineAnimationManager", &SpineAnimationManager::Reset);

private:
    engine::SkeletonAnimation* GetColorBallSpine();
};
