// The engine's parts working together: tweens fade what the renderer draws, and a tap on a
// world object with a collider reaches it through the physics layer.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/event_system.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/tween.h"

using namespace engine;

// Fades three kinds of component through one call and reads the alpha each one holds afterwards,
// then, in the second test, sends a tap from screen pixels through the camera to a collider's
// listener. Both step the engine by hand, and the 10 steps here outlast the 6 frames of a fade.
TEST(Wiring, FadesReachSpritesImagesAndCanvasGroups) {
    Engine eng;
    Object* o = CreateObject("o");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* image = CreateObject("img")->AddComponent<Image>();
    auto* group = CreateObject("grp")->AddComponent<CanvasGroup>();
    Tween::Fade(sprite, 0.25f, 0.1f);
    Tween::Fade(image, 0.5f, 0.1f);
    Tween::Fade(group, 0.0f, 0.1f);
    for (int i = 0; i < 10; ++i) eng.Step();
    EXPECT_FLOAT_EQ(sprite->color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST(Wiring, ATapOnAWorldColliderClicksIt) {
    Engine eng;
    Object* cam = CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 6.4f;  // 100 px a unit
    Object* target = CreateObject("target");
    target->transform()->SetPosition({1, 1});
    target->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    int clicks = 0;
    target->AddComponent<PointerListeners>()->onClick.push_back([&](const PointerEvent&) { ++clicks; });
    eng.Step();
    // The view's centre is at pixel (360, 640), so world (1, 1) lies 100 px along each axis from
    // it.
    const Vec2 onIt{360 + 100, 640 + 100};
    Input::FeedPointerDown(onIt);
    eng.Step();
    // Press and release are fed on separate frames at the same point, and the pair counts as one
    // click.
    Input::FeedPointerUp(onIt);
    eng.Step();
    EXPECT_EQ(clicks, 1);
    // World (-2, 0), about 3.2 units from the target's centre against a radius of 0.5; the count
    // must stay at 1.
    const Vec2 beside{360 - 200, 640};
    Input::FeedPointerDown(beside);
    eng.Step();
    Input::FeedPointerUp(beside);
    eng.Step();
    EXPECT_EQ(clicks, 1);
}
