/*
 * Draws a colour overlay with soft round holes by computing each texel's alpha on the CPU, writing
 * it to a streaming texture and stretching that over the render target.
 */
#include "engine/darken.h"

#include <SDL.h>

#include <cmath>

#include "engine/renderer.h"

namespace engine {

namespace {
// Half the screen's resolution: the edges are soft anyway, and the pass stays cheap.
constexpr int kW = 360, kH = 640;
}  // namespace

Darkening::~Darkening() {
    // SDL frees textures along with their renderer, so one from an earlier generation must not be
    // destroyed here.
    if (tex_ && gen_ == Renderer::Generation()) SDL_DestroyTexture(tex_);
}

float Darkening::CoverAt(Vec2 p) const {
    float cover = 1;
    const float soft = std::max(smoothLength, 0.0f);
    for (const Hole& h : holes) {
        float d = Vec2::Distance(p, h.center) - h.radius;
        // Cover is 0 inside the hole and rises to 1 across the soft edge: radius 100, smoothLength
        // 20 and a distance of 110 give 0.5. Where holes overlap, the lowest cover wins.
        float c = d <= 0 ? 0 : soft <= 0 ? 1 : std::min(1.0f, d / soft);
        cover = std::min(cover, c);
    }
    return cover;
}

void Darkening::DrawPass(RenderContext& ctx) {
    if (color.a <= 0) return;
    if (!tex_ || gen_ != Renderer::Generation()) {
        tex_ = SDL_CreateTexture(ctx.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
        gen_ = Renderer::Generation();
        // tex_ stays null after a failure, so the next pass tries again.
        if (!tex_) return;
        SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex_, nullptr, &pixels, &pitch) != 0) return;
    const float sx = Camera::kScreenWidth / kW, sy = Camera::kScreenHeight / kH;
    const uint8_t r = uint8_t(color.r * 255), g = uint8_t(color.g * 255), b = uint8_t(color.b * 255);
    for (int y = 0; y < kH; ++y) {
        // Rows are stepped by pitch, which may be larger than kW * 4.
        auto* row = static_cast<uint8_t*>(pixels) + y * pitch;
        // Texture rows run downwards while y here runs upwards; the half samples texel centres.
        const float py = Camera::kScreenHeight - (y + 0.5f) * sy;
        for (int x = 0; x < kW; ++x) {
            float a = CoverAt({(x + 0.5f) * sx, py}) * color.a;
            uint8_t* p = row + x * 4;
            // ARGB8888 in memory (little endian): B, G, R, A.
            p[0] = b, p[1] = g, p[2] = r, p[3] = uint8_t(a * 255 + 0.5f);
        }
    }
    SDL_UnlockTexture(tex_);
    SDL_SetTextureScaleMode(tex_, SDL_ScaleModeLinear);
    ctx.Fill();
    SDL_RenderCopy(ctx.sdl, tex_, nullptr, nullptr);
}

}  // namespace engine
