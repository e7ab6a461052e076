#include "field/FieldScene.h"

#include "engine/camera.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/physics2d.h"
#include "engine/sprite.h"
#include "engine/scene.h"
#include "field/ColorBallScript.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "field/bouncer.h"
#include "field/creatorBall.h"
#include "play/GamePlay.h"
#include "play/LauncherScene.h"
#include "play/Pot.h"
#include "play/PreTutorial.h"
#include "play/TargetIcon.h"
#include "play/mainscript.h"
#include "progress/GameScreenFit.h"

namespace field {

namespace {

using engine::CreateObject;
using engine::Object;
using engine::Vec3;

Object* Child(Object* parent, const char* name, Vec3 local = {}) {
    Object* o = CreateObject(name, parent ? parent->transform() : nullptr);
    o->transform()->SetLocalPosition(local);
    return o;
}

/// A sprite on `o`, drawn `size` world units large at drawing order `order`.
engine::SpriteRenderer* Look(Object* o, const std::string& sprite, engine::Vec2 size, int order = 0) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    if (!sprite.empty()) r->sprite = engine::Sprite::Load(sprite);
    r->size = size;
    r->sortingOrder = order;
    return r;
}

/// The main camera draws the world; the others draw only the screen layer over it.
engine::Camera* MakeCamera(const char* name, float depth) {
    Object* o = Child(nullptr, name, {0, 0, -10});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = kCameraSize;
    cam->depth = depth;
    if (depth > 0) {
        cam->clearsBackground = false;
        cam->cullingMask = GameLayers::Mask(GameLayers::UI);
    } else {
        cam->cullingMask &= ~GameLayers::Mask(GameLayers::UI);
    }
    return cam;
}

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

Grid* Slot(Object* holder, const char* name, Vec3 at) {
    Object* o = Child(holder, name, at);
    return o->AddComponent<Grid>();
}

void BoostButton(Object* canvas, const char* name) {
    Object* b = Child(canvas, name);
    b->AddComponent<engine::Button>();
    Child(b, "Face");
    Object* badge = Child(b, "Badge");
    Child(badge, "Count");
    Child(badge, "Endless");
    Child(b, "Add");
    Child(b, "Lock");
}

void BuildGame() {
    Object* mainCamera = MakeCamera("Main Camera", 0)->gameObject();
    mainCamera->SetTag("MainCamera");
    auto* fit = MakeCamera("Main Camera_ball", 1)->gameObject()->AddComponent<GameScreenFit>();
    fit->ScreenDataManager.push_back(GameScreenFit::ScreenData{720, 1280, kCameraSize,
                                                              GameScreenFit::CameraType::MainCamera, true, kTopBorderMin});
    MakeCamera("Main Camera_Out", 2);
    MakeCamera("Main Camera_UI", 3);
    MakeCamera("Main Camera_UI_1", 4);

    Object* creator = Child(nullptr, "Creator", {kCreatorX, kCreatorY, 0});
    creator->AddComponent<creatorBall>();

    Object* meshes = Child(nullptr, "-Meshes", {kMeshesX, 0, 0});
    Child(meshes, "-Ball");
    Object* top = Wall(meshes, "TopBorder", {-kMeshesX, kTopBorderY, 0}, {8.3f, 0.4f});
    // A shot that reaches it stops there and is seated in the top row (a trigger: no rebound).
    top->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    Look(top, "Sprites/Level/TopBorder", {7.9f, 0.7f}, 20);
    Child(top, "Marker", {0, -0.4f, 0});
    Child(nullptr, "StartFallMesh");

    Wall(nullptr, "LeftBorder", {-4.15f, 0, 0}, {0.5f, 20});
    Wall(nullptr, "RightBorder", {4.15f, 0, 0}, {0.5f, 20});
    Wall(nullptr, "GameOverBorder", {0, -3.0f, 0}, {8.3f, 0.1f})->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);

