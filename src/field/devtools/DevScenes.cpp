/*
 * Builds two small developer scenes in code, one to try a sound and one to try a grid of bubbles.
 * RegisterDevScenes hands the scene manager a builder function under each name, and the objects
 * come into being when a builder runs. Both builders start from the same camera and titled canvas,
 * add a help line, then attach the component that does the testing. The bubble scene also needs
 * the item template, so registration must come before that scene is built.
 */
#include "field/devtools/DevScenes.h"

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "field/devtools/TestAudio.h"
#include "field/devtools/TestSquare.h"

namespace field {

namespace {

using engine::Object;
using engine::Vec2;

constexpr char kSquareItem[] = "DevTools/SquareItem";
constexpr float kItemSize = 100;  // odd rows sit half an item (50) to the left

// A null parent makes a root object. Equal `min` and `max` pin the rect to one point, so `size` is
// its full size; anchors {0, 0} to {1, 1} with a zero size make it fill the parent.
Object* Rect(Object* parent, const std::string& name, Vec2 min, Vec2 max, Vec2 pos, Vec2 size) {
    Object* o = engine::CreateObject(name, parent ? parent->transform() : nullptr);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(min, max);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
}

// `pos` counts from the parent's centre, so y = 600 puts the title above the middle and y = -600
// puts a help line below it.
engine::Text* Label(Object* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text,
                    int fontSize) {
    auto* label = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The text takes no pointer hits, so it can't block what lies beneath it.
    label->raycastTarget = false;
    return label;
}

/// A camera and the screen's "Canvas" with a title.
Object* Screen(const std::string& title) {
    auto* cam = engine::CreateObject("Main Camera")->AddComponent<engine::Camera>();
    cam->gameObject()->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->backgroundColor = {0.12f, 0.12f, 0.18f, 1};
    Object* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Label(canvas, "Title", {0, 600}, {700, 50}, title, 30);
    return canvas;
}

/// A bubble with its row and column written on it, anchored at the top left of its parent.
Object* SquareItem() {
    // Made without a parent; BuildTestSquare supplies one when it instantiates the template.
    Object* item = engine::CreateObject("SquareItem");
    auto* rt = item->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->sizeDelta = {kItemSize, kItemSize};
    item->AddComponent<engine::Image>()->sprite = engine::Sprite::Load("Sprites/Balls/ball_blue");
    Label(item, "Text", {0, 0}, {kItemSize, kItemSize}, "", 30);
    return item;
}

void BuildTestAudio() {
    Object* canvas = Screen("TestAudio");
    Label(canvas, "Help", {0, 0}, {700, 60}, "S: play shootbubble", 32);
    engine::CreateObject("TestAudio")->AddComponent<TestAudio>();
}

void BuildTestSquare() {
    Object* canvas = Screen("TestSquare");
    Label(canvas, "Help", {0, -600}, {700, 50}, "Space: the cells round row 3, column 4 (in the log)", 22);
    // Stretched over the whole canvas, so items anchored at their parent's top left count from the
    // canvas corner.
    Object* holder = Rect(canvas, "Squares", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Object* first = engine::Instantiate(kSquareItem, holder->transform());
    auto* tester = holder->AddComponent<TestSquare>();
    tester->rows = 12;
    tester->lines = 6;
    tester->CreatItem = first;
    tester->CreatItemTemplate = kSquareItem;
}

}  // namespace

// These names must match the ones given to the scene manager in RegisterDevScenes; a new scene
// needs an entry in both. The list is built on the first call and the reference stays valid
// afterwards.
const std::vector<std::string>& DevSceneNames() {
    static const std::vector<std::string> names{"TestAudio", "TestSquare"};
    return names;
}

void RegisterDevScenes() {
    engine::Templates::Register(kSquareItem, SquareItem);
    engine::SceneManager::Register("TestAudio", BuildTestAudio);
    engine::SceneManager::Register("TestSquare", BuildTestSquare);
}

}  // namespace field
