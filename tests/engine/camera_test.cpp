// Orthographic cameras over the 720 x 1280 virtual screen.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene.h"

using namespace engine;

// Pins a tagged camera off the origin, so a mapping that ignored its position would fail, then
// takes each pixel to the world and back.
TEST(CameraTest, ScreenAndWorldMapBothWays) {
    Engine engine;
    Object* o = CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition({1, 2, -10});
    auto* cam = o->AddComponent<Camera>();
    // Half the visible height: 6.4 units above the centre and 6.4 below.
    cam->orthographicSize = 6.4f;
    Object* ui = CreateObject("Main Camera_UI");
    auto* uiCam = ui->AddComponent<Camera>();
    uiCam->depth = 5;
    EXPECT_EQ(Camera::main(), cam);
    ASSERT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::allCameras().back(), uiCam);

    struct Case {
        Vec2 screen, world;
    };
    // 1280 pixels show 12.8 units: 100 pixels a unit.
    const Case cases[] = {{{360, 640}, {1, 2}}, {{0, 0}, {-2.6f, -4.4f}}, {{720, 1280}, {4.6f, 8.4f}}, {{460, 640}, {2, 2}}};
    for (const Case& c : cases) {
        // Pixel (0, 0) lies 360 left of and 640 below the centre, so (1, 2) less (3.6, 6.4) gives
        // (-2.6, -4.4).
        Vec3 w = cam->ScreenToWorldPoint(Vec3(c.screen));
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        Vec3 s = cam->WorldToScreenPoint(w);
        // A world error of 1e-4 is 1e-2 pixels at this scale.
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    }
    EXPECT_NEAR(cam->aspect(), 720.0f / 1280, 1e-6f);
    o->SetActive(false);
    // The untagged UI camera is still active but does not take over as main.
    EXPECT_EQ(Camera::main(), nullptr);
}
