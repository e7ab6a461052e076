// Sprites: pictures from SVG or PNG files under resources/ (or from downloaded bytes), with a
// pivot and pixels per unit (100 by default, so a 100 px picture is one world unit wide). SVGs are
// rasterised at the size they are drawn (cached by size bucket); the pixels at the native size are
// made on first need (colour reads, drawing at that size) and kept on the CPU. Copies scaled to an
// exact drawn size are kept with the rasters. SpriteRenderer draws one in the world.
#pragma once

#include "engine/tween.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/math.h"
#include "engine/renderer.h"

namespace engine {

class Sprite {
public:
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    /// The sprite at a resource path ("Sprites/ball_blue"), .svg or .png; cached. None, with an
    /// error logged, when missing or unreadable.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    /// A sprite from encoded picture bytes (PNG, JPEG, SVG); none when they do not decode.
    static std::shared_ptr<Sprite> FromBytes(const std::string& bytes, const std::string& name = "picture",
                                             Vec2 pivot = {0.5f, 0.5f});
    /// A sprite over a copy of an RGBA surface.
    static std::shared_ptr<Sprite> FromSurface(SDL_Surface* surface, const std::string& name, Vec2 pivot = {0.5f, 0.5f});
    static void ClearCache();

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 100; }
    /// Size in world units at the sprite's pixels per unit.
    Vec2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    bool isVector() const { return !svg_.empty(); }

    /// The colour at normalised texture coordinates (u right, v up, both 0..1, clamped).
    Color GetPixel(float u, float v) const;
    /// A raster for drawing about `pixelW` x `pixelH` target pixels; none when there is none.
    const Raster* Texture(SDL_Renderer* sdl, float pixelW, float pixelH);
    /// A copy of one of this sprite's rasters scaled to exactly `w` x `h` pixels, kept with the
    /// other sizes; none when `from` is not this sprite's. Unless `now`, a size is made only when
    /// it is asked a second time in a row (a size that animates is not worth a copy).
    const Raster* ScaledTexture(SDL_Renderer* sdl, const Raster* from, int w, int h, bool now = true);

private:
    /// Takes ownership of an RGBA32 surface (none gives none).
    static std::shared_ptr<Sprite> Adopt(SDL_Surface* rgba, const std::string& name, Vec2 pivot);
    Sprite() = default;
    static std::shared_ptr<Sprite> FromSvg(std::string svg, const std::string& name);

    std::string name_;
    int width_ = 0, height_ = 0;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    std::string svg_;                 // source text of a vector sprite
    /// The pixels at the native size, an SVG's rasterised on first need.
    SDL_Surface* Pixels() const;
    mutable SDL_Surface* pixels_ = nullptr;  // RGBA32 at the native size
    mutable bool rasterFailed_ = false;
    struct Drawn {
        Raster raster;
        uint64_t lastUse = 0;
    };
    /// Raster size of the larger side (0: native), and the exact size of a scaled copy (0 x 0: none).
    using DrawnKey = std::tuple<int, int, int>;
    void ForgetOldTextures();
    const Raster* Keep(DrawnKey key, const Raster& r);
    uint64_t generation_ = 0;         // renderer generation the textures belong to
    std::map<DrawnKey, Drawn> textures_;
    uint64_t useClock_ = 0;
    DrawnKey lastScaledAsk_{0, 0, 0};  // the last size asked of ScaledTexture that had no copy
};

/// Draws a sprite at its object's transform, tinted by `color`, optionally flipped.
class SpriteRenderer : public Renderable, public IColorTarget {
public:
    std::shared_ptr<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;
    /// World size to draw at instead of the sprite's own (none: pixel size / pixels per unit).
    std::optional<Vec2> size;

    Color color() const { return color_; }
    void SetColor(Color c) override { color_ = c; }
    Color GetColor() const override { return color_; }
    /// The four corners in the world (bottom-left, bottom-right, top-right, top-left).
    void WorldCorners(Vec3 out[4]) const;
    void Draw(RenderContext& ctx) override;

private:
    Color color_ = Color::White();
};

/// Draws a textured quad with world corners through the camera (sprites, skeleton looks).
void DrawSpriteQuad(RenderContext& ctx, Sprite* sprite, const Vec3 world[4], Color color, bool flipX, bool flipY);

}  // namespace engine
