// The turn of a Rounded field, on the field object "-Meshes" of a Rounded level: its position is
// the centre of the turn (the centre bubble's cell). After each landing the field turns a little,
// by an angle that depends on where the bubble landed relative to the launcher and the centre,
// eased in over the following frames; the bubbles are kept upright meanwhile (BallAutoCorrect).
//
// The engine's rotations are degrees about z, so the field's rotation is kept as an angle; the
// easing is the normalised linear blend of the two rotations as unit quaternions about z.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "shared/ProcessState.h"

class LockLevelRounded : public engine::Component {
public:
    engine::Vec3 staticPos{};
    static inline engine::Ref<LockLevelRounded> Instance;
    engine::Vec3 dir{}, ballPos{};
    /// The last turn, in degrees (positive turns clockwise: about the back axis).
    float angle = 0;
    /// The rotation the field is easing toward, in degrees about z.
    float newRot = 0;
    bool addForce = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Starts a turn after a landing at `_ballPos` (`_dir` is not used). A turn that starts while
    /// an earlier one is still easing is added to the rotation reached so far.
    void Rotate(engine::Vec3 _dir, engine::Vec3 _ballPos);
    /// The turn for a landing at `landed`, with the launcher at `launcher` and the centre at
    /// `centre`: a quarter of the angle between launcher-to-bubble and centre-to-bubble, negated
    /// right of the centre.
    static float TurnAngle(engine::Vec2 launcher, engine::Vec2 landed, engine::Vec2 centre);
    /// The rotation `t` of the way from `from` to `to` (degrees about z), blended as quaternions.
    static float Nlerp(float from, float to, float t);
    /// Whether two rotations count as equal (the easing stops there).
    static bool SameRotation(float a, float b);

    /// Back to the start-up state (see ProcessState).
    static void Reset() { Instance.reset(); }
    static inline const bool kRegistered = ProcessState::Register("LockLevelRounded", &LockLevelRounded::Reset);
};
