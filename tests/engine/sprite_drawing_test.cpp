// The software target takes shortcuts when it draws a sprite (clear borders skipped, opaque parts
// copied, scaled copies kept): whatever it does, the frame must hold the pixels of one plain
// blended copy of the raster.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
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

// The plain way: clear, then one blended copy of the picture at the sprite's target rectangle.
std::vector<Uint32> Reference(SDL_Surface* picture, const Placement& p, Color c) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(r, Uint8(kBackground.r * 255), Uint8(kBackground.g * 255), Uint8(kBackground.b * 255), 255);
    SDL_RenderClear(r);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, argb);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
    const SDL_FRect dst{kW / 2 + (p.at.x - p.size.x / 2) * kPxPerUnit, kH / 2 - (p.at.y + p.size.y / 2) * kPxPerUnit,
                        p.size.x * kPxPerUnit, p.size.y * kPxPerUnit};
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
            for (Color c : kColors) {
                look->transform()->SetPosition({p.at.x, p.at.y, 0});
                look->size = p.size;
                look->SetColor(c);
                renderer->DrawFrame();
                Picture frame = renderer->Capture();
                std::vector<Uint32> want = Reference(picture, p, c);
                int wrong = 0, firstX = -1, firstY = -1;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        if ((frame.rgba[static_cast<size_t>(y) * kW + x] >> 8) != want[static_cast<size_t>(y) * kW + x] &&
                            wrong++ == 0)
                            firstX = x, firstY = y;
                EXPECT_EQ(wrong, 0) << (allOpaque ? "opaque" : "see-through") << " picture, " << p.what << ", colour "
                                    << c.r << "," << c.g << "," << c.b << "," << c.a << ": first at " << firstX << ","
                                    << firstY;
            }
        SDL_FreeSurface(picture);
    }
}
