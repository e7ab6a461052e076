#include "play/GameScene.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/graphic.h"
#include "engine/component.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "field/FieldScene.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "play/BoostScene.h"
#include "play/DarkEffect.h"
#include "play/ComboScene.h"
#include "play/GamePlay.h"
#include "play/HudScene.h"
#include "play/LauncherScene.h"
#include "play/Pot.h"
#include "play/PreTutorial.h"
#include "play/TargetIcon.h"
#include "play/TutorialTemplates.h"
#include "play/creatorButterFly.h"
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

/// A pot of the level layout: named by its colour word, with its value and its splash.
struct PotLayout {
    std::string name;
    engine::Vec2 position, size{1.6f, 1.333f};
    int score = 10;
    std::string sprite, splash;
    engine::Vec2 splashSize{1, 1};
};

/// The pots of "Layouts/LevelScene"; four pots of 10 across the bottom without it.
std::vector<PotLayout> PotLayouts() {
    std::vector<PotLayout> pots;
    if (engine::Resources::Exists("Layouts/LevelScene", {".json"}))
        if (auto text = engine::Resources::LoadText("Layouts/LevelScene")) {
            nlohmann::json layout = nlohmann::json::parse(*text, nullptr, false);
            if (layout.is_object() && layout["pots"].is_array())
                for (const auto& p : layout["pots"]) {
                    PotLayout pot;
                    pot.name = p.value("name", "Pot");
                    if (p.contains("position")) pot.position = {p["position"][0].get<float>(), p["position"][1].get<float>()};
                    if (p.contains("size")) pot.size = {p["size"][0].get<float>(), p["size"][1].get<float>()};
                    pot.score = p.value("score", 10);
                    pot.sprite = p.value("sprite", "");
                    pot.splash = p.value("splash", "");
                    if (p.contains("splashSize"))
                        pot.splashSize = {p["splashSize"][0].get<float>(), p["splashSize"][1].get<float>()};
                    pots.push_back(pot);
                }
        }
    if (!pots.empty()) return pots;
    for (const char* word : {"Bule", "Pink", "Green", "Purple"}) {
        PotLayout pot;
        pot.name = std::string("Pot_") + word;
        pot.position = {-2.7f + 1.8f * static_cast<float>(pots.size()), -5.35f};
        pot.sprite = std::string("Sprites/Pots/") + pot.name;
        pot.splash = std::string("Sprites/Pots/splash_") + word;
        pots.push_back(pot);
    }
    return pots;
}

