/*
 * Finds the moves counter's position and runs the timed flight of an effect object to a given
 * point. Fly is a coroutine, so nothing happens until its caller starts it, and it tests its
 * handles again after each wait because the objects may be gone by then.
 */
#include "progress/AddFiveEffect.h"

#include "engine/object.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "shared/SceneNames.h"

namespace add_five {

bool MovesCounter(engine::Vec3& out) {
    engine::Object* hud = engine::Find(scene_names::kCanvasMoves);
    // Without a counter `out` keeps its old value, so a caller can preload a fallback.
    engine::Object* moves = hud ? hud->Find(scene_names::kMoves) : nullptr;
    if (moves) out = moves->transform()->position();
    return moves != nullptr;
}

engine::Routine Fly(engine::Ref<engine::Object> effect, engine::Vec3 from, engine::Vec3 to, std::function<void()> arrived) {
    engine::Ref<engine::Object> bursts[2];
    if (effect) {
        effect->transform()->SetPosition(from);
        bursts[0] = effect->Find(scene_names::kAddFiveBurst1);
        bursts[1] = effect->Find(scene_names::kAddFiveBurst2);
        for (auto& b : bursts)
            if (b) b->SetActive(false);
        effect->SetActive(true);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (effect) engine::Tween::Move(effect->transform(), to, 1.0f);
    co_await engine::WaitForSeconds(0.8f);
    for (auto& b : bursts)
        if (b) b->SetActive(true);
    co_await engine::WaitForSeconds(0.3f);
    if (effect)
        if (engine::Object* trail = effect->Find(scene_names::kAddFiveTrail))
            for (auto* p : trail->GetComponentsInChildren<engine::ParticleSystem>(true)) p->Stop();
    co_await engine::WaitForSeconds(0.7f);
    if (effect) effect->SetActive(false);
    // Outside the effect test, so the callback still runs when the effect is missing or destroyed
    // mid-flight.
    if (arrived) arrived();
}

}  // namespace add_five
