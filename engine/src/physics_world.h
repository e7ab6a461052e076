// The Box2D world behind Physics2D, Rigidbody2D and Collider2D (engine-private). It owns the
// bodies and fixtures, keeps them in step with the transforms, filters pairs through the layer
// matrix and buffers contact events for delivery after the step.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/collider.h"
#include "engine/handle.h"
#include "engine/physics2d.h"

namespace engine {

/// A pose in the world: where a body's frame sits.
struct Pose2D {
    Vec2 position;
    float radians = 0;
};

/// The shapes of a query-only collider, as the fixtures of its own static body would hold them.
struct QueryShapes {
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::vector<b2AABB> boxes;  // each shape's box in the world, a little wider
    b2Transform xf;             // where the body would be
    size_t index = 0;           // in the world's list of query-only colliders switched on
    /// Places the shapes at a new pose.
    void Place(Pose2D frame);
};

/// Receives a collider's shapes and turns them into fixtures on the chosen body (or, without a
/// body, keeps them in `keep`).
class ShapeSink {
public:
    ShapeSink(const Collider2D& collider, b2Body* body, Pose2D frame, std::vector<b2Fixture*>& out,
              std::vector<std::unique_ptr<b2Shape>>* keep = nullptr);
    void Circle(Vec2 localCenter, float radius);
    /// Convex hull of the points, at most 8 points after hulling.
    void Polygon(std::span<const Vec2> localPoints);
    void Edge(Vec2 localA, Vec2 localB);

private:
    b2Vec2 Map(Vec2 local) const;
    void Add(const b2Shape& shape);

    const Collider2D& collider_;
    b2Body* body_;
    Pose2D frame_;
    b2Rot toFrame_;  // from the world's axes to the frame's
    std::vector<b2Fixture*>& out_;
    std::vector<std::unique_ptr<b2Shape>>* keep_;
};

class PhysicsWorld : public b2ContactFilter, public b2ContactListener {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    /// The running world; none without an engine.
    static PhysicsWorld* Get() { return current_; }

    // A field's worth of colliders is switched on and off at once: the common cases stay inline.
    void Register(Collider2D* c) {
        if (!c->registered_) Add(c);
    }
    void Unregister(Collider2D* c);
    void Invalidate(Collider2D* c) {
        c->dirty_ = true;
        anyDirty_ = true;
    }
    void ReleaseFixtures(Collider2D* c);
    /// A collider switched off: a static one keeps its body, switched off in Box2D, to be
    /// switched on again unchanged when nothing it was made from changed meanwhile.
    void Park(Collider2D* c) {
        // Switched on and off again with no sync between, what it kept is still what it was;
        // most often nothing was made of it at all (a query-only collider no query asked for).
        if (c->parked_ || (!c->query_ && !c->ownBody_ && !c->attached_ && !c->stale_ && c->fixtures_.empty())) c->dirty_ = false;
        else ParkMade(c);
    }
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void UpdateMass(Rigidbody2D* rb);
    /// A body changed its type: what moving bodies can reach is looked at again at the next sync.
    void BodiesChanged() {
        ++bodyChanges_;
        anyDirty_ = true;
    }

    void Sync();
    void Step(float dt);

    /// Makes the waiting query-only colliders that a query on `mask` could find.
    void MakeDeferred(int mask);
    /// The body of a collider left standing is brought to it.
    void Unstale(Collider2D* c);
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

