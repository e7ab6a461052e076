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
    b->AddComponent<ball>();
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
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.3f;
    ps->rateOverTime = 0;
    ps->burstCount = 8;
    ps->startLifetime = 0.45f;
    ps->startSpeed = 2.2f;
    ps->startSize = 0.3f;
    ps->sortingOrder = 45;
    return o;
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
    engine::Templates::Register("Particles/Fireball", [] {
        Object* fx = CreateObject("Fireball");
        Look(fx, "Sprites/Effects/fire_particle", {0.9f, 0.9f}, 104);
        return fx;
    });
    engine::Templates::Register("Particles/Rainbow", [] {
        Object* fx = CreateObject("Rainbow");
        Look(fx, "Sprites/Effects/rainbow_ring", {0.9f, 0.9f}, 104);
        return fx;
    });
}

}  // namespace field
