#include "play/HudScene.h"

#include <memory>
#include <string>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/particles.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "play/Counter.h"
#include "play/HudFollow.h"
#include "play/ProgressBarScript.h"
#include "play/TargetBannerContral.h"
#include "play/TargetIcon.h"
#include "play/mainscript.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"
#include "shared/SceneParts.h"

namespace hud {

namespace {

using engine::Object;
using engine::Vec2;
using scene_parts::Child;

// The strip is 76 px tall: the field's awning hangs just below it. Places are the centres of
// the pieces in px from the screen's top-left corner.
constexpr float kStripHeight = 76;
constexpr float kRow = 38;  // the middle of the strip
// Above the boost buttons' badges (32) and below the target icon, the banner and the flying star.
constexpr int kHudOrder = 40;
constexpr int kTargetIconOrder = 45;
constexpr int kBannerOrder = 54;
constexpr int kStarFlyOrder = 80;

std::shared_ptr<engine::Sprite> Picture(const std::string& path) {
    if (!engine::Resources::Exists(path, {".svg", ".png"})) return nullptr;
    return engine::Sprite::Load(path);
}

/// `o`'s rectangle: `size` px centred at `at`, from its parent's top-left corner.
engine::RectTransform* Place(Object* o, Vec2 at, Vec2 size) {
    auto* rt = o->GetComponent<engine::RectTransform>();
    if (!rt) rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition({at.x, -at.y});
    return rt;
}

/// `o`'s rectangle: `size` px centred on its parent's centre.
engine::RectTransform* Centre(Object* o, Vec2 size) {
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

engine::Image* Image(Object* o, const std::string& sprite) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = Picture("Sprites/HUD/" + sprite);
    image->raycastTarget = false;  // the HUD never takes a touch from the aim
    return image;
}

engine::Text* Label(Object* o, int size, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::Color colour = engine::Color::White()) {
    auto* text = o->AddComponent<engine::Text>();
    text->fontSize = size;
    text->bold = true;
    text->alignment = align;
    text->wrap = false;
    text->outlineWidth = 2;
    text->outlineColor = engine::Color::Hex(0x2a1850);
    text->SetColor(colour);
    text->raycastTarget = false;
    return text;
}

/// A counter: a text whose object's name says what it shows.
engine::Text* CounterText(Object* hud, const char* name, Vec2 at, Vec2 size, int fontSize,
                          engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    Object* o = Child(hud, name);
    Place(o, at, size);
    engine::Text* text = Label(o, fontSize, align);
    o->AddComponent<Counter>();
    return text;
}

void Caption(Object* hud, const std::string& name, const std::string& words, Vec2 at, Vec2 size) {
    Object* o = Child(hud, name);
    Place(o, at, size);
    Label(o, 15, engine::TextAnchor::MiddleCenter, engine::Color::Hex(0xffe08a))->text = words;
}

/// The pulse of the moves text while few moves are left; each new pulse sounds the alert.
std::shared_ptr<engine::AnimationClip> MovesAlert() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "MovesAlert";
    clip->length = 1;
    using P = engine::AnimProperty;
    const std::vector<engine::AnimationClip::Key> pulse{{0, 1}, {0.25f, 1.25f}, {0.5f, 1}, {1, 1}};
    clip->AddCurve("", P::ScaleX, pulse);
    clip->AddCurve("", P::ScaleY, pulse);
    return clip;
}

/// The score bar with its three star markers, each holding its lit star (hidden until its flight
/// arrives); the level controller's stars are the lit ones.
void ScoreBar(Object* hud, Vec2 at, Vec2 size) {
    Object* bar = Child(hud, "ScoreBar");
    Place(bar, at, size);
    Image(bar, "score_bar_bg");
    Object* fill = Child(bar, "Fill");
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    fillRect->sizeDelta = {0, 0};
    fillRect->SetAnchoredPosition({0, 0});
    Image(fill, "score_bar_fill");
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    slider->interactable = false;
    slider->SetValue(1);  // full: the bar takes this as its whole length
    mainscript* ms = engine::FindObjectOfType<mainscript>();
    constexpr float kStar = 28;
    for (int k = 0; k < 3; ++k) {
        Object* marker = Child(bar, "Star" + std::to_string(k + 1));
        Centre(marker, {kStar, kStar});
        Image(marker, "star_off");
        Object* lit = Child(marker, "Star");
        Centre(lit, {kStar, kStar});
        Image(lit, "star_on");
        lit->SetActive(false);
        if (ms) ms->starsObject[static_cast<size_t>(k)] = lit;
    }
    bar->AddComponent<ProgressBarScript>();
}

/// The count on each boost button's badge, shown while the badge is.
void BoostCounts(Object* hud) {
    Object* canvas = engine::Find(scene_names::kCanvas);
    Object* counts = Child(hud, "BoostCounts");
    Place(counts, {0, 0}, {0, 0});
    for (const char* name : {scene_names::kFiveMovesButton, scene_names::kColorBallButton, scene_names::kFireBallButton}) {
        Object* badge = canvas ? canvas->Find(std::string(name) + "/Badge") : nullptr;
        Object* rider = Child(counts, std::string(name) + "Count");
        Centre(rider, {0, 0});
        auto* follow = rider->AddComponent<HudFollow>();
        follow->target = badge;
        follow->showWithTarget = true;
        Object* o = Child(rider, name);
        Centre(o, {36, 26});
        Label(o, 15);
        o->AddComponent<Counter>();
        // Shown once the badge is: a locked button keeps its lock.
        o->SetActive(false);
    }
}

/// The target icon (a picture in the world, under "Canvas") rides its place in the strip, beside
/// the target text; "Canvas/Target" (with the win mark) rides the text.
void TargetPieces(Object* hud, Vec2 iconAt) {
    Object* canvas = engine::Find(scene_names::kCanvas);
    if (!canvas) return;
    Object* slot = Child(hud, "TargetSlot");
    Place(slot, iconAt, {56, 56});
    Object* icon = Child(canvas, "Target_Icon");
    auto* look = icon->AddComponent<engine::SpriteRenderer>();
    look->sortingOrder = kTargetIconOrder;
    icon->AddComponent<HudFollow>()->target = slot;
    auto* targetIcon = icon->AddComponent<TargetIcon>();
    for (const char* mode : {"Vertical", "Rounded", "CleanAllBall"})
        targetIcon->targets.push_back(Picture(std::string("Sprites/HUD/target_") + mode));
    // Until it starts, the first picture at its own size.
    look->sprite = targetIcon->targets.front();
    Object* target = Child(canvas, "Target");
    target->AddComponent<HudFollow>()->target = hud->Find("Target");
    Object* win = Child(target, "WinIcon");
    auto* winLook = win->AddComponent<engine::SpriteRenderer>();
    winLook->sprite = Picture("Sprites/HUD/star_on");
    winLook->size = Vec2{0.42f, 0.42f};
    winLook->sortingOrder = kTargetIconOrder;
    win->SetActive(false);
}

Object* Banner(int k) {
    Object* banner = engine::CreateObject("TargetBanner" + std::to_string(k));
    auto* look = Child(banner, "Ribbon")->AddComponent<engine::SpriteRenderer>();
    look->sprite = Picture("Sprites/HUD/Banner" + std::to_string(k));
    look->sortingOrder = kBannerOrder;
    auto* sparks = scene_parts::Burst(Child(banner, "Sparks"), 0.3f, 14, 0.9f, 2.2f, 0.14f, kBannerOrder + 7);
    sparks->coneAngle = 180;
    sparks->startColor = {1, 0.95f, 0.6f, 1};
    return banner;
}

}  // namespace

