/*
 * Scrolls a content rectangle inside a viewport by dragging, with optional coasting after release.
 * Bounds expresses both rectangles in the viewport's local units, and the position, clamping and
 * drag code all work in those units; MoveBy alone turns a shift into world space. LateUpdate moves
 * the content and then clamps it, so it ends each frame within its limits.
 */
#include "engine/scroll_rect.h"

#include <cmath>

#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/time.h"

namespace engine {

RectTransform* ScrollRect::View() const { return viewport ? viewport : GetComponent<RectTransform>(); }

Vec2 ScrollRect::LocalPoint(Vec2 screen) const {
    RectTransform* v = View();
    Canvas* c = gameObject()->GetComponentInParent<Canvas>();
    if (!v || !c) return screen;
    return Vec2(v->transform()->InverseTransformPoint(c->ScreenToWorld(screen)));
}

bool ScrollRect::Bounds(Rect& cr, Rect& vr) const {
    RectTransform* v = View();
    if (!v || !content) return false;
    vr = v->rect();
    Vec3 w[4];
    content->GetWorldCorners(w);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : w) {
        Vec3 l = v->transform()->InverseTransformPoint(p);
        x0 = std::min(x0, l.x), y0 = std::min(y0, l.y), x1 = std::max(x1, l.x), y1 = std::max(y1, l.y);
    }
    cr = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void ScrollRect::MoveBy(Vec2 d) {
    if (!content) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Moves are in the viewport's units; the content's parent may scale them.
    Vec3 a = content->transform()->position();
    Vec3 wv0 = View()->transform()->TransformPoint({0, 0, 0});
    // Subtracting the transformed origin leaves only the viewport's rotation and scale in the
    // shift, not its position.
    Vec3 wv1 = View()->transform()->TransformPoint({d.x, d.y, 0});
    content->transform()->SetPosition(a + (wv1 - wv0));
}

void ScrollRect::Clamp() {
    Rect cr, vr;
    if (!Bounds(cr, vr)) return;
    auto axis = [](float c0, float cw, float v0, float vw) {
        if (cw <= vw) return v0 + vw - (c0 + cw);  // small content sticks to the top / right end
        if (c0 > v0) return v0 - c0;
        if (c0 + cw < v0 + vw) return v0 + vw - (c0 + cw);
        return 0.0f;
    };
    Vec2 fix{horizontal ? axis(cr.x, cr.w, vr.x, vr.w) : 0, vertical ? axis(cr.y, cr.h, vr.y, vr.h) : 0};
    // Horizontal lists start at the left.
    if (horizontal && cr.w <= vr.w) fix.x = vr.x - cr.x;
    if (fix.x != 0 || fix.y != 0) {
        MoveBy(fix);
        // Only the corrected axis loses its speed; the other keeps coasting.
        if (fix.x != 0) velocity_.x = 0;
        if (fix.y != 0) velocity_.y = 0;
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect cr, vr;
    if (!Bounds(cr, vr)) return {};
    auto axis = [](float c0, float cw, float v0, float vw) {
        // With a viewport from 0 to 100 and content 300 long, content starting at 0 gives 0 and
        // content starting at -200 gives 1. Content that fits gives 0.
        return cw > vw ? std::clamp((v0 - c0) / (cw - vw), 0.0f, 1.0f) : 0.0f;
    };
    return {axis(cr.x, cr.w, vr.x, vr.w), axis(cr.y, cr.h, vr.y, vr.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    Rect cr, vr;
    if (!Bounds(cr, vr)) return;
    Vec2 d{0, 0};
    // The inverse of normalizedPosition: the wanted start of the content minus its present one. An
    // axis whose content fits is not moved.
    if (cr.w > vr.w) d.x = (vr.x - std::clamp(p.x, 0.0f, 1.0f) * (cr.w - vr.w)) - cr.x;
    if (cr.h > vr.h) d.y = (vr.y - std::clamp(p.y, 0.0f, 1.0f) * (cr.h - vr.h)) - cr.y;
    MoveBy(d);
}

void ScrollRect::OnPointerDown(const PointerEvent& e) {
    dragging_ = true;
    velocity_ = {};
    last_ = LocalPoint(e.position);
}

void ScrollRect::OnPointerUp(const PointerEvent&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    const float dt = Time::deltaTime();
    // The button is checked as well, so a drag ends even if no OnPointerUp arrives.
    if (dragging_ && Input::GetMouseButton()) {
        Vec2 p = LocalPoint(Input::mousePosition());
        Vec2 d = p - last_;
        last_ = p;
        MoveBy(d);
        // Averages the old speed with this frame's, so one uneven frame does not decide the speed
        // after release.
        velocity_ = Vec2::Lerp(velocity_, d / dt, 0.5f);
    } else {
        dragging_ = false;
        if (inertia && velocity_.SqrLength() > 1) {
            // The rate is the share of speed left after one second, whatever the frame rate: at
            // 0.25, half is left after 0.5 s.
            velocity_ *= std::pow(decelerationRate, dt);
            MoveBy(velocity_ * dt);
        } else {
            velocity_ = {};
        }
    }
    Clamp();
}

}  // namespace engine
