// A scroll view: a content rectangle dragged inside a viewport (which usually carries a Mask to
// clip it), horizontally and/or vertically, gliding on after release with deceleration, and held
// so the content never leaves a gap in the viewport.
#pragma once

#include "engine/event_system.h"
#include "engine/math.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// Share of the velocity left after one second.
    float decelerationRate = 0.135f;

    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    /// 0..1 along each axis (0 = left / bottom).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void StopMovement() { velocity_ = {}; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    /// Content bounds and viewport bounds in the viewport's local space.
    bool Bounds(Rect& contentR, Rect& viewR) const;
    Vec2 LocalPoint(Vec2 screen) const;
    void MoveBy(Vec2 d);
    void Clamp();

    bool dragging_ = false;
    Vec2 last_;
    Vec2 velocity_;
};

}  // namespace engine
