/*
 * Builds small scenes, draws them and checks single pixels of the captured 720 x 1280 picture,
 * along with the sprite, canvas and darkening calculations behind them. Pixel positions count from
 * the bottom left with y upwards, and Px converts world points to them for a camera at the origin.
 * A scene has to be complete before the step or draw call, because Capture gives back what was
 * drawn. Resource files are written by each test beforehand, except for the check that walks the
 * shipped SVGs.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/darken.h"
#include "engine/graphic.h"
#include "engine/line.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "fixture.h"

using namespace engine;
using present_test::EngineTest;
using present_test::Svg;

namespace {

// The mask has one bit per layer, and the default sees all 32. Size and position are left at the
// component's defaults, which Px relies on, and tests that call Camera::main() need this helper to
// have run first.
Camera* MakeCamera(Color bg, float depth = 0, uint32_t mask = 0xffffffffu) {
    Object* o = CreateObject("Main Camera");
    o->SetTag("MainCamera");
    auto* c = o->AddComponent<Camera>();
    c->backgroundColor = bg;
    c->depth = depth;
    c->cullingMask = mask;
    return c;
}

// The path has no extension and also names the object. The file must already be written, because
// Load gives null for a missing one. Where sprites overlap, the higher order is drawn on top.
SpriteRenderer* MakeSprite(const std::string& path, Vec3 at, int order = 0) {
    Object* o = CreateObject(path);
    o->transform()->SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Load(path);
    r->sortingOrder = order;
    return r;
}

// Screen pixel of a world point through a camera of size 5 at the origin: 128 px per unit.
Vec2 Px(float wx, float wy) { return {360 + wx * 128, 640 + wy * 128}; }

// Coordinates are cut down to whole pixels. The tolerance of 0.03 is between 7 and 8 steps of 255,
// which leaves room for rounding in blending; alpha is not compared.
void ExpectColor(const Picture& pic, Vec2 at, Color want, const char* what) {
    Color got = pic.At(int(at.x), int(at.y));
    EXPECT_NEAR(got.r, want.r, 0.03) << what;
    EXPECT_NEAR(got.g, want.g, 0.03) << what;
    EXPECT_NEAR(got.b, want.b, 0.03) << what;
}

}  // namespace

// One small scene: background, sprites in sorting order with flip and tint, a sprite on a layer
// the camera does not see, a line, and an overlay canvas with an anchored image on top.
TEST_F(EngineTest, ScreenshotOfSmallSceneHasExpectedColours) {
    Write("Sprites/halves.svg", Svg(100, 100, "#ff0000", "#0000ff"));
    Write("Sprites/green.svg", Svg(100, 100, "#00ff00"));
    MakeCamera(Color(0, 0, 0));
    // 100 pixels are one world unit, so this sprite spans x from -2.5 to -1.5 and changes colour
    // at -2.
    auto* halves = MakeSprite("Sprites/halves", {-2, 0});  // red left, blue right
    auto* flipped = MakeSprite("Sprites/halves", {2, 0});
    flipped->flipX = true;                                   // blue left, red right
    // Spans x from -2 to -1. Blue covers it up to -1.5, so green may show only from there to -1,
    // which is why the cases probe -1.75 and -1.25.
    auto* under = MakeSprite("Sprites/green", {-1.5f, 0}, -1);  // behind the left sprite's right half
    auto* tinted = MakeSprite("Sprites/green", {0, 2});
    tinted->SetColor({1, 1, 1, 0.5f});                       // half green over black
    auto* hidden = MakeSprite("Sprites/green", {0, -2});
    hidden->gameObject()->SetLayer(5);
    // Clears bit 5 alone, so the other layers stay visible.
    Camera::main()->cullingMask = ~(1u << 5);
    (void)halves, (void)under;

    Object* lineObj = CreateObject("Line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->SetPositions({{-3, -3.5f, 0}, {3, -3.5f, 0}});
    // 0.2 units are about 26 pixels, wide enough for the probe on the line's centre to land well
    // inside the stroke.
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = line->endColor = Color(1, 1, 0);

    Object* canvasObj = CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    Object* imgObj = CreateObject("Corner", canvasObj->transform());
    auto* rt = imgObj->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};  // top right
    rt->sizeDelta = {100, 50};
    // With anchor and pivot at the top right corner, the image's own corner lands on (710, 1270).
    // At 100 x 50 it covers x 610 to 710 and y 1220 to 1270, so (660, 1245) is its middle and
    // (715, 1275) lies in the margin.
    rt->SetAnchoredPosition({-10, -10});
    imgObj->AddComponent<Image>()->SetColor(Color(1, 0, 1));
    // A group's alpha reaches the graphics below it.
    Object* group = CreateObject("Faded", canvasObj->transform());
    // The offset counts from the canvas centre: (360 - 300, 640 - 600) puts the group at (60, 40),
    // the point probed below.
    group->AddComponent<RectTransform>()->SetAnchoredPosition({-300, -600});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Object* faded = CreateObject("Square", group->transform());
    faded->AddComponent<RectTransform>()->sizeDelta = {40, 40};
    faded->AddComponent<Image>()->SetColor(Color(1, 1, 1));

    auto* renderer = eng().GetSystem<Renderer>();
    const std::string file = (dir_ / "shot.png").string();
    // The request is served by the next frame, so the step has to come before the error text and
    // the file are looked at.
    renderer->RequestScreenshot(file);
    eng().Step();
    // An empty error text means the picture was written; stopping here keeps a failed shot from
    // showing up as a row of wrong colours.
    ASSERT_TRUE(renderer->lastScreenshotError().empty()) << renderer->lastScreenshotError();
    Picture pic = renderer->Capture();
    ASSERT_EQ(pic.width, 720);

    struct Case {
        Vec2 at;
        Color want;
        const char* what;
    };
    const Case cases[] = {
        {Px(-2.25f, 0), {1, 0, 0}, "left half of the sprite"},
        {Px(-1.75f, 0), {0, 0, 1}, "right half drawn over the lower-order sprite"},
        {Px(-1.25f, 0), {0, 1, 0}, "uncovered part of the lower-order sprite"},
        {Px(1.75f, 0), {0, 0, 1}, "flipped sprite shows blue on the left"},
        {Px(2.25f, 0), {1, 0, 0}, "and red on the right"},
        {Px(0, 2), {0, 0.5f, 0}, "half-transparent tint"},
        {Px(0, -2), {0, 0, 0}, "culled layer is not drawn"},
        {Px(0, -3.5f), {1, 1, 0}, "line stroke"},
        {{720 - 60, 1280 - 35}, {1, 0, 1}, "anchored UI image at the top right"},
        {{720 - 5, 1280 - 5}, {0, 0, 0}, "outside the image's margin"},
        {{60, 40}, {0.5f, 0.5f, 0.5f}, "white at the group's half alpha"},
    };
    for (const Case& c : cases) ExpectColor(pic, c.at, c.want, c.what);

    // The file on disk is the same picture.
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_FreeSurface(s);
}

TEST_F(EngineTest, CanvasFollowsItsSwitchableCameraAndTextDraws) {
    auto* back = MakeCamera(Color(0, 0, 0), 0);
    Object* uiCamObj = CreateObject("UI Camera");
    // Far from the main camera, so the canvas has to move with whichever camera it is given.
    uiCamObj->transform()->SetPosition({50, 0, 0});
    auto* uiCam = uiCamObj->AddComponent<Camera>();
    uiCam->depth = 1;
    // This camera draws second because of its greater depth, and clearing would wipe out what the
    // first one drew.
    uiCam->clearsBackground = false;

    Object* canvasObj = CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->SetWorldCamera(uiCam);
    Object* txtObj = CreateObject("Label", canvasObj->transform());
    auto* rt = txtObj->AddComponent<RectTransform>();
    rt->sizeDelta = {400, 100};
    auto* text = txtObj->AddComponent<Text>();
    text->text = "HHHH";
    text->fontSize = 80;
    text->alignment = TextAnchor::MiddleCenter;
    text->SetColor(Color(1, 1, 1));
    EXPECT_GT(text->preferredWidth(), 100);

    auto* renderer = eng().GetSystem<Renderer>();
    // This test requests no screenshot, so drawing off screen is switched on to give Capture a
    // frame to read.
    renderer->SetDrawOffscreen(true);
    eng().Step();
    Picture pic = renderer->Capture();
    int lit = 0;
    // Walks the middle row across the label's box: 400 pixels centred on 360 run from 160 to 560.
    // Each comparison adds 1 for a bright pixel.
    for (int x = 160; x < 560; ++x) lit += pic.At(x, 640).r > 0.9f;
    EXPECT_GT(lit, 20) << "text drawn at the centre";

    // Through the other camera the canvas is placed in front of that one instead.
    canvas->SetWorldCamera(back);
    // The canvas is placed again during a step, so its position is checked only after one.
    eng().Step();
    Vec2 s = canvas->WorldToScreen(txtObj->transform()->position());
    EXPECT_NEAR(s.x, 360, 0.5);
    EXPECT_NEAR(s.y, 640, 0.5);
    // The x position must be back at the main camera's 0 after having followed the other camera to
    // 50.
    EXPECT_NEAR(canvasObj->transform()->position().x, 0, 1e-4);
}

TEST_F(EngineTest, SpritePixelsReadAtNormalisedCoordinates) {
    Write("Sprites/halves.svg", Svg(40, 20, "#ff0000", "#0000ff"));
    Write("Sprites/bad.svg", "not a picture");
    auto sp = Sprite::Load("Sprites/halves");
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->width(), 40);
    EXPECT_EQ(sp->name(), "halves");
    // 40 pixels at 100 to the unit make 0.4.
    EXPECT_NEAR(sp->worldSize().x, 0.4f, 1e-5);
    EXPECT_EQ(sp->GetPixel(0.1f, 0.5f), Color(1, 0, 0, 1));
    EXPECT_EQ(sp->GetPixel(0.9f, 0.5f), Color(0, 0, 1, 1));
    // Coordinates outside 0 to 1 must not read past the picture: 2.0 falls back to the last
    // column, which is blue.
    EXPECT_EQ(sp->GetPixel(2.0f, -1.0f), Color(0, 0, 1, 1)) << "clamped to the edge";
    EXPECT_EQ(Sprite::Load("Sprites/halves"), sp) << "cached";

    LogCapture log;
    EXPECT_EQ(Sprite::Load("Sprites/missing"), nullptr);
    EXPECT_EQ(Sprite::Load("Sprites/bad"), nullptr);
    // A file that is missing and one that cannot be decoded are treated alike, with null and one
    // logged error each.
    EXPECT_EQ(log.Errors().size(), 2u);
}

// An SVG's size is read from its tag and its pixels made only when first read: for every shipped
// SVG the size and the pixels are those of rasterising it at once.
TEST_F(EngineTest, ShippedSvgsKnowTheirSizeBeforeTheirPixelsAreMade) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BUBBLE_RESOURCE_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string svg = text.str();
        // The stream reads straight from the string's memory, so the string has to outlive it.
        // Loading does not close the stream, hence the separate close.
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* raw = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        ASSERT_NE(raw, nullptr) << entry.path();
        // This format puts red, green, blue and alpha in that byte order on any host, which the
        // indexing of p below depends on.
        SDL_Surface* eager = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        auto sp = Sprite::FromBytes(svg, "shipped");
        ASSERT_NE(sp, nullptr) << entry.path();
        // The size is asked for before any pixel, so at this point it cannot come from a picture
        // made by GetPixel.
        EXPECT_EQ(sp->width(), eager->w) << entry.path();
        EXPECT_EQ(sp->height(), eager->h) << entry.path();
        for (float u : {0.1f, 0.37f, 0.5f, 0.83f})
            for (float v : {0.2f, 0.5f, 0.71f}) {
                int x = std::clamp(static_cast<int>(u * eager->w), 0, eager->w - 1);
                // Surface rows run downwards while v runs upwards, so v is turned over: in a
                // picture 100 high, v = 0.2 reads row 80. The clamp keeps the index within the
                // last row.
                int y = std::clamp(static_cast<int>((1 - v) * eager->h), 0, eager->h - 1);
                // Rows are stepped by pitch and not by width * 4, because a surface may pad its
                // rows.
                const uint8_t* p = static_cast<const uint8_t*>(eager->pixels) + y * eager->pitch + x * 4;
                EXPECT_EQ(sp->GetPixel(u, v), Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f))
                    << entry.path() << " at " << u << ", " << v;
            }
        SDL_FreeSurface(eager);
        ++checked;
    }
    // Guards against a wrong or nearly empty folder, where the loop would check next to nothing
    // and still pass.
    EXPECT_GT(checked, 100);
}

TEST_F(EngineTest, DarkeningCoversAllButSoftRoundHoles) {
    MakeCamera(Color(1, 1, 1));
    auto* d = Camera::main()->gameObject()->AddComponent<Darkening>();
    d->holes = {{{360, 640}, 100}};
    d->smoothLength = 20;
    EXPECT_FLOAT_EQ(d->CoverAt({360, 640}), 0);
    // This point is 110 from the centre, 10 beyond the radius of 100. Over a soft edge of 20 that
    // gives 10 / 20 = 0.5.
    EXPECT_FLOAT_EQ(d->CoverAt({470, 640}), 0.5f);
    EXPECT_FLOAT_EQ(d->CoverAt({600, 640}), 1);

    auto* renderer = eng().GetSystem<Renderer>();
    renderer->SetDrawOffscreen(true);
    eng().Step();
    Picture pic = renderer->Capture();
    EXPECT_GT(pic.At(360, 640).r, 0.95f) << "inside the hole the picture shows";
    EXPECT_LT(pic.At(100, 100).r, 0.05f) << "elsewhere it is dark";
    // The same point as the calculated 0.5, now read from the drawn picture over a white
    // background. The bounds are loose and only ask for a partly darkened pixel.
    float edge = pic.At(470, 640).r;
    EXPECT_GT(edge, 0.25f);
    EXPECT_LT(edge, 0.75f);
}

// A burst's look ("fade") thins out over a play that does not loop and is gone once it ends; the
// same look on a looping play stays whole, and an armature's burst goes once its plays are done.
TEST_F(EngineTest, AFadingSkeletonLookThinsOutAndIsGoneOnceItsPlayEnds) {
    Write("Sprites/green.svg", Svg(100, 100, "#00ff00"));
    Write("Skeletons/burst.json", R"({"animations": {"active": {"duration": 1.0, "sprite": "Sprites/green",
                                        "size": [2, 2], "fade": true}}})");
    MakeCamera(Color(0, 0, 0));
    auto* burst = CreateObject("Burst")->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(burst->SetSkeleton("burst"));
    auto* renderer = eng().GetSystem<Renderer>();
    auto greenAt = [&] {
        // Draws without stepping, so looking at the picture does not move the animation on.
        renderer->DrawFrame();
        return renderer->Capture().At(360, 640).g;
    };
    EXPECT_LT(greenAt(), 0.03f) << "nothing shows before the first play";

    burst->SetAnimation(0, "active", false);
    // One frame in, only a sixtieth of the second has passed, so the look is still at about 0.98.
    eng().Step();
    EXPECT_GT(greenAt(), 0.95f);
    eng().Run(29);
    EXPECT_NEAR(greenAt(), 0.5f, 0.05f) << "half way through its second";
    // 1 + 29 + 31 makes 61 frames, one more than the play's 60.
    eng().Run(31);
    EXPECT_LT(greenAt(), 0.03f) << "gone once the play has ended";
    burst->SetAnimation(0, "active", true);
    // 90 frames end half way through the second loop, where a fading look would show about 0.5.
    eng().Run(90);
    EXPECT_GT(greenAt(), 0.95f) << "a looping play does not fade";

    // The looping burst sits at the same place in full green and would hide the armature's fading,
    // so it is cleared first.
    burst->ClearTracks();
    auto* armature = CreateObject("Armature")->AddComponent<Armature>();
    armature->SetSkeleton("burst");
    armature->Play("active", 1);
    eng().Run(30);
    EXPECT_NEAR(greenAt(), 0.5f, 0.05f);
    // Again 61 frames in total, this time for a single play started through Armature.
    eng().Run(31);
    EXPECT_LT(greenAt(), 0.03f);
}
