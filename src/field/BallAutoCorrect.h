// Keeps the bubbles of a turning field upright: the Rounded field turns about its centre bubble,
// and each time it has turned every registered bubble gets its world rotation set back so that
// the faces do not spin with the field. The registry holds the bubbles of the level being
// played: it is emptied when a level's field is built, and bubbles gone since are dropped.
#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "shared/ProcessState.h"

class BallAutoCorrect {
public:
    static inline std::vector<engine::Ref<engine::Object>> List_ballRotation;
    /// The upright rotation last applied, as Euler angles.
    static inline engine::Vec3 Eamprotation{};

    static void AddBall(engine::Object* bubble);
    /// Rights every registered bubble for the field's Euler angles (the field turns about z only,
    /// so its y angle is 0 and every bubble ends upright).
    static void Notif(engine::Vec3 meshRotation);
    static void CleanBall();
    /// Back to the start-up state (see ProcessState); a level start empties the registry too.
    static void Reset() { CleanBall(); }
    static inline const bool kRegistered =
        ProcessState::Register("BallAutoCorrect", &BallAutoCorrect::Reset, &BallAutoCorrect::CleanBall);
};
