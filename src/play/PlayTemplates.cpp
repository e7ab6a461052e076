/*
 * Fills the engine's template registry with builders: each path gets a function that makes a new
 * object tree and hands back its root. "UIPanel/LeadPanel" and "GameAnimaionPrefab/Win" are
 * registered here only while their paths are free, the star and centre pieces on each call. It
 * also makes sure that a sorting layer named "UI layer" exists.
 */
#include "play/PlayTemplates.h"

#include <algorithm>
#include <string>

#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "play/LeadPanel.h"
#include "play/SmoothMove.h"
#include "play/TutorialTemplates.h"

namespace play {

void RegisterPlayTemplates() {
    // Runs first, so a path that it registers is already taken when the Has tests below are made.
    RegisterTutorialTemplates();
    if (!engine::Templates::Has("UIPanel/LeadPanel"))
        engine::Templates::Register("UIPanel/LeadPanel", [] {
            engine::Object* o = engine::CreateObject("LeadPanel");
            o->AddComponent<LeadPanel>();
            return o;
        });
    // A top star: the star on its cell, and the copy that flies to the target icon.
    engine::Templates::Register("Prefabs/TargetStar", [] {
        engine::Object* star = engine::CreateObject("TargetStar");
        auto* look = star->AddComponent<engine::SpriteRenderer>();
        look->sprite = engine::Sprite::Load("Sprites/Level/TargetStar");
        look->size = engine::Vec2(0.55f, 0.55f);
        look->sortingOrder = 5;
        // A child of the star, so it starts out with it; order 40 against the star's 5 draws the
        // flying copy above it.
        engine::Object* fly = engine::CreateObject("Fly", star->transform());
        auto* flyLook = fly->AddComponent<engine::SpriteRenderer>();
        flyLook->sprite = look->sprite;
        flyLook->size = engine::Vec2(0.45f, 0.45f);
        flyLook->sortingOrder = 40;
        fly->AddComponent<SmoothMove>();
        return star;
    });
    // The centre piece that the centre bubble carries: it flies to the target icon when the
    // Rounded field is cleared.
    engine::Templates::Register("GameAnimaionPrefab/Center", [] {
        engine::Object* piece = engine::CreateObject("Center");
        auto look = [](engine::Object* o, const char* sprite, float size, int order) {
            auto* r = o->AddComponent<engine::SpriteRenderer>();
            r->sprite = engine::Sprite::Load(sprite);
            r->size = engine::Vec2(size, size);
            r->sortingOrder = order;
        };
        look(engine::CreateObject("paopao", piece->transform()), "Sprites/Effects/center_glow", 0.9f, 100);
        // Has no renderer, so it draws nothing and only holds its name among the children.
        engine::CreateObject("New Sprite", piece->transform());
        engine::Object* collect = engine::CreateObject("Anim_Collect", piece->transform());
        look(collect, "Sprites/Effects/sparkle", 0.9f, 103);
        // Inactive from the start, so the sparkle stays hidden until something activates it.
        collect->SetActive(false);
        look(engine::CreateObject("main", piece->transform()), "Sprites/Balls/ball_centerball", 0.7f, 102);
        return piece;
    });
    // The whole list is read, extended at its end and set back, which keeps the order of the
    // existing layers; the search stops a second call from adding the name twice.
    auto layers = engine::SortingLayers::All();
    if (std::find(layers.begin(), layers.end(), "UI layer") == layers.end()) {
        layers.push_back("UI layer");
        engine::SortingLayers::Set(layers);
    }
    if (!engine::Templates::Has("GameAnimaionPrefab/Win"))
        engine::Templates::Register("GameAnimaionPrefab/Win", [] { return engine::CreateObject("Win"); });
}

}  // namespace play