/// The pots across the bottom, each catching what falls on it, and the banner below them whose
/// part for a pot sparkles again at each catch.
void BuildPots(Object* holder) {
    constexpr float kCupsY = -5.35f;
    // Screen pixels of a world unit: the screen's 1280 px show twice the camera's size.
    constexpr float kPixelsPerUnit = 1280 / (2 * field::kCameraSize);
    Object* cups = Child(holder, scene_names::kCups, {0, kCupsY, 0});
    Object* outer = Child(nullptr, scene_names::kCanvasOut);
    outer->AddComponent<engine::Animator>()->SetEnabled(false);  // the interface's slide
    Object* bottomBanner = Child(outer, scene_names::kBottomBanner, {0, -6.55f, 0});
    boost_scene::BuildTint(outer);
    const std::vector<PotLayout> layouts = PotLayouts();
    for (const PotLayout& layout : layouts) {
        Object* o = Child(cups, layout.name, {layout.position.x, layout.position.y - kCupsY, 0});
        Look(o, layout.sprite, layout.size, 1);
        o->AddComponent<engine::BoxCollider2D>()->SetSize({layout.size.x + 0.2f, 0.5f});
        Pot* pot = o->AddComponent<Pot>();
        pot->score = layout.score;
        pot->splashPrefab = "GamePrefab/Splash_" + layout.name;
        engine::Templates::Register(pot->splashPrefab, [layout, kPixelsPerUnit] {
            Object* splash = engine::CreateObject("Splash_" + layout.name);
            splash->AddComponent<engine::RectTransform>()->sizeDelta = layout.splashSize * kPixelsPerUnit;
            auto* image = splash->AddComponent<engine::Image>();
            if (!layout.splash.empty() && engine::Resources::Exists(layout.splash, {".svg", ".png"}))
                image->sprite = engine::Sprite::Load(layout.splash);
            image->raycastTarget = false;
            return splash;
        });
    }
    for (int i = 0; i < 5; ++i) {
        const float x = i < static_cast<int>(layouts.size()) && i < 4 ? layouts[static_cast<size_t>(i)].position.x : 0;
        Object* part = Child(bottomBanner, "Part" + std::to_string(i), {x, 0, 0});
        for (float dx : {-0.4f, 0.4f}) {
            auto* ps = scene_parts::Burst(Child(part, "Sparks", {dx, 0, 0}), 0.2f, 6, 0.6f, 1.6f, 0.12f, 30);
            ps->coneAngle = 35;
            ps->startColor = {1, 0.95f, 0.6f, 1};
        }
    }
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
    // Taps reach it through the world picker (the canvas handles the press); a trigger, so
    // nothing that flies or falls by bumps into it.
    auto* area = b->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(kSize / 2);
    area->SetTrigger(true);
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

/// The first bubble of a level pops up in the launcher: it rises a little and swells into place.
std::shared_ptr<engine::AnimatorController> GamesStartAnimation() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "GamesStart";
    clip->length = 1.6f;
    using P = engine::AnimProperty;
    const std::vector<engine::AnimationClip::Key> swell{{0, 0.2f}, {0.5f, 1.25f}, {0.8f, 0.92f}, {1.1f, 1.05f}, {1.4f, 1}};
    clip->AddCurve("New Sprite", P::ScaleX, swell);
    clip->AddCurve("New Sprite", P::ScaleY, swell);
    clip->AddCurve("New Sprite", P::PositionY, {{0, -0.6f}, {0.6f, 0.12f}, {1.0f, 0}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"GamesStart", clip, 1});
    controller->defaultState = "GamesStart";
    return controller;
}

/// The opening banner's time on screen: its end calls Stop.
std::shared_ptr<engine::AnimatorController> PreTutorialAnimation() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "PreTutorial";
    clip->length = PreTutorial::kShowSeconds;
    clip->AddEvent(PreTutorial::kShowSeconds, "Stop");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"PreTutorial", clip, 1});
    controller->defaultState = "PreTutorial";
    return controller;
}

/// The colour ball's burst where it stops, as a skeleton and as an armature, over the field
/// (without their data, as in a folder of levels alone, they stay still).
void ColorBallBursts() {
    constexpr int kOverField = 50;
    auto bind = [](engine::SkeletonBase* s, const char* name) {
        s->sortingOrder = kOverField;
        if (engine::Resources::Exists(std::string("Skeletons/") + name, {".json"})) s->SetSkeleton(name);
    };
    bind(Child(nullptr, scene_names::kColorBallAni2)->AddComponent<engine::SkeletonAnimation>(),
         scene_names::kColorBallAni2);
    bind(Child(nullptr, scene_names::kColorBallAni)->AddComponent<engine::Armature>(), scene_names::kColorBallAni);
}