    void Add(Collider2D* c);
    /// Park of a collider that something was made of (a body, fixtures or query shapes).
    void ParkMade(Collider2D* c);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void Rebuild(Collider2D* c);
    /// The body a collider joins: the nearest enabled Rigidbody2D on its object or an ancestor.
    /// Only within a sync.
    Rigidbody2D* FindBody(const Collider2D* c);
    /// Whether the collider is kept out of the world as query-only: marked so, no body carries it
    /// and no moving body could touch its layer.
    bool KeptOutOfWorld(const Collider2D* c, const Rigidbody2D* body) const;
    /// The layers that the colliders of moving bodies collide with.
    uint32_t MovingReach() const;
    /// When bodies, layers or the matrix changed: query-only colliders that a moving body can now
    /// reach join the world, those none can leave it (rebuilt at once or marked for this sync).
    void CheckMovingReach(uint64_t layers, uint64_t matrix, bool rebuildNow);
    /// Whether a changed query-only collider can wait for the first query that could find it:
    /// switched on, kept out of the world and on no body. Nothing in the world depends on it.
    /// Its layer's bit when it can, else 0.
    uint32_t Deferrable(Collider2D* c);
    void SwitchOnQueryOnly(Collider2D* c);
    void SwitchOffQueryOnly(Collider2D* c);
    /// The layers of the query-only colliders switched on, as a mask.
    uint32_t QueryOnlyLayers();
    /// The query-only colliders on `mask` whose shape passes the test, given the shape and pose.
    template <class Test>
    void QueryOnlyHits(uint32_t mask, const b2AABB& box, std::vector<Collider2D*>& out, Test test);
    // A static collider whose object moves while no moving body that collides with its layer is
    // near keeps its Box2D body where it stands ("stale") until one comes near or a query could
    // find it: a scrolling field then moves no bodies in Box2D. Which contacts are made, and what
    // queries find, stay as they were; Box2D's tree is built in another order, so contacts made in
    // the same step can come in another order than if every body had moved at once.
    /// Whether a moved static collider's body can stay where it stands: no moving body that
    /// collides with its layer is near its old place or its new one (`to`). A collider found so
    /// for the first time is marked stale.
    bool OutOfReach(Collider2D* c, b2Vec2 to);
    /// What moving bodies can reach, as they stand now.
    void WorkOutReach();
    /// Brings a collider's body to its object.
    void Place(Collider2D* c);
    /// Takes a collider off the list of stale ones.
    void DropStale(Collider2D* c);
    /// Places the stale colliders that `keep` does not keep.
    template <class Keep>
    void PlaceStale(Keep keep);
    /// Places the stale colliders that something moving came near.
    void CheckStale();
    /// Places the stale colliders on `mask` that a query looking in `box` could meet, where their
    /// bodies stand or where their objects now are.
    void FlushStale(uint32_t mask, const b2AABB& box);
    /// Places a few of the stale colliders that stood still since the last step: a field that
    /// stopped moving is in place again over the next steps, and no longer asked about each step.
    void PlaceSettled();
    void WriteBack();
    void CollectStays();
    void Deliver(const Event& e);
    /// Calls `call` on each component of the target.
    template <class Call>
    void CallOn(Object* target, const Call& call);
    Event MakeEvent(Phase phase, b2Contact* contact) const;
    static PairKey KeyOf(b2Contact* contact);

    inline static PhysicsWorld* current_ = nullptr;
    b2World world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> queryOnly_;  // switched on, shapes made
    uint32_t queryLayers_ = 0;
    uint32_t deferredLayers_ = 0;  // the layers of query-only colliders waiting to be made
    uint32_t movingReach_ = 0;
    const Transform* bodyAskedOf_ = nullptr;  // FindBody's last parent this sync, and its answer
    Rigidbody2D* bodyFound_ = nullptr;
    uint64_t bodyChanges_ = 0;  // bodies made, removed, retyped, colliders moved onto or off them
    uint64_t reachAt_[3] = {~0ull, 0, 0};  // body changes, layer changes, matrix when reach was found
    uint64_t queryLayersAt_ = 0;
    bool queryLayersStale_ = true;
    std::vector<Rigidbody2D*> bodies_;
    struct Stale {
        Collider2D* collider;
        b2AABB box;      // around its fixtures where its body stands
        b2Vec2 at;       // where its body stands
        b2Vec2 shift;    // from there to its object, as last looked at (every sync looks)
        uint32_t layer;  // its layer's bit then
        b2Vec2 to;       // where its object stood then
        uint64_t reachAt;  // reach changes then
    };
    std::vector<Stale> stale_;
    struct Reach {
        b2AABB box;    // a moving body's, grown by how far it can meet something
        uint32_t row;  // the layers it collides with
    };
    std::vector<Reach> reach_;  // worked out at the first question of a sync
    std::vector<Reach> reachWas_;  // the one before
    uint64_t reachChanges_ = 0;    // times reach_ came out other than the one before
    bool reachKnown_ = false;
    std::vector<b2AABB> reachOf_[32];  // per layer, the boxes of reach_ that collide with it
    uint32_t reachOfKnown_ = 0;        // the layers whose list is worked out
    uint64_t fullSyncs_ = 0;
    float stepDt_ = 1.0f / 60;  // the last step's
    static constexpr float kReachSlack = 0.5f;  // for turns and rounding
    static constexpr float kStaleSlack = 0.02f;  // for rounding: a stale box moved by its shift
    static constexpr size_t kSettledPerStep = 40;
    uint64_t settledAt_ = 0;  // transform changes at the end of the last step's placing
    std::vector<Event> events_;
    std::vector<Component*> callees_;  // CallOn's components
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
/// The layers that `layer` collides with, as a mask (bit b set when LayersCollide(layer, b)).
uint32_t LayerCollisionRow(int layer);

}  // namespace engine
