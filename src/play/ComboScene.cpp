#include "play/ComboScene.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/collider.h"
#include "engine/graphic.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "field/GameLayers.h"
#include "play/Bug.h"
#include "play/FontManager.h"
#include "play/GameShowCombo.h"
#include "play/NumberGlyphs.h"
#include "play/Perfect.h"
#include "play/ShowOnEnable.h"
#include "shared/SceneNames.h"
#include "shared/SceneParts.h"

namespace combo_scene {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using scene_parts::Child;
using scene_parts::Look;

/// How many hit lights a level has for its falling bubbles.
constexpr int kHitLights = 24;
const char* const kNumberFonts[] = {"Blue", "Green", "Red", "Violet", "Yellow"};

/// The level scene's layout, or an empty object without it.
nlohmann::json Layout() {
    nlohmann::json layout;
    if (engine::Resources::Exists("Layouts/LevelScene", {".json"}))
        if (auto text = engine::Resources::LoadText("Layouts/LevelScene"))
            layout = nlohmann::json::parse(*text, nullptr, false);
    return layout.is_object() ? layout : nlohmann::json::object();
}

Vec2 Pair(const nlohmann::json& j, Vec2 fallback) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

nlohmann::json Section(const nlohmann::json& layout, const char* key) {
    return layout.contains(key) && layout[key].is_object() ? layout[key] : nlohmann::json::object();
}

/// A picture that exists in this resource folder; none, quietly, otherwise.
std::shared_ptr<engine::Sprite> Picture(const std::string& path) {
    return engine::Resources::Exists(path, {".svg", ".png"}) ? engine::Sprite::Load(path) : nullptr;
}

/// Binds the skeleton `name` when this resource folder has it (a test's own folder may not).
void Skeleton(engine::Armature* armature, const std::string& name) {
    if (engine::Resources::Exists("Skeletons/" + name, {".json"})) armature->SetSkeleton(name);
}

/// A sprite that only shows when asked (its object starts inactive).
Object* Hidden(Object* parent, const std::string& name, const std::string& sprite, Vec2 size, int order, Vec3 at = {}) {
    Object* o = Child(parent, name, at);
    Look(o, "", size, order)->sprite = Picture(sprite);
    o->SetActive(false);
    return o;
}

engine::ParticleSystem* Sparkles(Object* o, engine::Color c, int order) {
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startLifetime = 0.6f;
    ps->startSpeed = 0.8f;
    ps->startSize = 0.16f;
    ps->startColor = c;
    ps->rateOverTime = 12;
    ps->shapeRadius = 0.2f;
    ps->sortingOrder = order;
    ps->sprite = Picture("Sprites/Effects/sparkle");
    return ps;
}

/// The character beside the launcher: "Canvas_out"/"PeopleParent/People", an armature showing
/// its resting breath until the play asks for more.
void BuildCharacter(const nlohmann::json& layout) {
    Object* out = engine::Find(scene_names::kCanvasOut);
    if (!out) out = Child(nullptr, scene_names::kCanvasOut);
    const nlohmann::json c = Section(layout, "character");
    const Vec2 at = Pair(c.value("position", nlohmann::json()), {-2.75f, -3.75f});
    Object* people = Child(Child(out, "PeopleParent"), "People", {at.x, at.y, 0});
    auto* armature = people->AddComponent<engine::Armature>();
    Skeleton(armature, c.value("skeleton", std::string("People")));
    armature->sortingOrder = 20;
    if (armature->data()) armature->Play();
}

/// The bees' seats, to the sides between the field and the pots.
void BuildSeats(const nlohmann::json& layout) {
    Object* spiders = Child(nullptr, scene_names::kSpiders);
    std::vector<Vec2> seats;
    if (layout.contains("beeSlots") && layout["beeSlots"].is_array())
        for (const auto& s : layout["beeSlots"]) seats.push_back(Pair(s, {0, -2}));
    if (seats.size() < 6) seats = {{-3.3f, -1.2f}, {-2.4f, -1.9f}, {3.3f, -1.2f}, {2.4f, -1.9f}, {3.3f, -2.7f}, {2.4f, -3.3f}};
    for (size_t i = 0; i < seats.size(); ++i) Child(spiders, "Spider" + std::to_string(i), {seats[i].x, seats[i].y, 0});
}

/// The pool of hit lights: unlit halos that bee hits move onto falling bubbles.
void BuildHitLights() {
    Object* pool = Child(nullptr, scene_names::kBallHitEffect, {0, -20, 0});
    for (int i = 0; i < kHitLights; ++i)
        Look(Child(pool, "BallLight"), "", {1.2f, 1.2f}, -1)->sprite = Picture("Sprites/Effects/hit_light");
    for (engine::Transform* t : pool->transform()->children())
        t->gameObject()->GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, 0});
}