void RegisterHud() {
    for (int k = 1; k <= 3; ++k)
        engine::Templates::Register("GamePrefab/TargetBanner" + std::to_string(k), [k] { return Banner(k); });
    engine::Templates::Register(mFunctionManager::kStarFlyEffect, [] {
        Object* star = engine::CreateObject("Star_Effects_02_UI");
        auto* look = star->AddComponent<engine::SpriteRenderer>();
        look->sprite = Picture("Sprites/Effects/star_small");
        look->size = Vec2{0.4f, 0.4f};
        look->sortingOrder = kStarFlyOrder;
        auto* glow = Child(star, "Sparkle")->AddComponent<engine::SpriteRenderer>();
        glow->sprite = Picture("Sprites/Effects/sparkle");
        glow->size = Vec2{0.7f, 0.7f};
        glow->sortingOrder = kStarFlyOrder - 1;
        return star;
    });
}

void BuildHud() {
    Object* hud = Child(nullptr, scene_names::kCanvasMoves);
    hud->AddComponent<engine::RectTransform>();
    auto* canvas = hud->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kHudOrder;
    // Drawn by the main camera, so that the HUD's places are places in the world too (the star
    // and target flights aim at them) and the panels cover it.
    if (Object* cam = engine::Find(scene_names::kMainCamera)) canvas->SetWorldCamera(cam->GetComponent<engine::Camera>());

    Object* strip = Child(hud, "Strip");
    Place(strip, {360, kStripHeight / 2}, {720, kStripHeight});
    Image(strip, "hud_bar");
    struct Plate {
        const char* name;
        float x, w;
    };
    for (const Plate& p : {Plate{"moves", 64, 116}, Plate{"target", 192, 128}, Plate{"score", 393, 262},
                           Plate{"info", 622, 184}}) {
        Object* o = Child(hud, std::string("Plate_") + p.name);
        Place(o, {p.x, kRow}, {p.w, 64});
        Image(o, std::string("plate_") + p.name);
    }

    // Moves: the caption over the number, which fades in as play begins.
    Caption(hud, "MovesCaption", "MOVES", {64, 16}, {110, 18});
    engine::Text* moves = CounterText(hud, scene_names::kMoves, {64, 47}, {110, 40}, 34);
    moves->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0;
    auto* pulse = moves->gameObject()->AddComponent<engine::Animation>();
    pulse->clips.push_back(MovesAlert());
    pulse->playAutomatically = false;

    // The target: its icon and its progress.
    CounterText(hud, "Target", {224, kRow}, {64, 36}, 24);
    TargetPieces(hud, {160, kRow});

    // The score over its bar.
    CounterText(hud, "Score", {393, 21}, {240, 30}, 26);
    ScoreBar(hud, {393, 53}, {220, 18});

    // The level, and below it the lives and the gems.
    Object* levelIcon = Child(hud, "LevelIcon");
    Place(levelIcon, {552, 22}, {24, 24});
    Image(levelIcon, "icon_Level");
    Caption(hud, "LevelCaption", "LEVEL", {596, 22}, {56, 20});
    CounterText(hud, "Level", {672, 22}, {80, 28}, 22, engine::TextAnchor::MiddleLeft);
    Object* heart = Child(hud, "LifesIcon");
    Place(heart, {552, 54}, {24, 24});
    Image(heart, "icon_Lifes");
    CounterText(hud, "Lifes", {588, 54}, {44, 26}, 20, engine::TextAnchor::MiddleLeft);
    Object* gem = Child(hud, "GemsIcon");
    Place(gem, {624, 54}, {22, 24});
    Image(gem, "icon_Gems");
    CounterText(hud, "Gems", {675, 54}, {76, 26}, 20, engine::TextAnchor::MiddleLeft);

    BoostCounts(hud);

    // The target banner shows over the middle of the field at the level's start.
    Object* banners = Child(nullptr, "GameTargetBanner", {0, 0, 0});
    auto* banner = banners->AddComponent<TargetBannerContral>();
    banner->Banner1 = "GamePrefab/TargetBanner1";
    banner->Banner2 = "GamePrefab/TargetBanner2";
    banner->Banner3 = "GamePrefab/TargetBanner3";
}

}  // namespace hud
