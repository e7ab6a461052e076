// The rectangle of a UI object, laid over its Transform: anchors in the parent's rectangle, a
// pivot, a size delta and an anchored position (the pivot's offset from the anchor point), all in
// canvas units (pixels of the 720 x 1280 screen). The Transform's local position stays the truth
// for moves and tweens: the anchored position is read back from it, and a layout pass keeps a
// child at its anchored position when its parent's rectangle changes.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    RectTransform() { ++madeOrFreed_; }
    ~RectTransform() override { ++madeOrFreed_; }
    /// Rect transforms made or freed so far: a canvas walks its tree again after either.
    static uint64_t MadeOrFreed() { return madeOrFreed_; }

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    /// Sets anchors, pivot and size in one go (anchored position kept).
    void SetAnchors(Vec2 min, Vec2 max);
    /// The rectangle in local units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// World corners: bottom-left, bottom-right, top-right, top-left.
    void GetWorldCorners(Vec3 out[4]) const;

    /// Keeps the local position at the anchored position after the parent's rectangle moved.
    void Layout();
    /// The parent's RectTransform, or none.
    RectTransform* parentRect() const;

private:
    friend class Canvas;
    /// The rectangle inside a parent of size `ps` ({0, 0}: no parent rectangle).
    Rect RectFor(Vec2 ps) const {
        float w = (anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x;
        float h = (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y;
        return {-pivot.x * w, -pivot.y * h, w, h};
    }
    /// The anchor reference point inside the parent's rectangle.
    Vec2 ReferenceIn(const Rect& pr) const {
        float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
        float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
        return {pr.x + ax * pr.w, pr.y + ay * pr.h};
    }
    Vec2 AnchorReference() const;
    /// Layout() against an anchor reference the caller worked out.
    void LayoutAt(Vec2 ref);
    mutable Vec2 anchored_{0, 0};
    mutable Vec3 written_{};
    mutable bool synced_ = false;
    void Pull() const;
    static inline uint64_t madeOrFreed_ = 0;
};

}  // namespace engine
