/*
 * Turns a held touch into a launcher angle, frame by frame. Update passes through the game-state
 * gates, then the touch latch Draw, then AimAngle; a failure at any of these ends in Refuse, which
 * closes the line and stops the particles. HadOpen makes opening and closing act only on a change,
 * so both can be called each frame. IsPlay does the same for the character's animation, once per
 * press.
 */
#include "play/BallShotPoint.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "field/Grid.h"
#include "field/MGameSwitch.h"
#include "play/DrawLine.h"
#include "play/Looks.h"
#include "play/PeopleContranl.h"
#include "play/mainscript.h"

// Degrees from straight up, positive to the left: (1, 1) gives 45 - 90 = -45, (-1, 1) gives -45 +
// 90 = 45. A refused offset leaves degrees untouched.
bool BallShotPoint::AimAngle(engine::Vec2 offset, float& degrees) {
    if (!(offset.y > 0.5f) || offset.x == 0) return false;
    float a = std::atan(offset.y / offset.x) * 180 / 3.1415927f;
    degrees = offset.x > 0 ? a - 90 : a + 90;
    return true;
}

void BallShotPoint::Start() {
    StartPoint = transform()->position();
    for (auto& p : PRS) {
        if (!p) continue;
        p->Stop();
        p->maxParticles = 100;
        p->playOnAwake = false;
    }
}

void BallShotPoint::Refuse() {
    MGameSwitch::CloseLineOnAngle(true);
    CloseParticleSystem();
}

void BallShotPoint::Update() {
    mainscript* ms = mainscript::Instance.get();
    if (!MGameSwitch::GetGameLogicActiveStatue() || (ms && (ms->DestoryCoring() || ms->GetRoundModeWinBanClick()))) {
        // With no aim in progress there is nothing to close, so the line's state is left alone
        // here.
        if (!Draw) return;
        Draw = false;
        Refuse();
        return;
    }
    if (MGameSwitch::IsBanGameingClickShot()) {
        Draw = false;
        Refuse();
        return;
    }
    if (engine::Input::GetMouseButton(0)) {
        // The ban stops a new aim from starting; one already latched goes on.
        if (!Draw && !MGameSwitch::LeadManager::IsBanChangeBall()) Draw = true;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        IsPlay = false;
        Draw = false;
    }
    if (!Draw) {
        Refuse();
        return;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    dir = cam->ScreenToWorldPoint(engine::Vec3(engine::Input::mousePosition()));
    count = dir - StartPoint;
    float a = 0;
    // Both tests are needed: with the launcher at y = -4, a touch at -3 is 1 above it but still
    // under -2.5. Draw stays set, so sliding back up resumes the aim.
    if (!AimAngle(count, a) || !(dir.y > kLowestShotY)) {
        Refuse();  // the pointer keeps its last angle
        return;
    }
    MGameSwitch::CloseLineOnAngle(false);
    PlayPeopleAni();
    transform()->SetRotation(a);
    OpenParttcleSystem();
}

void BallShotPoint::CloseParticleSystem() {
    if (!HadOpen) return;
    HadOpen = false;
    for (auto& p : PRS)
        if (p) p->Stop();
    if (DrawLine* line = DrawLine::GetDraswLine()) {
        line->CloseTargetpoint();
        if (engine::Object* ghost = line->GetPrefabPoint()) ghost->SetActive(false);
    }
}

void BallShotPoint::OpenParttcleSystem() {
    if (HadOpen) return;
    HadOpen = true;
    for (auto& p : PRS) {
        if (!p) continue;
        p->Play();
        PRSColorUpdate(p.get());
    }
    if (DrawLine* line = DrawLine::GetDraswLine()) {
        line->ShowTargetPoint();
        if (engine::Object* ghost = line->GetPrefabPoint()) ghost->SetActive(true);
    }
}

void BallShotPoint::PRSColorUpdate(engine::ParticleSystem* particle) {
    mainscript* ms = mainscript::Instance.get();
    Grid* slot = ms ? ms->GetBoxCatapult_Grid() : nullptr;
    // An empty launcher slot leaves the particles their previous colour.
    if (!particle || !slot || !slot->Busy()) return;
    particle->startColor = BallPictureColor(slot->Busy());
}

void BallShotPoint::PlayPeopleAni() {
    if (IsPlay) return;
    IsPlay = true;
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Look1_1, true);
}
