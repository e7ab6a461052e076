/*
 * Keeps a tree of transforms with local position, rotation in degrees and scale, and converts
 * between local and world space. World values are worked out from the parent when asked for and
 * kept with the change count they belong to, so code that writes a local value has to call Touch
 * afterwards. SetParent relinks the tree and can solve the local values again so that the object
 * stays where it was.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/engine.h"
#include "engine/object.h"

namespace engine {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Into each parent's space in turn, up to the root (a loop, not a call per level).
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_) {
        // The order is scale, rotate, move. With scale 2, rotation 90 and position (5, 0), the
        // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2). Rotation leaves z alone.
        Vec3 scaled = Vec3::Scale(p, t->localScale_);
        // Sine and cosine are kept with the angle they were made for, so they are worked out again
        // only when the rotation differs.
        if (!(t->cosFor_ == t->localRotation_)) {
            float rad = t->localRotation_ * kDeg2Rad;
            t->cos_ = std::cos(rad), t->sin_ = std::sin(rad), t->cosFor_ = t->localRotation_;
        }
        Vec2 r{scaled.x * t->cos_ - scaled.y * t->sin_, scaled.x * t->sin_ + scaled.y * t->cos_};
        p = {r.x + t->localPosition_.x, r.y + t->localPosition_.y, scaled.z + t->localPosition_.z};
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint from the root down: the parents first, then this level's move,
    // rotation and scale in reverse order. (5, 2) from the example there goes back to (1, 0).
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 d = inParent - localPosition_;
    Vec2 r = Rotate({d.x, d.y}, -localRotation_);
    // An axis scaled to almost zero has no inverse; it gives 0 instead of an infinite value.
    auto safe = [](float v, float s) { return std::fabs(s) > 1e-8f ? v / s : 0.0f; };
    return {safe(r.x, localScale_.x), safe(r.y, localScale_.y), safe(d.z, localScale_.z)};
}

// A change to an ancestor alters world values here too, so one newer stamp anywhere up to the root
// is enough to say no.
bool Transform::ChainUnchangedSince(uint64_t at) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->stamp_ > at) return false;
    return true;
}

Vec3 Transform::WorkOutPosition() const {
    if (!positionKept_.Valid(this)) {
        // Reads parent_ without a check, so a transform without a parent must not get here.
        position_ = parent_->TransformPoint(localPosition_);
        positionKept_.at = changes_;
    }
    return position_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

float Transform::WorkOutRotation() const {
    if (!rotationKept_.Valid(this)) {
        // Angles add up along the chain: 30 under a parent at 45 is 75. The sum is not wrapped to
        // 360.
        rotation_ = localRotation_ + parent_->rotation();
        rotationKept_.at = changes_;
    }
    return rotation_;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
    Touch();
}

Vec3 Transform::WorkOutScale() const {
    if (!scaleKept_.Valid(this)) {
        // Multiplied axis by axis, without regard to rotations in between.
        scale_ = Vec3::Scale(parent_->lossyScale(), localScale_);
        scaleKept_.at = changes_;
    }
    return scale_;
}

Vec2 Transform::right() const { return Rotate({1, 0}, rotation()); }
Vec2 Transform::up() const { return Rotate({0, 1}, rotation()); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    // A transform is among its parent's children once.
    auto& v = parent_->children_;
    if (auto at = std::find(v.begin(), v.end(), this); at != v.end()) v.erase(at);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    if (laidOut_ || (parent && parent->laidOut_)) ++laidOutTreeChanges_;
    // The world values have to be read while the old parent is still linked; after
    // DetachFromParent they would come out relative to nothing.
    Vec3 pos = position();
    float rot = rotation();
    Vec3 scale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // World scale 6 under a parent of scale 3 gives local 2. Where the parent's scale is
        // almost zero, the world value is kept as the local one.
        auto safe = [](float v, float s) { return std::fabs(s) > 1e-8f ? v / s : v; };
        localScale_ = {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)};
    }
    // Needed even after SetPosition and SetRotation: localScale_ was written after their calls,
    // and without worldPositionStays nothing has marked the change yet.
    Touch();
    if (Engine::HasCurrent()) Engine::Current().RefreshActive(owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    // A transform without a parent reports 0, the same as a first child.
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    if (laidOut_) ++laidOutTreeChanges_;
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // The index counts places after this transform has been taken out: in A B C D, moving A to 2
    // gives B C A D. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // One past the last place once this child is taken out; the clamp in SetSiblingIndex brings it
    // back to the end.
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// Walks down one name per path part, so "a/b" finds child b of child a, and the first child with a
// matching name wins. Empty parts are not skipped: "a/" looks under a for a child with an empty
// name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        const std::string_view part =
            std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* ch : cur->children_)
            if (ch->owner_->name() == part) {
                next = ch;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

// Counts a transform as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
