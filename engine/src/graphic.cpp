/*
 * Places UI graphics on their canvas and draws images as quads. The canvas and the rectangle are
 * looked up on demand, not kept here, so a graphic follows its object to another canvas. Hit tests
 * bring a screen point into local space, while drawing goes the other way and takes the corners of
 * the local rectangle to the render target.
 */
#include "engine/graphic.h"

#include <SDL.h>

#include <algorithm>

#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/sprite.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    // Builders may size a graphic before it wakes: the rectangle comes with the first ask.
    if (auto* rt = GetComponent<RectTransform>()) return rt;
    return gameObject()->AddComponent<RectTransform>();
}
Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

// Only the point is transformed and the rectangle stays axis-aligned, so the test also holds for a
// rotated or scaled graphic. Without a canvas nothing is hit.
bool Graphic::Contains(Vec2 screen) const {
    Canvas* c = canvas();
    RectTransform* rt = rectTransform();
    if (!c || !rt) return false;
    Vec3 local = transform()->InverseTransformPoint(c->ScreenToWorld(screen));
    return rt->rect().Contains({local.x, local.y});
}

Rect Graphic::ScreenBounds() const {
    Canvas* c = canvas();
    RectTransform* rt = rectTransform();
    if (!c || !rt) return {};
    return c->ScreenRectOf(rt);
}

// Corners run around the rectangle from (x, y): 0 to 1 is the width edge and 0 to 3 the height
// edge. DrawGraphic measures those two edges, so the order must stay.
void Graphic::TargetCorners(RenderContext& ctx, const Rect& r, SDL_FPoint out[4]) const {
    const Transform* t = transform();
    out[0] = ctx.WorldToTarget(t->TransformPoint({r.x, r.y, 0}));
    out[1] = ctx.WorldToTarget(t->TransformPoint({r.x + r.w, r.y, 0}));
    out[2] = ctx.WorldToTarget(t->TransformPoint({r.x + r.w, r.y + r.h, 0}));
    out[3] = ctx.WorldToTarget(t->TransformPoint({r.x, r.y + r.h, 0}));
}

// Alphas multiply: 0.8 in the color, 0.5 in the tint and a group at 0.5 give 0.2.
Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, color_.a * tint.a * groupAlpha};
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) rt->SetSizeWithCurrentAnchors(0, float(sprite->width())),
                                    rt->SetSizeWithCurrentAnchors(1, float(sprite->height()));
}

void Image::DrawGraphic(RenderContext& ctx, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    SDL_FPoint c[4];
    TargetCorners(ctx, r, c);
    const Color color = DrawColor(groupAlpha);
    if (!ctx.Shows(c, color)) return;  // no raster for what cannot be seen
    const Raster* tex = nullptr;
    if (sprite) {
        // The size asked for is the edge lengths on the target, so it already includes scale and
        // rotation.
        tex = sprite->Texture(ctx.sdl, std::hypot(c[1].x - c[0].x, c[1].y - c[0].y),
                              std::hypot(c[3].x - c[0].x, c[3].y - c[0].y));
        if (!tex) return;
    }
    ctx.Quad(tex, c, color, {0, 0, 1, 1}, sprite.get());
}

}  // namespace engine
