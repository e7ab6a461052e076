// The transform of an object: local position, rotation (degrees about z) and scale, a parent and
// ordered children. World values are computed through the parent chain.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object* owner) : owner_(owner) {}

    Object* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
    /// Rotation about z in degrees.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }

    Vec3 position() const {
        if (!parent_) return localPosition_;
        return positionKept_.at == changes_ ? position_ : WorkOutPosition();
    }
    void SetPosition(Vec3 world);
    float rotation() const {
        if (!parent_) return localRotation_ + 0.0f;
        return rotationKept_.at == changes_ ? rotation_ : WorkOutRotation();
    }
    void SetRotation(float worldDegrees);
    /// The product of the scales up the chain (rotation ignored).
    Vec3 lossyScale() const {
        if (!parent_) return localScale_;
        return scaleKept_.at == changes_ ? scale_ : WorkOutScale();
    }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Direction of the local x and y axes in the world.
    Vec2 right() const;
    Vec2 up() const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// A descendant by slash path ("Cups/Pot_Green"), inactive ones included; none when absent.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    /// Stamp of this transform's last change (position, rotation, scale or parent), taken from a
    /// process-wide counter: physics resyncs only colliders whose chain changed since its last sync.
    uint64_t changeStamp() const { return stamp_; }
    static uint64_t ChangeCount() { return changes_; }
    /// Count of parent and sibling-order changes that a canvas layout can see (a transform it met,
    /// or a new parent it met, was involved): a canvas walks its tree again only after one.
    static uint64_t LaidOutTreeChanges() { return laidOutTreeChanges_; }

private:
    friend class Object;
    friend class Engine;
    friend class Canvas;
    void DetachFromParent();
    void Touch() { stamp_ = ++changes_; }
    /// No transform from this one up to the root changed since the change count was `at`.
    bool ChainUnchangedSince(uint64_t at) const;
    Vec3 WorkOutPosition() const;
    float WorkOutRotation() const;
    Vec3 WorkOutScale() const;
    static inline uint64_t changes_ = 0;
    static inline uint64_t laidOutTreeChanges_ = 0;
    static constexpr uint64_t kNotTaken = ~uint64_t{0};

    // World values as last worked out, each with the change count it still held at (kept while
    // nothing up the chain changes; the same value the chain gives when worked out again).
    struct Kept {
        bool Valid(const Transform* t) const {
            if (at == changes_) return true;
            if (at == kNotTaken || !t->ChainUnchangedSince(at)) return false;
            at = changes_;
            return true;
        }
        mutable uint64_t at = kNotTaken;
    };
    mutable Kept positionKept_, rotationKept_, scaleKept_;
    mutable Vec3 position_{}, scale_{};
    mutable float rotation_ = 0;

    Object* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    // cos and sin of localRotation_, worked out again only when it changed (as computed afresh).
    mutable float cosFor_ = 0, cos_ = 1, sin_ = 0;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t stamp_ = 0;
    // A canvas layout met this transform (or its parent when it was made under it).
    bool laidOut_ = false;
};

}  // namespace engine
