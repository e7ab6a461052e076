#include "progress/LevelsMapScene.h"

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "field/LevelData.h"
#include "progress/CameraSize.h"
#include "progress/LevelsMap.h"
#include "progress/MapCamera.h"
#include "progress/MapLevel.h"
#include "progress/SpriteText.h"
#include "progress/WaypointsMover.h"

namespace progress {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The map runs upward from level 1 at the bottom, winding left and right.
constexpr float kFirstLevelY = -4.6f;
constexpr float kLevelStep = 1.3f;
constexpr float kSwing = 2.3f;
constexpr float kSwingPerLevel = 0.78f;
// Background tiles: the 720 x 1280 pictures at 90 px a unit, from the bottom of the map up.
constexpr float kTileW = 8, kTileH = 14.4f, kMapBottom = -7.2f;
constexpr int kTiles = 9;
constexpr int kTileKinds = 3;
constexpr float kButton = 0.95f;

// Drawing order on the map, back to front.
enum Order { kBackground = -100, kPath = -50, kButtonOrder = 0, kNumber = 3, kLock = 4, kPadlock = 5, kStars = 6, kCharacter = 10 };

Object* Child(Object* parent, const std::string& name, Vec3 local = {}) {
    Object* o = engine::CreateObject(name, parent ? parent->transform() : nullptr);
    o->transform()->SetLocalPosition(local);
    return o;
}

Object* Look(Object* o, const std::string& sprite, Vec2 size, int order) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::Load("Sprites/" + sprite);
    r->size = size;
    r->sortingOrder = order;
    return o;
}

Vec3 LevelAt(int n) {
    float i = static_cast<float>(n - 1);
    return {kSwing * std::sin(i * kSwingPerLevel), kFirstLevelY + i * kLevelStep, 0};
}

MapLevel* Button(Object* levels, int n) {
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", n);
    Object* b = Child(levels, name, LevelAt(n));
    Look(b, "Map/level_open", {kButton, kButton}, kButtonOrder);
    b->AddComponent<engine::CircleCollider2D>()->SetRadius(kButton / 2);
    auto* level = b->AddComponent<MapLevel>();
    level->Number = n;

    auto* label = Child(Child(b, "Number", {0, 0.04f, 0}), "Text")->AddComponent<SpriteText>();
    label->height = 0.42f;
    label->sortingOrder = kNumber;
    label->SetText(std::to_string(n));

    Object* lock = Look(Child(b, "Lock"), "Map/level_locked", {kButton, kButton}, kLock);
    Look(Child(lock, "Padlock", {0, 0.04f, 0}), "HUD/boost_lock", {0.46f, 0.46f}, kPadlock);
    level->Lock = lock;
    level->PathPivot = Child(b, "PathPivot", {0, 0.4f, 0});

    Object* stars = Child(b, "Stars", {0, -0.5f, 0});
    const Vec3 at[3] = {{-0.32f, 0.05f, 0}, {0, -0.04f, 0}, {0.32f, 0.05f, 0}};
    engine::Ref<Object>* slots[3] = {&level->Star1, &level->Star2, &level->Star3};
    for (int i = 0; i < 3; ++i)
        *slots[i] = Look(Child(stars, "Star" + std::to_string(i + 1), at[i]), "HUD/star_on", {0.34f, 0.34f}, kStars);
    level->StarsHoster = stars;
    Object* solid = Child(b, "SolidStars", {0, -0.5f, 0});
    engine::Ref<Object>* pictures[4] = {&level->SolidStars0, &level->SolidStars1, &level->SolidStars2, &level->SolidStars3};
    for (int i = 0; i < 4; ++i)
        *pictures[i] = Look(Child(solid, "SolidStars" + std::to_string(i)), "Map/stars_" + std::to_string(i), {0.9f, 0.36f}, kStars);
    level->SolidStarsHoster = solid;
    solid->SetActive(false);
    return level;
}

void PathBetween(Object* path, int n) {
    Vec3 a = LevelAt(n), b = LevelAt(n + 1);
    for (int k = 1; k <= 2; ++k) {
        float t = static_cast<float>(k) / 3;
        Look(Child(path, "Dot", a + (b - a) * t), "Map/path_dot", {0.3f, 0.25f}, kPath);
    }
}

}  // namespace

void BuildLevelsMap() {
    Object* camera = Child(nullptr, "Main Camera", {0, 0, -10});
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographicSize = 7.1f;
    auto* mapCamera = camera->AddComponent<MapCamera>();
    mapCamera->Camera = cam;
    mapCamera->Bounds = engine::Rect{-kTileW / 2, kMapBottom, kTileW, kTileH * kTiles};
    camera->AddComponent<CameraSize>();

    Object* root = Child(nullptr, "LevelsMap");
    Object* background = Child(root, "Background");
    for (int i = 0; i < kTiles; ++i)
        Look(Child(background, "Tile" + std::to_string(i), {0, kMapBottom + kTileH * (static_cast<float>(i) + 0.5f), 0}),
             "Map/map_bg_" + std::to_string(i % kTileKinds), {kTileW, kTileH}, kBackground);
    Object* path = Child(root, "Path");
    Object* levels = Child(root, "Levels");
    for (int n = 1; n <= LevelData::MaxLevel; ++n) {
        Button(levels, n);
        if (n < LevelData::MaxLevel) PathBetween(path, n);
    }

    Object* character = Child(root, "Character", LevelAt(1));
    Look(Child(character, "Pin", {0, 0.47f, 0}), "Map/character", {0.75f, 0.94f}, kCharacter);
    Look(Child(Child(Child(character, "BG"), "Canvas1"), "Image", {0, 0.58f, 0}), "Map/avatar", {0.47f, 0.47f}, kCharacter + 1);

    auto* map = root->AddComponent<LevelsMap>();
    map->WaypointsMover = character->AddComponent<WaypointsMover>();
    map->topUnlockButtonSprite = engine::Sprite::Load("Sprites/Map/level_top");
    map->topUnlockNumberFont = "Red";
}

}  // namespace progress
