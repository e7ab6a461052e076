#include "play/LauncherScene.h"

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/scene.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "play/BallShotPoint.h"
#include "play/DrawLine.h"
#include "play/GameShowCombo.h"
#include "play/LinePoint.h"
#include "play/Looks.h"
#include "play/OldButton.h"
#include "play/ShotBallBGAnimation.h"
#include "play/mainscript.h"

namespace launcher {

namespace {

using engine::Object;
using engine::Vec3;

Object* Child(Object* parent, const std::string& name, Vec3 local = {}) {
    Object* o = engine::CreateObject(name, parent ? parent->transform() : nullptr);
    o->transform()->SetLocalPosition(local);
    return o;
}

Object* WithLook(Object* o, engine::Color c = engine::Color::White()) {
    o->AddComponent<SpriteLook>()->SetColor(c);
    return o;
}

}  // namespace

void RegisterLauncher() {
    // The pointer decides the aim before the line draws it, in the same frame.
    engine::ExecutionOrder::Set<BallShotPoint>(10);
    engine::ExecutionOrder::Set<DrawLine>(11);
    engine::Templates::Register("GamePrefab/AimPoint", [] {
        Object* dot = WithLook(engine::CreateObject("AimPoint"));
        dot->AddComponent<LinePoint>();
        return dot;
    });
    engine::Templates::Register("GamePrefab/PopupScore", [] {
        Object* pop = engine::CreateObject("PopupScore");
        Child(pop, "Text");
        return pop;
    });
}

void BuildLauncher() {
    Object* holder = engine::Find("MainCameraObject");
    Object* catapult = holder ? holder->Find("boxCatapult") : nullptr;
    Vec3 at = catapult ? catapult->transform()->position() : Vec3{0, -3.9f, 0};

    Object* pointer = Child(nullptr, "BallShotPoint", at);
    auto* aim = pointer->AddComponent<BallShotPoint>();
    for (const char* n : {"AimSparks", "AimGlow"}) aim->PRS.emplace_back(Child(pointer, n)->AddComponent<AimParticles>());

    // Presses on the launcher swap; touches there are too low to aim, so they never shoot.
    Object* change = Child(nullptr, "Change", at);
    change->SetLayer(GameLayers::UI);
    auto* area = change->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(0.45f);
    area->SetTrigger(true);
    change->AddComponent<OldButton>();

    Object* line = Child(nullptr, "Line", at);
    line->AddComponent<LineStroke>();
    for (const char* n : {"Line2", "Line2 (1)", "Line2 (2)"}) Child(line, n)->AddComponent<LineStroke>();
    line->AddComponent<DrawLine>();

    if (Object* meshes = engine::Find("-Meshes")) {
        Object* ghost = WithLook(Child(meshes, "PrefabPoint"), {1, 1, 1, 0.5f});
        ghost->transform()->SetPosition(GameBallPositionData::Instance().DefaultPos);
    }
    Object* marker = Child(nullptr, "Vfx_LaunchEffect_Target", {-100, -100, 0});
    for (const char* n : {"Ring", "Sparks"}) Child(marker, n)->AddComponent<AimParticles>()->playOnAwake = false;
    Object* effectArea = Child(nullptr, "EffectAreaShow");
    for (int i = 0; i < 19; ++i) WithLook(Child(Child(effectArea, "Area" + std::to_string(i), {5.72f, 1, 0}), "Mark"));

    if (Object* glow = holder ? holder->Find("ShotBallBGAnimation") : nullptr) {
        WithLook(Child(glow, "ShotBallBGAni", at), {0, 0, 0, 0});
        for (const char* n : {"BG", "BG2"})
            if (Object* o = glow->Find(n)) WithLook(o, {1, 1, 1, 0});
        glow->AddComponent<ShotBallBGAnimation>();
    }
    Child(nullptr, "GameShowCombo")->AddComponent<GameShowCombo>();
    Child(nullptr, "Spiders");

    mainscript* ms = nullptr;
    for (Object* o : engine::AllObjects())
        if ((ms = o->GetComponent<mainscript>())) break;
    Object* hudStars = Child(engine::Find("Canvas"), "Stars");
    for (int i = 0; i < 3; ++i) {
        Object* star = WithLook(Child(Child(hudStars, "StarPlace" + std::to_string(i + 1)), "Star"));
        star->SetActive(false);
        if (ms) ms->starsObject[static_cast<size_t>(i)] = star;
    }
}

}  // namespace launcher
