// Drawing the frame. Every enabled camera, in depth order, clears its viewport and draws what it
// sees: world renderers (sprites, lines, particles, skeletons) and the canvases it renders, all
// sorted together by sorting layer, then sorting order, then creation. Canvases without a camera
// are drawn over everything. A camera's darkening pass runs after that camera drew.
//
// The target is the window (the 720 x 1280 virtual screen letterboxed into any size) or, headless,
// an offscreen software surface that is drawn only when a picture is wanted (screenshot, tests).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/system.h"

namespace engine {

class Sprite;
struct RasterPixels;

/// A texture and what its pixels let a draw skip: the bounds of its visible (not fully clear)
/// pixels, outside which nothing shows, and a large opaque rectangle, which drawn at full alpha
/// is copied rather than blended. On a software renderer it also keeps its pixels, in runs that
/// skip the clear ones, which the offscreen target copies itself when a draw is unscaled.
struct Raster {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    SDL_Rect visible{0, 0, 0, 0};
    SDL_Rect core{0, 0, 0, 0};
    std::shared_ptr<const RasterPixels> pixels;
    bool allOpaque() const { return core.w == w && core.h == h; }
};

/// Named sorting layers, drawn in the order listed ("Default" is always there, id 0).
class SortingLayers {
public:
    /// Replaces the list (after "Default" when it is not named).
    static void Set(const std::vector<std::string>& names);
    /// Draw rank of a layer; unknown names rank as "Default".
    static int Rank(const std::string& name);
    /// The name of the layer with this id (its place in the list); "Default" when out of range.
    static const std::string& NameOf(int id);
    static const std::vector<std::string>& All();
};

/// What a renderer gets to draw with: the SDL target and the camera being drawn.
class RenderContext {
public:
    SDL_Renderer* sdl = nullptr;
    const Camera* camera = nullptr;  // none for canvases drawn over everything
    bool offscreen = false;          // the software target of the virtual screen's size, unscaled
    SDL_Surface* target = nullptr;   // its pixels, which unscaled draws write themselves

    /// A world point in SDL target pixels (origin top left) through the camera.
    SDL_FPoint WorldToTarget(Vec3 world) const;
    /// A virtual-screen point (origin bottom left) in SDL target pixels.
    static SDL_FPoint ScreenToTarget(Vec2 screen) { return {screen.x, Camera::kScreenHeight - screen.y}; }
    /// Whether a quad of this colour with these corners (in target pixels) can change a pixel:
    /// one that cannot needs no raster made for it.
    bool Shows(const SDL_FPoint corners[4], Color color) const;
    /// A textured (or, without raster, flat) quad; corners in target pixels in the order
    /// bottom-left, bottom-right, top-right, top-left; uv = (u0, v0, u1, v1) with v down. A
    /// sprite's raster names its sprite, which keeps the copies scaled to drawn sizes.
    void Quad(const Raster* raster, const SDL_FPoint corners[4], Color color, SDL_FRect uv = {0, 0, 1, 1},
              Sprite* sprite = nullptr) const;
    /// Clip in screen pixels (origin bottom left); nested clips intersect.
    void PushClip(Rect screenRect);
    void PopClip();
    bool ClippedOut(Vec2 screen) const;
    Rect clip() const { return clips_.empty() ? Rect{0, 0, Camera::kScreenWidth, Camera::kScreenHeight} : clips_.back(); }
    /// A white soft round dot (for particles without a sprite).
    const Raster* SoftDot() const;
    /// Fills `rect` of the software target with an opaque colour when something is next drawn
    /// there: an unscaled draw that copies opaque pixels over part of it fills only the rest.
    void FillLater(SDL_Rect rect, SDL_Color color);
    /// Makes a fill that waits now (before anything else draws).
    void Fill() const;

private:
    void ApplyClip();
    std::vector<Rect> clips_;
    mutable SDL_Rect fill_{0, 0, 0, 0};  // the waiting fill, if any (inside the target)
    SDL_Color fillColor_{0, 0, 0, 255};
    SDL_Rect targetClip_{0, 0, int(Camera::kScreenWidth), int(Camera::kScreenHeight)};  // as SDL clips
};

/// A raster of a surface in the target's pixel format (the software blitter's fast path); no
/// texture when it cannot be made.
Raster MakeRaster(SDL_Renderer* sdl, SDL_Surface* surface);
/// A copy of a raster scaled to `w` x `h` pixels the way SDL scales it when drawing.
Raster MakeScaledRaster(SDL_Renderer* sdl, const Raster& from, int w, int h);

/// A component that draws in the world: sorted by sorting layer and order, seen by the cameras
/// whose culling mask holds its object's layer.
class Renderable : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    int sortingLayerID() const;
    void SetSortingLayerID(int id);

    void OnEnable() override;
    void OnDisable() override;
    virtual void Draw(RenderContext& ctx) = 0;

    static const std::vector<Renderable*>& Live();
};

/// A printed frame: RGBA pixels of the virtual screen, row 0 at the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;  // 0xRRGGBBAA
    /// The pixel at screen (x, y), origin bottom left like pointer positions.
    Color At(int x, int y) const;
    bool SavePng(const std::string& file) const;
};

class Renderer : public System {
public:
    Renderer();
    ~Renderer() override;

    /// The renderer of the running engine, or none.
    static Renderer* Get();
    /// Changes every time a target is made: textures made for an older target are dropped.
    static uint64_t Generation();
    /// The SDL renderer of the current target (made on first need), none when there is none.
    static SDL_Renderer* Sdl();

    /// Draws into this window from now on (letterboxed virtual screen).
    bool AttachWindow(SDL_Window* window);
    void DetachWindow();
    bool windowed() const { return window_ != nullptr; }

    /// Headless runs draw only when asked: every frame from now, or the next frame for a picture.
    void SetDrawOffscreen(bool on) { drawOffscreen_ = on; }
    void RequestScreenshot(const std::string& pngFile) { screenshotFile_ = pngFile; }
    const std::string& lastScreenshotError() const { return screenshotError_; }

    void Render() override;
    /// Draws the current state now into the target (windowed: without presenting).
    void DrawFrame();
    /// Reads the target back (draws one frame first when nothing was drawn yet).
    Picture Capture();

private:
    bool EnsureTarget();
    void DrawCamera(RenderContext& ctx, const Camera* cam);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool drawOffscreen_ = false;
    bool drewOnce_ = false;
    std::string screenshotFile_;
    std::string screenshotError_;
};

}  // namespace engine
