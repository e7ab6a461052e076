/*
 * Measures how far the lowest standing row is from its wanted height and tweens the field node by
 * that distance. Update gathers time, CheckFallintBall picks the bubble, and MoveMeshed starts the
 * tween together with a routine that holds the moving flag equally long. The flag and the move
 * count are static, shared by all instances.
 */
#include "field/CheckMeshMove.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "field/Arithmetic.h"
#include "field/CheckFallBall.h"
#include "field/creatorBall.h"
#include "play/mainscript.h"
#include "shared/SceneNames.h"

namespace {
// Below this a move has no length.
constexpr float kNoLength = 1e-4f;
}  // namespace

void CheckMeshMove::ResetMeshMoving() {
    mMeshIsMoving = false;
    // A routine still waiting now finds its number outdated and leaves the flag alone.
    ++moveCount_;
}

void CheckMeshMove::Update() { CheckFallintBall(1); }

void CheckMeshMove::OnDestroy() {
    // Its routine ends unrun with it: the shot must not wait on it.
    ResetMeshMoving();
}

engine::Object* CheckMeshMove::GetMeshes() {
    if (!Meshes) Meshes = engine::Find(scene_names::kMeshes);
    return Meshes.get();
}

void CheckMeshMove::CheckFallintBall(float moveTime) {
    mTime += engine::Time::deltaTime();
    if (mTime <= checkTime) return;
    checkTime = 1;
    mTime = 0;
    MoveMeshed(CheckFallBall::Instance().CheckLowestLineStatue(), moveTime);
}

float CheckMeshMove::LowestHeightFor(float aspect) {
    return Arithmetic::GetEquationY(0.5625f, -0.5f, 0.48128343f, 0.9f, aspect);
}

float CheckMeshMove::CountLowestHeight() {
    if (!IsCountLowestHeight) {
        mCountLowestHeight = LowestHeightFor(engine::Camera::kScreenWidth / engine::Camera::kScreenHeight);
        IsCountLowestHeight = true;
    }
    return mCountLowestHeight;
}

void CheckMeshMove::MoveMeshed(engine::Object* mLowestLineBall, float moveTime) {
    engine::Object* meshes = GetMeshes();
    if (!mLowestLineBall || !meshes) return;
    float a = mLowestLineBall->transform()->position().y - kLowestRowHeight;
    // The dead band is one-sided: a row slightly too high is left, one too low is corrected.
    if (a > 0 && a < kDeadBand) return;
    float from = meshes->transform()->position().y;
    // A bubble at 0.4 gives a = -0.5, so a field at 2 goes up to 2.5.
    float target = std::max(from - a, CountLowestHeight());
    if (std::fabs(target - from) < kNoLength) return;
    engine::Tween::MoveY(meshes->transform(), target, moveTime);
    StartCoroutine(UpdateMeshMoving(moveTime));
}

engine::Routine CheckMeshMove::UpdateMeshMoving(float delaytime) {
    const int move = ++moveCount_;
    mMeshIsMoving = true;
    co_await engine::WaitForSeconds(delaytime);
    if (move == moveCount_) mMeshIsMoving = false;
    // A new move may begin during this frame, hence the second check of the number.
    co_await engine::NextFrame();
    // The field stands still again: the scans' lookup follows it now rather than at the next landing.
    if (move == moveCount_)
        if (mainscript* ms = mainscript::GetMainCamer_mainscripts()) ms->KeepScansReady(creatorBall::Instance);
}
