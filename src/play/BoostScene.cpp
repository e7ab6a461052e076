#include "play/BoostScene.h"

#include <string>

#include "engine/button.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/sprite.h"
#include "play/BoostMaskContral.h"
#include "shared/SceneNames.h"
#include "shared/SceneParts.h"

namespace boost_scene {

namespace {

using engine::Object;
using engine::Vec3;
using scene_parts::Child;
using scene_parts::Look;

constexpr int kBackdropOrder = -90;  // over the level's background (-100), under the field (6)
constexpr int kOverlayOrder = 40;    // over the HUD's buttons (30..34)

struct Emitter {
    const char* sprite;
    float rate, life, speed, size, cone, radius;
    engine::Color colour;
};

engine::ParticleSystem* Particles(Object* o, const Emitter& e) {
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->rateOverTime = e.rate;
    ps->startLifetime = e.life;
    ps->startSpeed = e.speed;
    ps->startSize = e.size;
    ps->coneAngle = e.cone;
    ps->shapeRadius = e.radius;
    ps->startColor = e.colour;
    ps->maxParticles = 60;
    ps->sprite = engine::Sprite::Load(e.sprite);
    ps->sortingOrder = kBackdropOrder + 5;
    return ps;
}

/// A backdrop picture: the tint copies it; it stays clear itself.
void Picture(Object* o, const std::string& sprite) {
    Look(o, sprite, {8, 14.4f}, kBackdropOrder)->SetColor({1, 1, 1, 0});
}

}  // namespace

void BuildBackdrops(Object* background) {
    // Embers rising along both sides of the screen; the two pictures come last.
    constexpr Emitter kEmbers{"Sprites/Effects/fire_particle", 5, 4, 2.2f, 0.35f, 18, 0.3f, {1, 0.8f, 0.5f, 0.9f}};
    Object* fire = Child(background, scene_names::kFireBallBg);
    Particles(Child(fire, "EmbersLeft", {-3.5f, -7, 0}), kEmbers);
    Particles(Child(fire, "EmbersRight", {3.5f, -7, 0}), kEmbers);
    Picture(Child(fire, scene_names::kFireBallBgSprite), "Sprites/Effects/fireball_bg");
    Child(fire, "vfx_effect_02_bg");

    // Glitter over the field, and bubbles of light rising at the sides (their first child is a
    // picture place).
    Object* colour = Child(background, scene_names::kColorBallBg);
    Object* bg = Child(colour, "Vfx_ColorBall_Bg");
    Picture(Child(bg, "Vfx_ColorBall_Bg"), "Sprites/Effects/colorball_bg");
    Particles(Child(bg, "Glitter", {0, 1, 0}), {"Sprites/Effects/sparkle", 6, 1.6f, 0.3f, 0.3f, 180, 3.6f, {1, 1, 1, 0.85f}});
    Object* rise = Child(colour, "Vfx_ColorBall_Rise");
    Child(rise, "Glow");
    constexpr Emitter kLights{"Sprites/Effects/hit_light", 4, 4, 2, 0.5f, 15, 0.3f, {1, 0.75f, 1, 0.7f}};
    Particles(Child(rise, "LightsLeft", {-3.5f, -7, 0}), kLights);
    Particles(Child(rise, "LightsRight", {3.5f, -7, 0}), kLights);
}

void BuildTint(Object* canvasOut) {
    Object* tint = Child(canvasOut, scene_names::kBallEffectBG);
    Look(tint, "", {8, 14.4f}, kBackdropOrder + 1)->SetColor({1, 1, 1, 0});
}

void BuildOverlay(Object* canvas) {
    // Along the bottom, over the pots: the boost waiting, and the button that takes it back.
    Object* mask = Child(canvas, scene_names::kBoostMask, {0, -6.2f, 0});
    Look(mask, "Sprites/HUD/boost_mask", {4.8f, 1.3f}, kOverlayOrder);
    Look(Child(Child(mask, "TypeIcon", {-1.75f, 0, 0}), "type"), "", {0.95f, 0.95f}, kOverlayOrder + 1);
    Look(Child(mask, scene_names::kBoostMaskText, {0.05f, 0, 0}), "", {2.3f, 0.5f}, kOverlayOrder + 1);
    Object* btn = Child(mask, scene_names::kBoostMaskButton, {1.85f, 0, 0});
    Look(btn, "Sprites/HUD/boost_cancel", {0.8f, 0.8f}, kOverlayOrder + 2);
    btn->AddComponent<engine::Button>();
    // Taps reach it through the world picker; nothing flies here, so it is a trigger.
    auto* area = btn->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(0.42f);
    area->SetTrigger(true);
    auto* overlay = mask->AddComponent<BoostMaskContral>();
    for (const char* boost : {"ColorBallBoost", "FireBallBoost"}) {
        overlay->TypeSPrite.push_back(engine::Sprite::Load(std::string("Sprites/HUD/icon_") + boost));
        overlay->TypeTextSprite.push_back(engine::Sprite::Load(std::string("Sprites/HUD/text_") + boost));
    }
    mask->SetActive(false);
}

}  // namespace boost_scene