    Object* holder = Child(nullptr, "MainCameraObject");
    Object* background = Child(holder, "Background");
    // Sizes: the pictures' pixels at the screen's 1280 px for 14 units, the launcher a bit smaller.
    Look(Child(background, "Battery", {0, -4.05f, 0}), "Sprites/Level/Battery", {1.6f, 1.2f}, 2);
    Child(background, "Bg_pop");
    Look(Child(background, "BG"), "Sprites/Level/background", {7.875f, 14.4f}, -100);
    Object* start = Child(holder, "Vfx_GamesStart", {0, -3.9f, 0});
    Object* shown = Child(start, "New Sprite");
    Look(shown, "", {0.7f, 0.7f}, 102);
    Look(Child(shown, "chi"), "", {0.7f, 0.7f}, 103);
    start->SetActive(false);
    Object* glow = Child(holder, "ShotBallBGAnimation");
    Look(Child(glow, "BG", {0, -3.9f, 0}), "Sprites/Level/BG", {1.2f, 1.2f}, 3);
    Look(Child(glow, "BG2", {-1.1f, -4.1f, 0}), "Sprites/Level/BG2", {0.85f, 0.85f}, 3);
    Object* cups = Child(holder, "Cups", {0, -5.35f, 0});
    // Four pots across the bottom, named by their colour words; each catches what falls on it.
    const char* pots[] = {"Pot_Bule", "Pot_Pink", "Pot_Green", "Pot_Purple"};
    for (int i = 0; i < 4; ++i) {
        Object* pot = Child(cups, pots[i], {-2.7f + 1.8f * i, 0, 0});
        Look(pot, std::string("Sprites/Pots/") + pots[i], {1.6f, 1.33f}, 1);
        pot->AddComponent<engine::BoxCollider2D>()->SetSize({1.8f, 0.5f});
        pot->AddComponent<Pot>();
    }
    Grid* catapult = Slot(holder, "boxCatapult", {0, -3.9f, 0});
    // Above -4.15, where a launcher bubble counts as dropped out of the launcher.
    Grid* second = Slot(holder, "boxSecond", {-1.1f, -4.1f, 0});
    Grid* first = Slot(holder, "boxFirst", {1.1f, -4.1f, 0});
    catapult->boxSecond = second->gameObject();
    catapult->boxFirst = first->gameObject();

    auto* controller = mainCamera->AddComponent<mainscript>();
    controller->boxCatapult = catapult->gameObject();
    controller->boxSecond = second->gameObject();
    mainCamera->AddComponent<GamePlay>();

    Object* canvas = Child(nullptr, "Canvas");
    BoostButton(canvas, "5BallsBoost");
    BoostButton(canvas, "ColorBallBoost");
    BoostButton(canvas, "FireBallBoost");
    Child(canvas, "BoostMask")->SetActive(false);
    // Where the top stars fly to: the target icon at the top, between the moves and the score.
    Object* targetIcon = Child(canvas, "Target_Icon", {0, 6.45f});
    Look(targetIcon, "Sprites/HUD/target_Vertical", {0.7f, 0.7f}, 30);
    auto* icon = targetIcon->AddComponent<TargetIcon>();
    for (const char* mode : {"Vertical", "Rounded", "CleanAllBall"})
        icon->targets.push_back(engine::Sprite::Load(std::string("Sprites/HUD/target_") + mode));
    Object* targetText = Child(canvas, "Target");
    Child(targetText, "WinIcon")->SetActive(false);
    // Shown while a won level shoots out its last moves.
    Object* cleared = Child(canvas, "LevelCleared", {0, 1});
    Look(cleared, "Sprites/Effects/WellDone", {5.2f, 1.15f}, 60);
    cleared->SetActive(false);
    Object* banner = Child(canvas, "PreTutorial");
    banner->AddComponent<PreTutorial>();
    banner->SetActive(false);
    Object* potsCanvas = Child(nullptr, "CanvasPots");
    Child(potsCanvas, "Black");
    launcher::BuildLauncher();
}

Object* BuildCell() {
    Object* cell = CreateObject("Mesh");
    cell->SetLayer(GameLayers::Mesh);
    cell->AddComponent<Grid>();
    cell->AddComponent<engine::BoxCollider2D>();  // 0.67 x 0.58 with the cell's scale
    return cell;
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
    Look(CreateObject("chi", b->transform()), "Sprites/Faces/ball_blue2", {0.7f, 0.7f}, 7);
    return b;
}

}  // namespace

void RegisterFieldScene() {
    engine::ExecutionOrder::Set<GamePlay>(-30);
    engine::ExecutionOrder::Set<mainscript>(-20);
    engine::ExecutionOrder::Set<creatorBall>(-10);
    GameLayers::Apply();
    launcher::RegisterLauncher();
    engine::SceneManager::Register("game", BuildGame);
    engine::Templates::Register("GamePrefab/Mesh", BuildCell);
    engine::Templates::Register("GamePrefab/ball", BuildBall);
    engine::Templates::Register("GameAnimaionPrefab/ChangeAni", [] { return CreateObject("ChangeAni"); });
}

}  // namespace field
