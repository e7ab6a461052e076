/*
 * Counts one target and flies its object along two curves to the HUD icon, then destroys it. Start
 * fixes the destination and moves the parent under the field before Fly runs, and Fly updates the
 * position at the end of each frame.
 */
#include "play/SmoothMove.h"

#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "shared/SceneNames.h"

namespace {
void CountTarget() {
    if (mainscript* m = mainscript::Instance.get()) m->TargetCounter1(m->TargetCounter1() + 1);
}
}  // namespace

void SmoothMove::Start() {
    if (engine::Object* icon = engine::Find("Canvas/Target_Icon")) targetPos = icon->transform()->position();
    else targetPos = transform()->position();
    if (engine::Object* parent = gameObject()->parent()) {
        if (engine::Object* meshes = engine::Find(scene_names::kMeshes)) {
            parent->transform()->SetParent(meshes->transform());
            // Read and written after the reparenting, because local coordinates count from the new
            // parent; x is kept, y becomes 6.
            engine::Vec3 p = parent->transform()->localPosition();
            parent->transform()->SetLocalPosition({p.x, 6, 0});
        }
    }
    // Outside Playing there is no flight, but the target still counts.
    if (GamePlay::GameStatus() != GameState::Playing) {
        CountTarget();
        engine::Destroy(gameObject());
        return;
    }
    StartCoroutine(Fly());
}

engine::Routine SmoothMove::Fly() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingLayerName = "UI layer";
    CountTarget();
    const engine::Vec3 from = transform()->position();
    curveX = engine::AnimationCurve();
    curveX.AddKey(0, from.x);
    curveX.AddKey(0.5f, targetPos.x);
    curveY = engine::AnimationCurve();
    curveY.AddKey(0, from.y);
    // The path first dips 4 units below the start, by t 0.2.
    curveY.AddKey(0.2f, from.y - 4);
    curveY.AddKey(0.5f, targetPos.y);
    speed = engine::Random::Range(0.4f, 0.6f);
    startTime = engine::Time::time();
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        // At speed 0.5 the last keys, at t 0.5, are reached after 1 s and the object goes at t 1,
        // after 2 s.
        const float t = (engine::Time::time() - startTime) * speed;
        transform()->SetPosition({curveX.Evaluate(t), curveY.Evaluate(t), 0});
        if (t >= 1) {
            engine::Destroy(gameObject());
            co_return;
        }
    }
}
