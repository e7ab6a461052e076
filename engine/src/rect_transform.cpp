/*
 * Keeps an anchored position, measured from a reference point in the parent's rectangle, in step
 * with the transform's local position. written_ holds the local position last placed or read. When
 * the transform no longer matches it, the transform wins and the anchored position is derived from
 * it; otherwise layout derives the local position from the anchored one, so the element follows
 * its parent's rectangle.
 */
#include "engine/rect_transform.h"

#include <cstring>

#include "engine/object.h"

namespace engine {

namespace {
// Compares bit for bit: 0 and -0 differ, and a NaN equals itself.
bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Object* p = gameObject()->parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vec2 ps{0, 0};
    if (RectTransform* p = parentRect()) ps = p->size();
    return RectFor(ps);
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    return p ? ReferenceIn(p->rect()) : Vec2{0, 0};
}

void RectTransform::Pull() const {
    // Someone moved the transform since we last placed it: that move defines the anchored position.
    Vec3 lp = transform()->localPosition();
    if (!synced_ || !(lp == written_)) {
        Vec2 ref = AnchorReference();
        anchored_ = {lp.x - ref.x, lp.y - ref.y};
        written_ = lp;
        synced_ = true;
    }
}

Vec2 RectTransform::anchoredPosition() const {
    Pull();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchored_ = p;
    Vec2 ref = AnchorReference();
    Vec3 lp = transform()->localPosition();
    written_ = {ref.x + p.x, ref.y + p.y, lp.z};
    synced_ = true;
    transform()->SetLocalPosition(written_);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Read before the anchors change, since the reference point may move with them; the same
    // offset is then applied from the new point.
    Vec2 a = anchoredPosition();
    anchorMin = min;
    anchorMax = max;
    SetAnchoredPosition(a);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
    Vec2 ps{0, 0};
    if (RectTransform* p = parentRect()) ps = p->size();
    // With anchors at 0.25 and 0.75 in a parent 200 wide, the anchors span 100, so s = 150 stores
    // 50.
    if (axis == 0) sizeDelta.x = s - (anchorMax.x - anchorMin.x) * ps.x;
    else sizeDelta.y = s - (anchorMax.y - anchorMin.y) * ps.y;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.x, r.y, 0});
    out[1] = t->TransformPoint({r.x + r.w, r.y, 0});
    out[2] = t->TransformPoint({r.x + r.w, r.y + r.h, 0});
    out[3] = t->TransformPoint({r.x, r.y + r.h, 0});
}

void RectTransform::Layout() { LayoutAt(AnchorReference()); }

void RectTransform::LayoutAt(Vec2 ref) {
    Vec3 lp = transform()->localPosition();
    if (!synced_ || !(lp == written_)) {
        // Moved since we placed it (or never placed): that move defines the anchored position.
        anchored_ = {lp.x - ref.x, lp.y - ref.y};
        written_ = lp;
        synced_ = true;
        return;
    }
    written_ = {ref.x + anchored_.x, ref.y + anchored_.y, lp.z};
    // Writing back the very same position would only mark the transform changed.
    if (!SameBits(written_, lp)) transform()->SetLocalPosition(written_);
}

}  // namespace engine
