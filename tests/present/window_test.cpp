/*
 * Opens a real window, makes it square and reads back from SDL how the 720 by 1280 screen is
 * scaled and placed; without a video driver the test is skipped.
 */
#include <SDL.h>

#include "engine/renderer.h"
#include "engine/window.h"
#include "fixture.h"

using namespace engine;
using present_test::EngineTest;

// The virtual screen keeps its shape in any window: bars fill the rest.
TEST_F(EngineTest, WindowLetterboxesTheVirtualScreen) {
    auto* window = eng().AddSystem<Window>();
    if (!window->Open("test")) GTEST_SKIP() << "no video driver";
    SDL_Renderer* sdl = Renderer::Sdl();
    ASSERT_NE(sdl, nullptr);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(sdl, &lw, &lh);
    EXPECT_EQ(lw, 720);
    EXPECT_EQ(lh, 1280);

    SDL_SetWindowSize(window->sdlWindow(), 1000, 1000);
    eng().Step();
    float sx = 0, sy = 0;
    SDL_RenderGetScale(sdl, &sx, &sy);
    SDL_Rect vp;
    SDL_RenderGetViewport(sdl, &vp);
    // The height is the tighter fit: 1000 / 1280 = 0.78. The picture is then about 562 pixels
    // wide, which leaves bars at both sides.
    EXPECT_NEAR(sx, 1000.0f / 1280, 0.01);
    EXPECT_FLOAT_EQ(sx, sy) << "no stretching";
    EXPECT_GT(vp.x, 0) << "bars at the sides of a window wider than the screen's shape";
}
