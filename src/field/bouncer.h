// The second component of every bubble: its timed, straight moves that are not flight. The next
// bubble's move into the launcher slot (on arrival it can be shot and the slots refill), the
// one-row drop of the arcade drop-down, and a general move. Each frame it grows back a bubble that
// rises into the field and removes bubbles far below the pots or parked off the field.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

class bouncer : public engine::Component {
public:
    engine::Vec3 tempPosition{};
    engine::Vec3 targetPrepare{};
    bool isPaused = false;
    bool startBounce = false;
    float startTime = 0;
    /// Row shift of the bubble's cell (0 or 0.33), used by the drop-down.
    float offset = 0;
    std::vector<engine::Ref<engine::Object>> nearBalls;
    engine::Ref<engine::Object> Meshes;
    int countNEarBalls = 0;
    float gameOverBorder = 0;
    float mTime = 0;
    float MaxTime = 1;
    bool IsRecoverScale = false;
    std::string EampTag;
    engine::Ref<engine::Object> EampObjcet;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Moves the bubble into the launcher slot at `point` (0.3 s, 0.1 s while winning).
    void bounceToCatapult(engine::Vec3 point);
    /// Arrival in the launcher: the bubble can be shot and the slots refill again.
    void newBall();
    void bounceTo(engine::Vec3 point);
    /// One row down onto the cell below (only while the cells' colliders are on).
    void dropDown();
    void checkNextNearestColor(std::vector<engine::Ref<engine::Object>>& b, int counter);
    void RecoverScale();
    void CheckOurSelf();

private:
    void BeginMove(engine::Vec3 target);
};
