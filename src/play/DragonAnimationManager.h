// The colour-ball burst of the second skeleton kind, on the level scene's "ColorBallAni": an
// armature moved to a point and played. Nothing in play calls it; the burst that plays is
// SpineAnimationManager's.
#pragma once

#include "engine/handle.h"
#include "engine/math.h"
#include "shared/ProcessState.h"

namespace engine {
class Armature;
}

class DragonAnimationManager {
public:
    /// Made on first use.
    static DragonAnimationManager& Instance();
    /// Replaces the instance with a new one (the armature is looked up again).
    static void Init();

    /// The armature on "ColorBallAni", looked up once.
    engine::Ref<engine::Armature> ColorBallArmature;

    /// Moves the armature to `pos` and plays its default animation.
    void ColorBall_PlayAnimationg(engine::Vec3 pos);

    /// Back to the start-up state (see ProcessState).
    static void Reset() { Init(); }
    static inline const bool kRegistered = ProcessState::Register("DragonAnimationManager", &DragonAnimationManager::Reset);

private:
    bool looked_ = false;
};
