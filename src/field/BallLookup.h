// The bubbles near a point, answered by arithmetic from the circles and boxes of the colliders on
// one layer: the objects, in the same order and as often, that FieldPhysics::OverlapCircleAll on
// that layer gives. The field's scans ask about every cell and every bubble in turn; one lookup
// taken before a scan answers them all while nothing moves. Kept from take to take, it works out
// again only what changed since: the shapes of the objects whose transforms, colliders or
// components changed, the list of the layer's objects when objects came, went or changed layer.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Component;
class Object;
class Transform;
}

class BallLookup {
public:
    /// Takes the colliders on `layer` where their objects stand now (from the objects alone: the
    /// physics world is left as it is). False when one of them is a shape the lookup does not
    /// know or moves with a body: then only the physics query answers.
    bool Take(int layer);
    /// The objects whose colliders overlap the circle, by the colliders' creation order; an
    /// object with two colliders there comes twice. Objects being destroyed are left out.
    std::vector<engine::Object*> Overlapping(engine::Vec2 centre, float radius) const;
    /// The same answer, kept in the lookup until its next question: for callers that ask many
    /// times and keep nothing of it.
    const std::vector<engine::Object*>& Ask(engine::Vec2 centre, float radius) const;
    /// Asks about circles of one radius about many points at once (the cells of a scan), in one
    /// pass over the shapes; `Each(i)` then gives what Overlapping(points[i], radius) gives.
    void AskEach(const std::vector<engine::Vec2>& points, float radius);
    /// The answer about the i-th point of the last AskEach, with the objects being destroyed at
    /// the time it is read left out; kept until the next question.
    const std::vector<engine::Object*>& Each(size_t i) const;
    /// Forgets everything kept: the next take works every shape out afresh.
    void Forget();

private:
    struct Shape {
        uint64_t id;  // the collider's
        engine::Object* object;
        bool round;
        engine::Vec2 centre;  // a circle's
        float radius = 0;
        engine::Vec2 corner[4];  // a box's, in order round it
        engine::Vec2 low, high;  // bounds, with the skin
    };
    /// One collider of a member and the shape it had when last placed.
    struct Part {
        engine::Ref<engine::Collider2D> ref;
        bool round = false;
        bool on = false;      // enabled and not being destroyed, when placed
        bool placed = false;  // it has a shape (not shrunk to nothing or scaled flat)
        engine::Vec2 offset, size;  // size.x is a circle's radius
        Shape shape{};
    };
    /// An object on the layer at the last take, with what it carries while its components stay
    /// the same.
    struct Member {
        engine::Object* object = nullptr;
        engine::Id id = 0;
        size_t count = 0;       // its components
        engine::Id lastId = 0;  // the id of its last one
        bool unknown = false;   // a body or a shape the lookup does not answer for
        bool active = false;    // active in the hierarchy at the last take
        bool placed = false;    // its shapes were worked out
        uint64_t placedAt = 0;  // the transform change count then
        std::vector<Part> parts;
    };
    /// What a type of component is to the lookup.
    struct Kind {
        bool body = false;      // a Rigidbody2D
        bool collider = false;  // a Collider2D
        bool round = false;     // a circle
        bool known = true;      // no collider, a circle or a box
    };
    struct Parent {
        const engine::Transform* parent;
        uint64_t stamp;  // the latest change up its chain
        bool body;       // a body carries the colliders under it
    };
    const Kind& KindOf(engine::Component* c);
    /// Sees what the member carries now; true when that changed.
    bool Carry(Member& m);
    /// Works the member's shapes out where it stands.
    static void Place(Member& m, uint64_t now);
    /// The parent's chain, looked at once per take.
    const Parent& ParentOf(const engine::Transform* parent);
    /// The list of the layer's objects from all objects, keeping what is known of each.
    void Gather(int layer);
    void Index();

    // What the last take saw; a take that matches all of it reuses its members as they are.
    bool taken_ = false;
    int layer_ = -1;
    size_t objectCount_ = 0;
    engine::Id lastObject_ = 0;
    uint64_t layerChanges_ = 0;
    uint64_t transformChanges_ = 0;
    bool built_ = false;  // shapes_ and the squares hold what the members give

    std::vector<std::pair<const std::type_info*, Kind>> kinds_;  // the types of component seen
    std::vector<Member> members_;  // by creation order
    std::vector<Parent> parents_;  // asked this take
    float bucket_ = 0.5f;  // the side of a square: half a unit, more for a field spread far
    std::vector<Shape> shapes_;  // by the colliders' creation order
    // Each shape sits in the square of its bounds' middle; a query looks this much further.
    float reach_ = 0;
    engine::Vec2 origin_;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> bucketStart_;  // where each square's shapes start in bucketItems_
    std::vector<uint32_t> bucketItems_;  // the shapes, square by square, in creation order
    mutable std::vector<uint32_t> hits_;
    // The last AskEach: the squares of its points, and the shapes that each point reaches (those
    // of point i from eachStart_[i], in creation order).
    std::vector<uint32_t> pointStart_, pointItems_;
    std::vector<std::pair<uint32_t, uint32_t>> pairs_;  // point, shape
    std::vector<uint32_t> eachStart_, eachShapes_;
    std::vector<uint32_t> squareOf_;  // room for the squares of a sorting
    mutable std::vector<engine::Object*> answer_;
    void Overlapping(engine::Vec2 centre, float radius, std::vector<engine::Object*>& out) const;
};
