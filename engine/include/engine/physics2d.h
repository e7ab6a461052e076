// The 2D physics of the game over Box2D: one world in world units with gravity (0, -9.81),
// stepped once per frame by 1/60 s. This header has the queries, the layer settings, the data
// handed to contact callbacks and the frame-loop system.
//
// Guarantees:
// - transforms are synced into the world before each step and each query, so a collider moved
//   earlier in the frame is where its object is;
// - contacts are buffered during the step and delivered after it: enter on the first step of a
//   contact, stay on each later step while it lasts, exit when it ends (also when a collider is
//   disabled or removed). They reach every component of the collider's object (and of its body's
//   object), enabled or not, unless that component is being destroyed. Nothing is created or
//   destroyed inside the physics library's callbacks;
// - two layers collide unless the layer matrix says otherwise; a layer change refilters at the
//   next sync. Contacts need at least one dynamic body.
// - queries include triggers; lists come in a fixed order (overlaps by collider creation, casts
//   by distance). A cast that starts inside a shape reports it at distance 0.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/math.h"
#include "engine/rigidbody.h"
#include "engine/system.h"

namespace engine {

class Object;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    /// Points from the other collider toward this one.
    Vec2 normal;
    /// Negative while the shapes overlap.
    float separation = 0;
};

/// What a collision callback learns about the contact.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the collider of the receiving object
    Rigidbody2D* rigidbody = nullptr;     // the other's body (none for a static collider)
    Rigidbody2D* otherRigidbody = nullptr;
    Object* gameObject = nullptr;  // the other object
    std::vector<ContactPoint2D> contacts;
    /// The receiver's velocity relative to the other's, as the contact was found.
    Vec2 relativeVelocity;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    /// Distance as a fraction of the cast's length.
    float fraction = 0;

    Object* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
    explicit operator bool() const { return collider != nullptr; }
};

/// Named layers (process-wide settings): 0 is "Default", 5 "UI"; the game names the rest.
class LayerMask {
public:
    /// The layer's number, -1 when no layer has the name.
    static int NameToLayer(const std::string& name);
    /// The layer's name, empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static void SetLayerName(int layer, const std::string& name);
};

class Physics2D {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    /// Every collider overlapping the circle, by creation order (a bubble with two colliders
    /// comes up twice).
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers);
    /// The first of OverlapCircleAll, or none.
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    /// The first collider containing the point, or none.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    /// Every collider the segment meets, nearest first, one hit per collider.
    static std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, int layerMask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                int layerMask = kAllLayers);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// Pushes moved transforms into the world now (steps and queries do it themselves).
    static void SyncTransforms();
    /// Back to the defaults: every layer collides, default gravity and layer names (tests).
    static void ResetSettings();
};

class PhysicsWorld;

/// The frame-loop hook: sync, step, write back the moving bodies, deliver the callbacks.
class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    void PhysicsStep() override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
