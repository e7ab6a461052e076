/*
 * Registers two butterfly templates and makes butterflies from the first of them on request.
 * BuildButterfly assembles the look, wing animation, trigger and flight component; createButterFly
 * then instantiates the template, copies this object's rotation and passes on the side. Start must
 * have run first, because it chooses the template.
 */
#include "play/creatorButterFly.h"

#include <memory>

#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transform.h"
#include "play/butterfly.h"
#include "shared/SceneParts.h"

namespace {

constexpr engine::Vec2 kSize{0.8f, 0.7f};
constexpr int kOrder = 40;  // over the field's bubbles and their effects
constexpr float kWingBeat = 0.12f;

/// The wings open and close.
std::shared_ptr<engine::AnimationClip> Flap() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "butterfly_flap";
    // Each picture holds for one beat: the second appears at 0.12 and the loop restarts at 0.24.
    clip->length = 2 * kWingBeat;
    clip->loop = true;
    clip->AddFrames("Look", {{0, engine::Sprite::Load("Sprites/Creatures/butterfly_0")},
                             {kWingBeat, engine::Sprite::Load("Sprites/Creatures/butterfly_1")}});
    return clip;
}

engine::Object* BuildButterfly(const char* name, float scale) {
    engine::Object* b = engine::CreateObject(name);
    // A placeholder position: butterfly::Start moves each one to its side and height.
    b->transform()->SetPosition({3, 0, -20});
    b->transform()->SetLocalScale({scale, scale, 1});
    scene_parts::Look(scene_parts::Child(b, "Look"), "Sprites/Creatures/butterfly_0", kSize, kOrder);
    b->AddComponent<engine::Animation>()->clips.push_back(Flap());
    auto* body = b->AddComponent<engine::CircleCollider2D>();
    body->SetRadius(0.3f);
    // A trigger reports the touch to butterfly::OnTriggerEnter2D without pushing the bubble away.
    body->SetTrigger(true);
    b->AddComponent<butterfly>();
    return b;
}

}  // namespace

void creatorButterFly::Start() { butterFly_ = butterFly_hd; }

void creatorButterFly::createButterFly(int32_t revertButterFly) {
    // The name stays empty until Start copies it, so an earlier call warns and makes nothing.
    if (butterFly_.empty()) {
        engine::Log::Warning("creatorButterFly: no butterfly template before the first frame");
        return;
    }
    engine::Object* o = engine::Instantiate(butterFly_);
    if (!o) return;
    o->transform()->SetRotation(transform()->rotation());
    // butterfly::Start reads this to choose the side and the mirroring.
    if (auto* b = o->GetComponent<butterfly>()) b->revertButterFly = revertButterFly;
}

void creatorButterFly::RegisterTemplates() {
    engine::Templates::Register(kButterFlyHd, [] { return BuildButterfly("butterFly_hd", 1); });
    engine::Templates::Register(kButterFlyLd, [] { return BuildButterfly("butterFly_ld", 0.8f); });
}
