// The software target takes shortcuts when it draws a sprite (clear pixels skipped, opaque ones
// copied, the blending done by the engine, scaled copies kept): whatever it does, the frame must
// hold the pixels of one plain blended copy of the raster, clipped as SDL clips it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

constexpr int kW = 720, kH = 1280;
constexpr float kPxPerUnit = 128;  // a camera of size 5
const Color kBackground{0.2f, 0.45f, 0.7f, 1};

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// 128 x 96 RGBA pictures: every pixel opaque (a gradient), or an opaque block inside a rim of
// see-through pixels of every alpha, with a clear band along the top.
SDL_Surface* MakePicture(bool allOpaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 96, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = Uint8(x * 4), p[1] = Uint8(y * 5), p[2] = Uint8(255 - x * 3), p[3] = 255;
            if (allOpaque) continue;
            const bool inner = x >= 16 && x < 112 && y >= 16 && y < 80;
            if (y < 4) p[3] = 0;
            else if (!inner) p[3] = Uint8((x * 37 + y * 11) % 256);
        }
    return s;
}

struct Placement {
    const char* what;
    Vec2 at, size;  // world centre and size
};

// Picture pixels are 1/128 world units.
const Placement kPlacements[] = {
    {"unscaled inside", {0, 0}, {1, 0.75f}},
    {"unscaled past the left edge", {-2.46875f, 1}, {1, 0.75f}},
    {"a sliver inside the right edge", {3.306640625f, 0}, {1, 0.75f}},
    {"wholly past the right edge", {3.328125f, 0}, {1, 0.75f}},
    {"scaled inside", {0, 0}, {3, 2}},
    {"scaled past the left and top edges", {-3, 4.5f}, {3, 2}},
    {"scaled past the bottom edge, at a fraction of a pixel", {-0.0890625f, -4.46796875f}, {4.5f, 3.3f}},
    {"scaled past every edge, uneven sizes", {0, 0.1f}, {5.75f, 10.4f}},
};

const Color kColors[] = {Color::White(), {1, 0.5f, 0.25f, 1}, {1, 1, 1, 0.5f}, {0.3f, 1, 0.6f, 0.7f}};

// The plain way: clear, then one blended copy of the picture at `dst` (target pixels), inside
// `clip` when there is one.
std::vector<Uint32> Reference(SDL_Surface* picture, SDL_FRect dst, Color c, const SDL_Rect* clip = nullptr) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(r, Uint8(kBackground.r * 255), Uint8(kBackground.g * 255), Uint8(kBackground.b * 255), 255);
    SDL_RenderClear(r);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, argb);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
    SDL_RenderSetClipRect(r, clip);
    SDL_RenderCopyF(r, t, nullptr, &dst);
    std::vector<Uint32> out(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            out[static_cast<size_t>(y) * kW + x] =
                reinterpret_cast<const Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch)[x] & 0xffffffu;
    SDL_DestroyTexture(t);
    SDL_FreeSurface(argb);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
}

SDL_FRect TargetRect(const Placement& p) {
    return {kW / 2 + (p.at.x - p.size.x / 2) * kPxPerUnit, kH / 2 - (p.at.y + p.size.y / 2) * kPxPerUnit,
            p.size.x * kPxPerUnit, p.size.y * kPxPerUnit};
}

// Pixels of the frame that differ from `want` (RGB), and the first of them.
int Wrong(const Picture& frame, const std::vector<Uint32>& want, int& firstX, int& firstY) {
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((frame.rgba[static_cast<size_t>(y) * kW + x] >> 8) != want[static_cast<size_t>(y) * kW + x] && wrong++ == 0)
                firstX = x, firstY = y;
    return wrong;
}

}  // namespace

TEST(SpriteDrawingTest, EveryDrawGivesThePixelsOfOnePlainBlendedCopy) {
    Engine eng;
    Object* cam = CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = kBackground;
    auto* look = CreateObject("look")->AddComponent<SpriteRenderer>();
    auto* renderer = eng.GetSystem<Renderer>();
    for (bool allOpaque : {true, false}) {
        SDL_Surface* picture = MakePicture(allOpaque);
        look->sprite = Sprite::FromSurface(picture, "picture");
        for (const Placement& p : kPlacements)
            for (Color c : kColors)
                for (int again = 0; again < 2; ++again) {  // a scaled size is kept when it is drawn again
                    look->transform()->SetPosition({p.at.x, p.at.y, 0});
                    look->size = p.size;
                    look->SetColor(c);
                    renderer->DrawFrame();
                    Picture frame = renderer->Capture();
                    int firstX = -1, firstY = -1;
                    EXPECT_EQ(Wrong(frame, Reference(picture, TargetRect(p), c), firstX, firstY), 0)
                        << (allOpaque ? "opaque" : "see-through") << " picture, " << p.what << ", colour " << c.r << ","
                        << c.g << "," << c.b << "," << c.a << ", draw " << again << ": first at " << firstX << "," << firstY;
                }
        SDL_FreeSurface(picture);
    }
}

// A mask clips an image of the picture; the image straddles each of the mask's edges, sits inside
// it, and is scaled inside it and across it.
TEST(SpriteDrawingTest, AClippedDrawGivesThePixelsOfOnePlainClippedCopy) {
    Engine eng;
    Object* cam = CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = kBackground;
    Object* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* window = CreateObject("Window", canvas->transform());
    auto* windowRect = window->AddComponent<RectTransform>();
    windowRect->sizeDelta = {300, 200};
    windowRect->SetAnchoredPosition({10, -20});
    window->AddComponent<Mask>();
    Object* look = CreateObject("Look", window->transform());
    auto* lookRect = look->AddComponent<RectTransform>();
    auto* image = look->AddComponent<Image>();
    auto* renderer = eng.GetSystem<Renderer>();
    struct Case {
        const char* what;
        Vec2 at, size;
    };
    const Case cases[] = {
        {"across the left edge", {-150, 0}, {128, 96}},   {"across the right edge", {150, 10}, {128, 96}},
        {"across the top edge", {20, 100}, {128, 96}},    {"across the bottom edge", {-20, -97}, {128, 96}},
        {"inside", {0, 0}, {128, 96}},                    {"scaled inside", {5, 3}, {150, 110}},
        {"scaled across a corner", {140, 90}, {150, 110}},
    };
    SDL_Surface* picture = MakePicture(false);
    image->sprite = Sprite::FromSurface(picture, "picture");
    for (const Case& k : cases)
        for (Color c : kColors)
            for (int again = 0; again < 2; ++again) {  // a scaled size is kept when it is drawn again
                lookRect->sizeDelta = k.size;
                lookRect->SetAnchoredPosition(k.at);
                image->SetColor(c);
                renderer->DrawFrame();
                Picture frame = renderer->Capture();
                const Rect m = image->canvas()->ScreenRectOf(windowRect);
                const SDL_Rect clip{int(m.x), int(kH - (m.y + m.h)), int(m.w + 0.5f), int(m.h + 0.5f)};
                const Rect b = image->ScreenBounds();
                int firstX = -1, firstY = -1;
                EXPECT_EQ(Wrong(frame, Reference(picture, {b.x, kH - (b.y + b.h), b.w, b.h}, c, &clip), firstX, firstY), 0)
                    << k.what << ", colour " << c.r << "," << c.g << "," << c.b << "," << c.a << ", draw " << again
                    << ": first at " << firstX << "," << firstY;
            }
    SDL_FreeSurface(picture);
}