void BuildGame() {
    Object* mainCamera = MakeCamera(scene_names::kMainCamera, 0)->gameObject();
    mainCamera->SetTag("MainCamera");
    auto* fit = MakeCamera("Main Camera_ball", 1)->gameObject()->AddComponent<GameScreenFit>();
    fit->ScreenDataManager.push_back(GameScreenFit::ScreenData{720, 1280, field::kCameraSize,
                                                              GameScreenFit::CameraType::MainCamera, true,
                                                              field::kTopBorderMin});
    MakeCamera("Main Camera_Out", 2);
    // The UI camera carries the tutorial's spotlight and its wall-bounce tap area.
    Object* uiCamera = MakeCamera(scene_names::kMainCameraUI, 3)->gameObject();
    uiCamera->AddComponent<DarkEffect>()->SetEnabled(false);
    BuildLead3Click(uiCamera);
    MakeCamera("Main Camera_UI_1", 4);

    field::BuildField();
    if (Object* creator = engine::Find(scene_names::kCreator)) creator->AddComponent<creatorButterFly>();
    ColorBallBursts();

    Object* holder = Child(nullptr, scene_names::kMainCameraObject);
    Object* background = Child(holder, "Background");
    // Sizes: the pictures' pixels at the screen's 1280 px for 14 units, the launcher a bit smaller.
    // Dimmed until the level's first bubble is presented.
    Look(Child(background, "Battery", {0, -4.05f, 0}), "Sprites/Level/Battery", {1.6f, 1.2f}, 2)
        ->SetColor({0.55f, 0.55f, 0.55f, 1});
    Child(background, "Bg_pop");
    Look(Child(background, "BG"), "Sprites/Level/background", {7.875f, 14.4f}, -100);
    boost_scene::BuildBackdrops(background);
    Object* start = Child(holder, "Vfx_GamesStart", {0, -3.9f, 0});
    Object* shown = Child(start, "New Sprite");
    Look(shown, "", {0.7f, 0.7f}, 102);
    Look(Child(shown, scene_names::kBallFace), "", {0.7f, 0.7f}, 103);
    start->AddComponent<engine::Animator>()->controller = GamesStartAnimation();
    start->SetActive(false);
    Object* glow = Child(holder, "ShotBallBGAnimation");
    Look(Child(glow, "BG", {0, -3.9f, 0}), "Sprites/Level/BG", {1.2f, 1.2f}, 3);
    Look(Child(glow, "BG2", {-1.1f, -4.1f, 0}), "Sprites/Level/BG2", {0.85f, 0.85f}, 3);
    BuildPots(holder);
    Grid* catapult = Slot(holder, scene_names::kBoxCatapult, {0, -3.9f, 0});
    // Above -4.15, where a launcher bubble counts as dropped out of the launcher.
    Grid* second = Slot(holder, scene_names::kBoxSecond, {-1.1f, -4.1f, 0});
    Grid* first = Slot(holder, scene_names::kBoxFirst, {1.1f, -4.1f, 0});
    catapult->boxSecond = second->gameObject();
    catapult->boxFirst = first->gameObject();

    mainCamera->AddComponent<engine::AudioSource>();  // the level controller's own
    auto* controller = mainCamera->AddComponent<mainscript>();
    controller->boxCatapult = catapult->gameObject();
    controller->boxSecond = second->gameObject();
    controller->TopBorder = engine::Find(scene_names::kTopBorder);
    mainCamera->AddComponent<GamePlay>();

    // The interface slides in once the cameras are in place (with "Canvas_out", made with the pots).
    Object* canvas = Child(nullptr, scene_names::kCanvas);
    canvas->AddComponent<engine::Animator>()->SetEnabled(false);
    canvas->AddComponent<AnimationManager>();
    // Right of the launcher, above the pots.
    Object* fiveMoves = BoostButton(canvas, scene_names::kFiveMovesButton, BoostType::FiveBallsBoost, 1.75f);
    AddFiveEffect(fiveMoves);
    BoostButton(canvas, scene_names::kColorBallButton, BoostType::ColorBallBoost, 2.55f);
    BoostButton(canvas, scene_names::kFireBallButton, BoostType::FireBallBoost, 3.35f);
    boost_scene::BuildOverlay(canvas);
    // Shown while a won level shoots out its last moves.
    Object* cleared = Child(canvas, "LevelCleared", {0, 1});
    Look(cleared, "Sprites/Effects/WellDone", {5.2f, 1.15f}, 60);
    cleared->SetActive(false);
    Object* banner = Child(canvas, "PreTutorial");
    banner->AddComponent<PreTutorial>();
    banner->AddComponent<engine::Animator>()->controller = PreTutorialAnimation();
    banner->SetActive(false);
    Object* potsCanvas = Child(nullptr, "CanvasPots");
    Child(potsCanvas, "Black");
    launcher::BuildLauncher();
    BuildTutorialCard(uiCamera);
    // The HUD, with the target icon and text under "Canvas" where the top stars fly to.
    hud::BuildHud();
    combo_scene::Build();
}

}  // namespace

void RegisterGameScene() {
    engine::ExecutionOrder::Set<GamePlay>(-30);
    engine::ExecutionOrder::Set<mainscript>(-20);
    field::RegisterFieldTemplates();
    launcher::RegisterLauncher();
    hud::RegisterHud();
    combo_scene::RegisterTemplates();
    creatorButterFly::RegisterTemplates();
    engine::SceneManager::Register("game", BuildGame);
}

}  // namespace play