/// The combo number where the shot landed ("Canvas"/"ComboText", the word over the number) and
/// the praise words with their burst in the middle of the field.
void BuildComboDisplay() {
    Object* canvas = engine::Find(scene_names::kCanvas);
    if (!canvas) canvas = Child(nullptr, scene_names::kCanvas);
    Object* comboText = Child(canvas, "ComboText");
    Look(Child(comboText, "word", {0, 0.48f, 0}), "", {1.3f, 0.46f}, 81)->sprite = Picture("Sprites/Effects/word_combo");
    auto* number = Child(comboText, "text", {0, -0.05f, 0})->AddComponent<NumberGlyphs>();
    number->font = "Sprites/Fonts/MyFont";
    number->height = 0.62f;
    number->sortingOrder = 82;
    comboText->SetActive(false);

    Object* o = Child(nullptr, scene_names::kGameShowCombo);
    Object* burst = Hidden(o, "Vfx_Combo_effect", "Sprites/Effects/combo_burst", {1.5f, 1.5f}, 80);
    auto* pop = burst->AddComponent<ShowOnEnable>();
    pop->holdTime = 0.45f;
    pop->fadeTime = 0.25f;
    pop->spin = 45;
    Sparkles(Child(burst, "Sparks"), {1, 0.9f, 0.5f, 1}, 81)->playOnAwake = true;

    Object* words = Child(o, "ComboFontShow", {0, 1.2f, 0});
    for (const char* word : {"Awsome", "Fantastic", "WellDone"})
        Hidden(words, word, std::string("Sprites/Effects/") + word, {5.0f, 1.25f}, 91)->AddComponent<ShowOnEnable>();
    Object* shine = Hidden(o, "ComboAnimation", "Sprites/Effects/combo_burst", {4.2f, 4.2f}, 90, {0, 1.2f, 0});
    shine->AddComponent<ShowOnEnable>()->spin = 90;

    auto* display = o->AddComponent<GameShowCombo>();
    display->ComboFontShow = words;
    display->ComboAnimation = shine;
    display->MyFont = "Sprites/Fonts/MyFont";
    for (const char* font : kNumberFonts) display->AllNumberFont.push_back(std::string("Sprites/Fonts/") + font);
}

/// The praise picture (nothing in the level shows it yet) and the list of the game's fonts.
void BuildPraisePicture() {
    if (Object* score = engine::Find(scene_names::kCanvasScore)) {
        Object* o = Child(score, "Perfect");
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Image>()->raycastTarget = false;
        auto* perfect = o->AddComponent<Perfect>();
        for (int i = 0; i < 2; ++i)
            if (auto p = Picture("Sprites/Effects/Perfect_" + std::to_string(i))) perfect->images.push_back(p);
        o->SetActive(false);
    }
    auto* fonts = Child(nullptr, "FontManager")->AddComponent<FontManager>();
    fonts->GameAllFont.push_back("Sprites/Fonts/MyFont");
    for (const char* font : kNumberFonts) fonts->GameAllFont.push_back(std::string("Sprites/Fonts/") + font);
}

}  // namespace

void RegisterTemplates() {
    // The bee: its collider meets falling bubbles only; the skeleton on "bee" shows it, the
    // sprite of each colour stays on the bee itself.
    engine::Templates::Register("GamePrefab/bug", [] {
        const nlohmann::json b = Section(Layout(), "bee");
        const Vec2 size = Pair(b.value("size", nlohmann::json()), {0.6f, 0.525f});
        Object* bee = engine::CreateObject("bug");
        bee->SetLayer(GameLayers::Bee);
        auto* own = Look(bee, "", size, 24);
        own->SetEnabled(false);
        auto* body = bee->AddComponent<engine::CircleCollider2D>();
        body->SetRadius(size.y * 0.5f);
        body->SetTrigger(true);
        auto* look = Child(bee, "bee")->AddComponent<engine::Armature>();
        Skeleton(look, b.value("skeleton", std::string("bee")));
        look->sortingOrder = 25;
        Sparkles(Child(Child(bee, "Vfx_bee_over"), "Sparks"), {1, 0.85f, 0.3f, 1}, 26);
        auto* bug = bee->AddComponent<Bug>();
        for (int i = 0; i < 2; ++i) bug->textures.push_back(Picture("Sprites/Creatures/bee_" + std::to_string(i)));
        own->sprite = bug->textures[0];
        return bee;
    });
}

void Build() {
    BuildComboDisplay();
    const nlohmann::json layout = Layout();
    BuildSeats(layout);
    BuildHitLights();
    BuildCharacter(layout);
    BuildPraisePicture();
}

}  // namespace combo_scene
