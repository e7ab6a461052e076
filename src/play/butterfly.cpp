/*
 * Flies a butterfly sideways across the level and removes it at the far side or when a targeted
 * bubble touches it. Start picks the height and side and hands the end point to flyTo, which
 * starts the Fly routine; Update and the trigger end the object independently of that routine. The
 * side must be set before Start runs, since Start reads it once.
 */
#include "play/butterfly.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "field/ball.h"
#include "play/mainscript.h"

namespace {
// Longer than the band on purpose: a start at 3 aims for -15, so Update removes the butterfly at
// -4, well before the flight ends.
constexpr float kFlight = 18;     // the length of a crossing
constexpr float kBand = 4;        // gone beyond this far from the middle
constexpr float kStep = 0.02f;    // seconds between two moves
constexpr float kArrived = 1;     // a flight ends this near its target
}  // namespace

void butterfly::Start() {
    if (engine::Camera* cam = engine::Camera::main())
        if (mainscript* ms = cam->gameObject()->GetComponent<mainscript>()) {
            isPaused = ms->isPaused;
            arcadeMode = ms->arcadeMode;
        }
    // A whole height from -2 to 4.
    const float r = static_cast<float>(engine::Random::Range(-2, 5));
    engine::Transform* t = transform();
    engine::Vec3 target;
    if (revertButterFly == 1) {
        t->SetPosition({3, r, -20});
        target = t->position() - engine::Vec3(kFlight, 0, 0);
    } else {
        engine::Vec3 s = t->localScale();
        t->SetLocalScale({-s.x, s.y, s.z});
        t->SetPosition({-3, r, -20});
        target = t->position() + engine::Vec3(kFlight, 0, 0);
    }
    flyTo(target);
}

void butterfly::flyTo(engine::Vec3 vector) { bounceTo(vector); }

void butterfly::bounceTo(engine::Vec3 vector3) {
    const engine::Vec3 here = transform()->position();
    // Keeping the depth makes the distance test in Fly measure movement across the screen alone.
    vector3.z = here.z;
    tempPosition = here;
    targetPrepare = vector3;
    startTime = engine::Time::time();
    StartCoroutine(Fly());
}

engine::Routine butterfly::Fly() {
    // The factor scales the share of the path done: at 1 the 18 units take one second, at 0.3
    // about 3.3 seconds.
    const float speed = arcadeMode ? 0.3f : 1.0f;
    for (;;) {
        engine::Transform* t = transform();
        // A pause ends the routine for good; another flyTo is needed to move again.
        if (engine::Vec3::Distance(t->position(), targetPrepare) < kArrived || isPaused) co_return;
        t->SetPosition(engine::Vec3::Lerp(tempPosition, targetPrepare, (engine::Time::time() - startTime) * speed));
        co_await engine::WaitForSeconds(kStep);
    }
}

void butterfly::Update() {
    const float x = transform()->position().x;
    if (x < -kBand || x > kBand) engine::Destroy(gameObject());
}

void butterfly::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::Object* o = other ? other->gameObject() : nullptr;
    if (!o || o->name().rfind("ball", 0) != 0) return;
    if (ball* shot = o->GetComponent<ball>(); shot && shot->setTarget) engine::Destroy(gameObject());
}
