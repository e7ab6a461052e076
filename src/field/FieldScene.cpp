#include "field/FieldScene.h"

#include <memory>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "field/ColorBallScript.h"
#include "field/CreatSpine.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "field/bouncer.h"
#include "field/creatorBall.h"
#include "shared/SceneNames.h"
#include "shared/SceneParts.h"

namespace field {

namespace {

using engine::CreateObject;
using engine::Object;
using engine::Vec3;
using scene_parts::Child;
using scene_parts::Look;

// Walls give a bubble back all its speed along them.
constexpr engine::PhysicsMaterial2D kWallMaterial{0, 1};

Object* Wall(Object* parent, const char* name, Vec3 at, engine::Vec2 size) {
    Object* o = Child(parent, name, at);
    o->SetLayer(GameLayers::Border);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetMaterial(kWallMaterial);
    return o;
}

Object* BuildCell() {
    Object* cell = CreateObject("Mesh");
    cell->SetLayer(GameLayers::Mesh);
    cell->AddComponent<Grid>();
    // 0.67 x 0.58 with the cell's scale. Only the field's queries look for cells: nothing that
    // moves can touch one (the layer matrix), and they are switched on and off at every landing.
    cell->AddComponent<engine::BoxCollider2D>()->SetQueryOnly(true);
    return cell;
}

/// The face's blink ("Ball_chi_ani"): it shuts and opens again, once.
std::shared_ptr<engine::AnimationClip> FaceBlink() {
    static const std::shared_ptr<engine::AnimationClip> clip = [] {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = "Ball_chi_ani";
        c->length = 0.2f;
        c->AddCurve("", engine::AnimProperty::ScaleY, {{0, 1}, {0.08f, 0.1f}, {0.2f, 1}});
        return c;
    }();
    return clip;
}

Object* BuildBall() {
    Object* b = CreateObject("ball");
    b->SetLayer(GameLayers::Ball);
    auto* rec = b->AddComponent<ball>();
    rec->boosts = {engine::Sprite::Load("Sprites/Boosts/ColorBallBoost"), engine::Sprite::Load("Sprites/Boosts/FireBallBoost")};
    b->AddComponent<bouncer>();
    Look(b, "Sprites/Balls/ball_blue", {0.7f, 0.7f}, 6);
    b->AddComponent<ColorBallScript>();
    b->AddComponent<engine::CircleCollider2D>()->SetRadius(0.35f);
    b->AddComponent<engine::BoxCollider2D>()->SetSize({0.1f, 0.1f});
    Object* face = CreateObject(scene_names::kBallFace, b->transform());
    Look(face, "Sprites/Faces/ball_blue2", {0.7f, 0.7f}, 7);
    auto* blink = face->AddComponent<engine::Animation>();
    blink->playAutomatically = false;
    blink->clips.push_back(FaceBlink());
    return b;
}

// The overlays of the special bubbles: each a skeleton "Addlement/<name>" drawn over its bubble.
struct OverlayTemplate {
    const char* name;
    bool idle;   // plays its idle animation from the start (the bomb's explosion follows its end)
    bool inner;  // the skeleton sits on a child (the mist)
};
constexpr OverlayTemplate kOverlays[] = {
    {"misty", false, true},     {"bomb", true, false},       {"lightning", true, false},
    {"lightning2", false, false}, {"Bomb_UI", true, false}, {"LightningUI", true, false},
    {"LightningUI2", false, false},
};
constexpr int kOverlayOrder = 8;  // over the bubble (6) and its face (7)

Object* BuildOverlay(const OverlayTemplate& t) {
    Object* o = CreateObject(t.name);
    Object* holder = t.inner ? CreateObject("Skeleton", o->transform()) : o;
    auto* s = holder->AddComponent<engine::SkeletonAnimation>();
    s->SetSkeleton(std::string("Addlement/") + t.name);
    s->sortingOrder = kOverlayOrder;
    if (t.idle && s->data()) {
        s->initialAnimation = s->data()->defaultAnimation;
        s->initialLoop = true;
        s->Initialize();
    }
    return o;
}

/// A popped bubble's burst: a handful of pieces flying out once.
Object* BuildBurst() {
    Object* o = CreateObject("Vfx_Boom");
    scene_parts::Burst(o, 0.3f, 8, 0.45f, 2.2f, 0.3f, 45);
    return o;
}

engine::ParticleSystem* Flames(Object* o, float rate, float life, float speed, float size, int order) {
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = rate;
    ps->startLifetime = life;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->shapeRadius = 0.15f;
    ps->maxParticles = 40;
    ps->sprite = engine::Sprite::Load("Sprites/Effects/fire_particle");
    ps->sortingOrder = order;
    return ps;
}

/// The fire ball's look: its flame "BG" with, under it, a crown, a glow and rising embers (the
/// armed look, off once shot), the fire ball itself and the trail of flames that follows it.
Object* BuildFireBallEffect() {
    Object* fx = CreateObject("Fireball");
    Object* bg = Child(fx, "BG");
    Look(bg, "Sprites/Effects/fire_particle", {0.95f, 1.1f}, 9);
    bg->transform()->SetLocalPosition({0, 0.12f, 0});
    Look(Child(bg, "Crown", {0, 0.3f, 0}), "Sprites/Effects/fire_particle", {0.7f, 0.8f}, 10);
    Look(Child(bg, "Glow"), "Sprites/Effects/hit_light", {1.5f, 1.5f}, 5)->SetColor({1, 0.6f, 0.2f, 0.8f});
    auto* embers = Flames(Child(bg, "Embers"), 6, 0.8f, 0.9f, 0.18f, 10);
    embers->coneAngle = 35;
    // Its fire ball over the bubble and its face, in flight too.
    Look(Child(bg, "Core", {0, -0.12f, 0}), "Sprites/Boosts/FireBallBoost", {0.72f, 0.72f}, 11);
    Flames(Child(bg, "Trail"), 40, 0.3f, 0.2f, 0.5f, 8)->coneAngle = 180;
    return fx;
}

/// The colour ball's look: a rainbow ring round it, the rainbow ball over the bubble and its
/// face, a halo and glitter behind.
Object* BuildColourBallEffect() {
    Object* fx = CreateObject("Rainbow");
    Look(Child(fx, "Ring"), "Sprites/Effects/rainbow_ring", {0.98f, 0.98f}, 6);
    Look(Child(fx, "Ball"), "Sprites/Boosts/ColorBallBoost", {0.7f, 0.7f}, 7);
    Look(Child(fx, "Halo"), "Sprites/Effects/hit_light", {1.4f, 1.4f}, 5)->SetColor({1, 0.8f, 1, 0.75f});
    auto* glitter = Child(fx, "Glitter")->AddComponent<engine::ParticleSystem>();
    glitter->rateOverTime = 8;
    glitter->startLifetime = 0.6f;
    glitter->startSpeed = 0.6f;
    glitter->startSize = 0.16f;
    glitter->shapeRadius = 0.35f;
    glitter->maxParticles = 20;
    glitter->sprite = engine::Sprite::Load("Sprites/Effects/sparkle");
    glitter->sortingOrder = 5;
    return fx;
}

}  // namespace

void BuildField() {
    Object* creator = Child(nullptr, scene_names::kCreator, {kCreatorX, kCreatorY, 0});
    creator->AddComponent<creatorBall>();

    Object* meshes = Child(nullptr, scene_names::kMeshes, {kMeshesX, 0, 0});
    Child(meshes, scene_names::kBalls);
    Object* top = Wall(meshes, scene_names::kTopBorder, {-kMeshesX, kTopBorderY, 0}, {8.3f, 0.4f});
    // A shot that reaches it stops there and is seated in the top row (a trigger: no rebound).
    top->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    Look(top, "Sprites/Level/TopBorder", {7.9f, 0.7f}, 20);
    Child(top, "Marker", {0, -0.4f, 0});
    Child(nullptr, scene_names::kStartFallMesh);

    Wall(nullptr, "LeftBorder", {-4.15f, 0, 0}, {0.5f, 20});
    Wall(nullptr, "RightBorder", {4.15f, 0, 0}, {0.5f, 20});
    Wall(nullptr, scene_names::kGameOverBorder, {0, -3.0f, 0}, {8.3f, 0.1f})->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
}

void RegisterFieldTemplates() {
    engine::ExecutionOrder::Set<creatorBall>(-10);
    GameLayers::Apply();
    engine::Templates::Register("GamePrefab/Mesh", BuildCell);
    engine::Templates::Register("GamePrefab/ball", BuildBall);
    for (const OverlayTemplate& t : kOverlays)
        engine::Templates::Register(std::string(CreatSpine::kPath) + t.name, [&t] { return BuildOverlay(t); });
    if (!engine::Templates::Has("Particles/Vfx_Boom")) engine::Templates::Register("Particles/Vfx_Boom", BuildBurst);
    // What rides an armed fire or colour ball until it is shot or taken back.
    engine::Templates::Register("Particles/Fireball", BuildFireBallEffect);
    engine::Templates::Register("Particles/Rainbow", BuildColourBallEffect);
}

}  // namespace field
