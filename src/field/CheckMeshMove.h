// The field scroll of the Vertical and CleanAllBall modes, on the scene object "StartFallMesh":
// once a second it moves the field "-Meshes" up or down so that its lowest row of standing
// bubbles stands at height 0.9, never below a floor set by the screen's shape. While the field
// moves the shot waits. A move of no length does not hold the shot, only the latest move's end
// releases it, and the flag is cleared at each level start and when the watcher goes. The frame
// after that end, the level controller's scans are made ready for the field where it now stands.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "shared/ProcessState.h"

class CheckMeshMove : public engine::Component {
public:
    static constexpr float kLowestRowHeight = 0.9f;
    static constexpr float kDeadBand = 0.05f;

    static inline bool mMeshIsMoving = false;
    float checkTime = 1;
    float mTime = 0;
    bool IsCountLowestHeight = false;
    float mCountLowestHeight = 0;

    void Update() override;
    void OnDestroy() override;

    static bool GetMeshMovestatue() { return mMeshIsMoving; }
    bool MeshIsMoving() const { return mMeshIsMoving; }
    void MeshIsMoving(bool v) { mMeshIsMoving = v; }
    /// The level start: no field is moving.
    static void ResetMeshMoving();
    /// Back to the start-up state (see ProcessState).
    static void Reset() { ResetMeshMoving(); }
    static inline const bool kRegistered =
        ProcessState::Register("CheckMeshMove", &CheckMeshMove::Reset, &CheckMeshMove::ResetMeshMoving);

    /// The field node "-Meshes", found once.
    engine::Object* GetMeshes();
    void CheckFallintBall(float moveTime);
    /// Moves the field so that `mLowestLineBall` comes to the row height, in `moveTime` seconds.
    void MoveMeshed(engine::Object* mLowestLineBall, float moveTime);
    /// The lowest height the field node may be moved to on this screen (computed once).
    float CountLowestHeight();
    /// The floor for a screen of this width / height.
    static float LowestHeightFor(float aspect);
    engine::Routine UpdateMeshMoving(float delaytime);

private:
    /// Counts the moves: a move's end releases the shot only when no later move has begun.
    static inline int moveCount_ = 0;
    engine::Ref<engine::Object> Meshes;
};
