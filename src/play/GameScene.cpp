#include "play/GameScene.h"

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "field/FieldScene.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "play/GamePlay.h"
#include "play/LauncherScene.h"
#include "play/Pot.h"
#include "play/PreTutorial.h"
#include "play/TargetIcon.h"
#include "play/mainscript.h"
#include "progress/AnimationManager.h"
#include "progress/GameScreenFit.h"
#include "shared/SceneNames.h"
#include "shared/SceneParts.h"

namespace play {

namespace {

using engine::Object;
using engine::Vec3;
using scene_parts::Child;
using scene_parts::Look;

/// The main camera draws the world; the others draw only the screen layer over it.
engine::Camera* MakeCamera(const char* name, float depth) {
    Object* o = Child(nullptr, name, {0, 0, -10});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = field::kCameraSize;
    cam->depth = depth;
    if (depth > 0) {
        cam->clearsBackground = false;
        cam->cullingMask = GameLayers::Mask(GameLayers::UI);
    } else {
        cam->cullingMask &= ~GameLayers::Mask(GameLayers::UI);
    }
    return cam;
}

Grid* Slot(Object* holder, const char* name, Vec3 at) {
    Object* o = Child(holder, name, at);
    return o->AddComponent<Grid>();
}

/// A boost button: child 0 its face, 1 the count badge (0 the count, 1 the endless mark), 2 the
/// add mark, 3 the lock; InitScript shows the ones of its look.
Object* BoostButton(Object* canvas, const char* name, BoostType type, float x) {
    constexpr float kY = -4.3f, kSize = 0.7f;
    Object* b = Child(canvas, name, {x, kY, 0});
    b->AddComponent<engine::Button>();
    Object* face = Child(b, "Face");
    Look(face, "Sprites/HUD/boost_button", {kSize, kSize}, 30);
    Look(Child(face, "Icon"), "Sprites/HUD/icon_" + EnumName(type), {kSize * 0.7f, kSize * 0.7f}, 31);
    Object* badge = Child(b, "Badge", {kSize * 0.35f, kSize * 0.35f, 0});
    Look(badge, "Sprites/HUD/boost_badge", {kSize * 0.35f, kSize * 0.35f}, 32);
    Child(badge, "Count");
    Look(Child(badge, "Endless"), "Sprites/HUD/boost_infinite", {kSize * 0.35f, kSize * 0.35f}, 33);
    Look(Child(b, "Add", {kSize * 0.35f, kSize * 0.35f, 0}), "Sprites/HUD/boost_add", {kSize * 0.35f, kSize * 0.35f}, 32);
    Look(Child(b, "Lock"), "Sprites/HUD/boost_lock", {kSize, kSize}, 34);
    return b;
}

/// The +5 that flies from the five-moves button to the moves counter, with its two end bursts
/// and its trail; hidden until the boost is used.
void AddFiveEffect(Object* button) {
    Object* fx = Child(button, scene_names::kAddFive);
    Look(fx, "Sprites/Effects/star_small", {0.6f, 0.6f}, 70);
    Look(Child(fx, scene_names::kAddFiveBurst1), "Sprites/Effects/hit_light", {1.2f, 1.2f}, 71);
    Look(Child(fx, scene_names::kAddFiveBurst2), "Sprites/Effects/sparkle", {1.0f, 1.0f}, 72);
    Object* trail = Child(fx, scene_names::kAddFiveTrail);
    Child(trail, "Sparks")->AddComponent<engine::ParticleSystem>();
    fx->SetActive(false);
}

void BuildGame() {
    Object* mainCamera = MakeCamera(scene_names::kMainCamera, 0)->gameObject();
    mainCamera->SetTag("MainCamera");
    auto* fit = MakeCamera("Main Camera_ball", 1)->gameObject()->AddComponent<GameScreenFit>();
    fit->ScreenDataManager.push_back(GameScreenFit::ScreenData{720, 1280, field::kCameraSize,
                                                              GameScreenFit::CameraType::MainCamera, true,
                                                              field::kTopBorderMin});
    MakeCamera("Main Camera_Out", 2);
    MakeCamera("Main Camera_UI", 3);
    MakeCamera("Main Camera_UI_1", 4);

    field::BuildField();

    Object* holder = Child(nullptr, scene_names::kMainCameraObject);
    Object* background = Child(holder, "Background");
    // Sizes: the pictures' pixels at the screen's 1280 px for 14 units, the launcher a bit smaller.
    Look(Child(background, "Battery", {0, -4.05f, 0}), "Sprites/Level/Battery", {1.6f, 1.2f}, 2);
    Child(background, "Bg_pop");
    Look(Child(background, "BG"), "Sprites/Level/background", {7.875f, 14.4f}, -100);
    Object* start = Child(holder, "Vfx_GamesStart", {0, -3.9f, 0});
    Object* shown = Child(start, "New Sprite");
    Look(shown, "", {0.7f, 0.7f}, 102);
    Look(Child(shown, scene_names::kBallFace), "", {0.7f, 0.7f}, 103);
    start->SetActive(false);
    Object* glow = Child(holder, "ShotBallBGAnimation");
    Look(Child(glow, "BG", {0, -3.9f, 0}), "Sprites/Level/BG", {1.2f, 1.2f}, 3);
    Look(Child(glow, "BG2", {-1.1f, -4.1f, 0}), "Sprites/Level/BG2", {0.85f, 0.85f}, 3);
    Object* cups = Child(holder, scene_names::kCups, {0, -5.35f, 0});
    // Four pots across the bottom, named by their colour words; each catches what falls on it.
    const char* pots[] = {"Pot_Bule", "Pot_Pink", "Pot_Green", "Pot_Purple"};
    for (int i = 0; i < 4; ++i) {
        Object* pot = Child(cups, pots[i], {-2.7f + 1.8f * i, 0, 0});
        Look(pot, std::string("Sprites/Pots/") + pots[i], {1.6f, 1.33f}, 1);
        pot->AddComponent<engine::BoxCollider2D>()->SetSize({1.8f, 0.5f});
        pot->AddComponent<Pot>();
    }
    Grid* catapult = Slot(holder, scene_names::kBoxCatapult, {0, -3.9f, 0});
    // Above -4.15, where a launcher bubble counts as dropped out of the launcher.
    Grid* second = Slot(holder, scene_names::kBoxSecond, {-1.1f, -4.1f, 0});
    Grid* first = Slot(holder, scene_names::kBoxFirst, {1.1f, -4.1f, 0});
    catapult->boxSecond = second->gameObject();
    catapult->boxFirst = first->gameObject();

    auto* controller = mainCamera->AddComponent<mainscript>();
    controller->boxCatapult = catapult->gameObject();
    controller->boxSecond = second->gameObject();
    mainCamera->AddComponent<GamePlay>();

    Object* canvas = Child(nullptr, scene_names::kCanvas);
    canvas->AddComponent<AnimationManager>();
    // Right of the launcher, above the pots.
    Object* fiveMoves = BoostButton(canvas, scene_names::kFiveMovesButton, BoostType::FiveBallsBoost, 1.75f);
    AddFiveEffect(fiveMoves);
    BoostButton(canvas, scene_names::kColorBallButton, BoostType::ColorBallBoost, 2.55f);
    BoostButton(canvas, scene_names::kFireBallButton, BoostType::FireBallBoost, 3.35f);
    Child(canvas, scene_names::kBoostMask)->SetActive(false);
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

}  // namespace

void RegisterGameScene() {
    engine::ExecutionOrder::Set<GamePlay>(-30);
    engine::ExecutionOrder::Set<mainscript>(-20);
    field::RegisterFieldTemplates();
    launcher::RegisterLauncher();
    engine::SceneManager::Register("game", BuildGame);
}

}  // namespace play
