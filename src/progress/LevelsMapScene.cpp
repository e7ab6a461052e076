/*
 * Builds the map scene's objects from a JSON layout: the camera first, then the root with its
 * background tiles, level buttons and character, and the map component last. The small readers
 * turn a missing or mistyped member into an empty value, so a gap in the layout costs a picture or
 * an offset and the build goes on. Object creation and sprite setup run through two shared
 * helpers. Tiles are created without a picture and load it themselves as the camera comes near.
 */
#include "progress/LevelsMapScene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "progress/CameraSize.h"
#include "progress/LevelsMap.h"
#include "progress/MapCamera.h"
#include "progress/MapLevel.h"
#include "progress/SpriteText.h"
#include "progress/WaypointsMover.h"
#include "shared/SceneNames.h"

namespace progress {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

// The layout's number size is in the pixels of the map's pictures, about 91 to a world unit.
constexpr float kPixelsPerUnit = 91;
// Half the view's height in world units, so the camera shows 14.2 units from bottom to top. The
// tile width is worked out from the same number.
constexpr float kDefaultCameraSize = 7.1f;

// Drawing order on the map, back to front.
enum Order { kBackground = -100, kButtonOrder = 0, kNumber = 3, kLock = 4, kStars = 6, kCharacter = 10 };

/// The member `key`, or null when the layout lacks it.
const json& At(const json& j, const char* key) {
    // Static because the function returns a reference, which must outlive the call. A lookup on
    // this null gives null again, so nested reads need no checks between them.
    static const json none;
    return j.is_object() && j.contains(key) ? j[key] : none;
}

std::string Str(const json& j, const char* key) {
    const json& v = At(j, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// Takes the first two numbers of an array; a shorter list or a non-number gives the default
// vector.
Vec2 V2(const json& a) {
    if (!a.is_array() || a.size() < 2 || !a[0].is_number() || !a[1].is_number()) return {};
    return {a[0].get<float>(), a[1].get<float>()};
}
Vec3 V3(const json& a) {
    Vec2 v = V2(a);
    return {v.x, v.y, 0};
}

// The position is relative to the parent; a null parent makes a root object of the scene.
Object* Child(Object* parent, const std::string& name, Vec3 local = {}) {
    Object* o = engine::CreateObject(name, parent ? parent->transform() : nullptr);
    o->transform()->SetLocalPosition(local);
    return o;
}

/// A background tile that reads its picture only once the map camera's view comes within a tile
/// of it: each large picture costs a few tens of milliseconds, and most of the map is out of sight.
class MapTile : public engine::Component {
public:
    std::string picture;
    // Compares heights only, since the map is scrolled up and down. The reach is half the view
    // plus one and a half tiles: with a camera size of 7.1 and a tile 10 high it is 22.1, so
    // loading starts while the tile's near edge is still 10 units outside the view.
    void LateUpdate() override {
        engine::Camera* cam = engine::Camera::main();
        auto* look = GetComponent<engine::SpriteRenderer>();
        if (!cam || !look || !look->size) return;
        float reach = cam->orthographicSize + look->size->y * 1.5f;
        if (std::fabs(cam->transform()->position().y - transform()->position().y) > reach) return;
        look->sprite = engine::Sprite::Load(picture);
        // Switching itself off ends the checks, so the picture is loaded once.
        SetEnabled(false);
    }
};

// An empty sprite name leaves the renderer without a picture but still sized, which the tiles rely
// on: they measure their distance by that size before loading.
Object* Look(Object* o, const std::string& sprite, Vec2 size, int order) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    if (!sprite.empty()) r->sprite = engine::Sprite::Load(sprite);
    r->size = size;
    r->sortingOrder = order;
    return o;
}

void Button(Object* levels, const json& look, const json& entry) {
    int n = At(entry, "number").is_number() ? At(entry, "number").get<int>() : 0;
    Vec3 at = V3(At(entry, "position"));
    Vec2 size = V2(At(look, "size"));
    Object* b = Child(levels, Str(entry, "name"), at);
    Look(b, Str(look, "sprite"), size, kButtonOrder);
    // The tap area is a circle as wide as the button; the height plays no part in it.
    b->AddComponent<engine::CircleCollider2D>()->SetRadius(size.x / 2);
    auto* level = b->AddComponent<MapLevel>();
    level->Number = n;

    const json& number = At(look, "number");
    auto* label = Child(Child(b, "Number", V3(At(number, "offset"))), "Text")->AddComponent<SpriteText>();
    // Pixels to world units: the fallback size of 40 becomes about 0.44.
    label->height = (At(number, "fontSize").is_number() ? At(number, "fontSize").get<float>() : 40) / kPixelsPerUnit;
    label->sortingOrder = kNumber;
    label->SetText(std::to_string(n));

    const json& lock = At(look, "lock");
    level->Lock = Look(Child(b, "Lock"), Str(lock, "sprite"), V2(At(lock, "size")), kLock);
    // The layout gives the pivot in map coordinates, like the button's own position, so the
    // button's position is taken off to make it local: a button at (2, 10) with a pivot at (2, 9)
    // gets (0, -1).
    level->PathPivot = Child(b, "PathPivot", V3(At(entry, "pathPivot")) - at);

    Object* stars = Child(b, "Stars");
    engine::Ref<Object>* slots[3] = {&level->Star1, &level->Star2, &level->Star3};
    // Bounded by the layout's list as well as the three slots: a missing list has size 0, and a
    // short one leaves the remaining references unset.
    for (size_t i = 0; i < 3 && i < At(look, "stars").size(); ++i) {
        const json& s = At(look, "stars")[i];
        *slots[i] = Look(Child(stars, "Star" + std::to_string(i + 1), V3(At(s, "offset"))), Str(s, "sprite"),
                         V2(At(s, "size")), kStars);
    }
    level->StarsHoster = stars;
    const json& solid = At(look, "solidStars");
    Object* holder = Child(b, "SolidStars", V3(At(solid, "offset")));
    engine::Ref<Object>* pictures[4] = {&level->SolidStars0, &level->SolidStars1, &level->SolidStars2, &level->SolidStars3};
    for (size_t i = 0; i < 4 && i < At(solid, "sprites").size(); ++i)
        *pictures[i] = Look(Child(holder, "SolidStars" + std::to_string(i)), At(solid, "sprites")[i].is_string() ? At(solid, "sprites")[i].get<std::string>() : std::string(),
                            V2(At(solid, "size")), kStars);
    level->SolidStarsHoster = holder;
    holder->SetActive(false);  // the map shows separate stars
}

}  // namespace

void BuildLevelsMap() {
    auto text = engine::Resources::LoadText("Layouts/LevelsMap");
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // caught just below and replaced by an empty layout.
    json layout = text ? json::parse(*text, nullptr, false) : json();
    if (layout.is_discarded() || !layout.is_object()) {
        engine::Log::Error("Layouts/LevelsMap: not a map layout");
        layout = json::object();
    }
    Vec2 mapSize = V2(At(layout, "size"));

    // The camera stands at z -10, in front of the map's objects at z 0.
    Object* camera = Child(nullptr, scene_names::kMainCamera, {0, 0, -10});
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographicSize = kDefaultCameraSize;
    auto* mapCamera = camera->AddComponent<MapCamera>();
    mapCamera->Camera = cam;
    // The map is centred on x 0 and grows upward from y 0: a size of 10 by 100 gives x from -5 to
    // 5 and y from 0 to 100.
    mapCamera->Bounds = engine::Rect{-mapSize.x / 2, 0, mapSize.x, mapSize.y};
    camera->AddComponent<CameraSize>();

    Object* root = Child(nullptr, scene_names::kLevelsMap);
    Object* background = Child(root, "Background");
    // The tiles reach to the screen's sides on the tallest phones too, a hair wider than the map.
    float tileWidth = std::max(mapSize.x, 2 * kDefaultCameraSize * engine::Camera::kScreenWidth / engine::Camera::kScreenHeight);
    int tile = 0;
    for (const json& t : At(layout, "tiles")) {
        Vec2 size = V2(At(t, "size"));
        Object* o = Look(Child(background, "Tile" + std::to_string(tile++), V3(At(t, "center"))), "",
                         {std::max(size.x, tileWidth), size.y}, kBackground);
        // Hands over the picture name that was held back from the renderer above.
        o->AddComponent<MapTile>()->picture = Str(t, "sprite");
    }
    Object* levels = Child(root, "Levels");
    const json& look = At(layout, "button");
    for (const json& entry : At(layout, "levels")) Button(levels, look, entry);

    const json& figure = At(layout, "character");
    Object* character = Child(root, "Character");
    Look(Child(character, "Pin"), Str(figure, "sprite"), V2(At(figure, "size")), kCharacter);
    Child(Child(Child(character, "BG"), "Canvas1"), "Image");  // the avatar's place

    // Added once the buttons and the character it works with exist below the root.
    auto* map = root->AddComponent<LevelsMap>();
    map->WaypointsMover = character->AddComponent<WaypointsMover>();
    map->topUnlockButtonSprite = engine::Sprite::Load(Str(look, "topSprite"));
    map->topUnlockNumberFont = "Red";
}

}  // namespace progress
