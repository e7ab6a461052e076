#include "field/LockLevelRounded.h"

#include <cmath>

#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "field/BallAutoCorrect.h"
#include "field/GameBallPositionData.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "play/mainscript.h"

namespace {

struct ZQuat {
    float w, z;
};

ZQuat FromDegrees(float deg) {
    float half = deg * engine::kDeg2Rad * 0.5f;
    return {std::cos(half), std::sin(half)};
}

}  // namespace

void LockLevelRounded::Start() {
    Instance = this;
    staticPos = transform()->position();
    newRot = transform()->rotation();
}

void LockLevelRounded::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

float LockLevelRounded::TurnAngle(engine::Vec2 launcher, engine::Vec2 landed, engine::Vec2 centre) {
    float turn = engine::Vec2::Angle(launcher - landed, landed - centre) * 0.25f;
    return centre.x < landed.x ? -turn : turn;
}

void LockLevelRounded::Rotate(engine::Vec3 _dir, engine::Vec3 _ballPos) {
    (void)_dir;
    engine::Vec3 launcher{};
    if (mainscript* ms = mainscript::Instance.get())
        if (Grid* cat = ms->GetBoxCatapult_Grid()) launcher = cat->transform()->position();
    angle = TurnAngle(launcher, _ballPos, transform()->position());
    // A turn about the back axis (0, 0, -1): clockwise seen from the front.
    newRot = transform()->rotation() - angle;
    addForce = true;
}

float LockLevelRounded::Nlerp(float from, float to, float t) {
    ZQuat a = FromDegrees(from), b = FromDegrees(to);
    // The short way round, as quaternions are blended.
    if (a.w * b.w + a.z * b.z < 0) b = {-b.w, -b.z};
    ZQuat q{a.w + (b.w - a.w) * t, a.z + (b.z - a.z) * t};
    float turned = 2 * std::atan2(q.z, q.w) * engine::kRad2Deg;
    // Kept next to `from`, so that a field turned past a half turn does not jump a whole one.
    return from + std::remainder(turned - from, 360.0f);
}

bool LockLevelRounded::SameRotation(float a, float b) {
    ZQuat p = FromDegrees(a), q = FromDegrees(b);
    return std::fabs(p.w * q.w + p.z * q.z) > 1 - 1e-6f;
}

void LockLevelRounded::Update() {
    engine::Transform* t = transform();
    float now = t->rotation();
    if (SameRotation(now, newRot)) return;
    // The shot in flight meets the field as the aim saw it: the turn goes on once it has landed.
    if (engine::Object* shot = GameBallPositionData::Instance().ShotBall.get())
        if (ball* b = shot->GetComponent<ball>(); b && b->setTarget) return;
    float next = Nlerp(now, newRot, engine::Time::deltaTime());
    // Close enough to count as there: it ends there.
    if (SameRotation(next, newRot)) next = newRot;
    t->SetRotation(next);
    BallAutoCorrect::Notif({0, 0, next});
}
