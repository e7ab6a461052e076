// 2D colliders: circle, box, edge and polygon shapes placed by an offset in their object's space
// and scaled with it. A collider joins the body of the nearest Rigidbody2D on its object or an
// ancestor; without one it is a static collider that follows its object's transform. A disabled
// collider, or one on an inactive object, takes no part in contacts or queries. Shape changes
// take effect at the next physics sync (before each step and each query).
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

class b2Fixture;
class b2Body;

namespace engine {

class Rigidbody2D;
class ShapeSink;
struct QueryShapes;
void DropQueryShapes(QueryShapes* q);  // physics world

/// Surface of a collider. Contacts mix friction as the square root of the product and
/// bounciness as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    const PhysicsMaterial2D& material() const { return material_; }
    void SetMaterial(PhysicsMaterial2D material);
    /// The body this collider moves with; none for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// Whether the world point lies inside the shape (edges contain no point).
    bool OverlapPoint(Vec2 point) const;
    /// A static collider that only queries find (overlaps, points, casts, exactly as they would
    /// find it in the world) and that touches nothing: for many colliders that nothing moving
    /// can reach, switched on and off often. Ignored while a Rigidbody2D carries it.
    bool queryOnly() const { return queryOnly_; }
    void SetQueryOnly(bool on);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Emits the shape in the collider's local space (offset applied) into the sink.
    virtual void AddShapes(ShapeSink& sink) const = 0;

protected:
    /// The shape changed: rebuilt at the next sync.
    void Invalidate();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    bool queryOnly_ = false;
    Vec2 offset_;
    PhysicsMaterial2D material_;
    // Kept by the physics world.
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    // The shapes of a query-only collider, when made.
    std::unique_ptr<QueryShapes, void (*)(QueryShapes*)> query_{nullptr, &DropQueryShapes};
    Rigidbody2D* attached_ = nullptr;
    size_t index_ = 0;  // in the world's collider list
    bool registered_ = false;
    bool active_ = false;  // enabled on an active object
    bool dirty_ = true;
    bool parked_ = false;   // disabled with its static body kept, switched off in Box2D
    uint64_t builtAt_ = 0;  // transform change count when its fixtures were made
    bool stale_ = false;  // its static body still stands where it last was: nothing moving is near
    uint32_t staleSlot_ = 0;  // then: its place in the world's list of such colliders
    bool bodiless_ = false;  // found on no body under this parent, and no body came above it since
    bool ownBodiless_ = false;  // its object carried no body when it was registered, nor since
    const class Transform* bodilessUnder_ = nullptr;
    int layer_ = 0;
    Vec3 scale_;
    const class Transform* parent_ = nullptr;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    void AddShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    void AddShapes(ShapeSink& sink) const override;

private:
    Vec2 size_{1, 1};
};

/// An open line of two-sided segments through the points.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    void AddShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

/// A convex polygon of at most 8 points (their convex hull is used).
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    void AddShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
