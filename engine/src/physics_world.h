// The Box2D world behind Physics2D, Rigidbody2D and Collider2D (engine-private). It owns the
// bodies and fixtures, keeps them in step with the transforms, filters pairs through the layer
// matrix and buffers contact events for delivery after the step.
#pragma once

#include <box2d/box2d.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/handle.h"
#include "engine/physics2d.h"

namespace engine {

/// A pose in the world: where a body's frame sits.
struct Pose2D {
    Vec2 position;
    float radians = 0;
};

/// Receives a collider's shapes and turns them into fixtures on the chosen body.
class ShapeSink {
public:
    ShapeSink(const Collider2D& collider, b2Body* body, Pose2D frame, std::vector<b2Fixture*>& out);
    void Circle(Vec2 localCenter, float radius);
    /// Convex hull of the points, at most 8 points after hulling.
    void Polygon(const std::vector<Vec2>& localPoints);
    void Edge(Vec2 localA, Vec2 localB);

private:
    b2Vec2 Map(Vec2 local) const;
    void Add(const b2Shape& shape);

    const Collider2D& collider_;
    b2Body* body_;
    Pose2D frame_;
    std::vector<b2Fixture*>& out_;
};

class PhysicsWorld : public b2ContactFilter, public b2ContactListener {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    /// The running world; none without an engine.
    static PhysicsWorld* Get();

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Invalidate(Collider2D* c);
    void ReleaseFixtures(Collider2D* c);
    /// A collider switched off: a static one keeps its body, switched off in Box2D, to be
    /// switched on again unchanged when nothing it was made from changed meanwhile.
    void Park(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void UpdateMass(Rigidbody2D* rb);

    void Sync();
    void Step(float dt);

    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, int mask, bool firstOnly);
    Collider2D* OverlapPoint(Vec2 p, int mask);
    std::vector<RaycastHit2D> Linecast(Vec2 a, Vec2 b, int mask);

    b2World& world() { return world_; }

private:
    struct PairKey {
        Id a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const { return std::hash<Id>()(k.a * 1000003u ^ k.b); }
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider2D> a, b;
        std::vector<ContactPoint2D> points;  // normals from a toward b
        Vec2 velA, velB;
    };

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void Rebuild(Collider2D* c);
    void WriteBack();
    void CollectStays();
    void Deliver(const Event& e);
    Event MakeEvent(Phase phase, b2Contact* contact) const;
    static PairKey KeyOf(b2Contact* contact);

    b2World world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Event> events_;
    std::unordered_map<PairKey, int, PairHash> touching_;  // fixture contacts per collider pair
    std::unordered_set<PairKey, PairHash> enteredThisStep_;
    bool anyDirty_ = false;
    uint64_t syncedTransforms_ = 0;
    uint64_t syncedLayers_ = 0;
    uint64_t syncedMatrix_ = 0;
};

/// Changes of the layer matrix (the world refilters when it moved).
uint64_t LayerMatrixVersion();
bool LayersCollide(int a, int b);

}  // namespace engine
