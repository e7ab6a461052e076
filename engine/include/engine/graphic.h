// UI graphics: what a canvas draws and what the pointer hits. Graphic is the base (colour,
// raycast target, a tint that button transitions set); Image draws a sprite (or a flat colour)
// over its rectangle. A graphic with alpha 0 still catches taps while it is a raycast target.
#pragma once

#include "engine/tween.h"

#include <SDL.h>

#include <memory>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Canvas;
class RenderContext;
class RectTransform;
class Sprite;

class Graphic : public Component, public IColorTarget {
public:
    bool raycastTarget = true;
    /// Multiplied into the colour when drawn (button press and disabled looks); not the colour itself.
    Color tint = Color::White();

    Color color() const { return color_; }
    void SetColor(Color c) override { color_ = c; }
    Color GetColor() const override { return color_; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    /// The screen point lies on this graphic's rectangle (through its canvas's camera).
    bool Contains(Vec2 screen) const;
    /// Screen-space bounding box of the rectangle.
    Rect ScreenBounds() const;

    void Awake() override;
    /// Draws with the groups' alpha over it.
    virtual void DrawGraphic(RenderContext& ctx, float groupAlpha) = 0;

protected:
    /// Target-pixel corners of the rectangle (or of a sub-rectangle in local units).
    void TargetCorners(RenderContext& ctx, const Rect& local, SDL_FPoint out[4]) const;
    Color DrawColor(float groupAlpha) const;

private:
    Color color_ = Color::White();
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;

    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    void DrawGraphic(RenderContext& ctx, float groupAlpha) override;
};

}  // namespace engine
