// The bubbles near a point, answered by arithmetic from the circles and boxes of the colliders on
// one layer: the objects, in the same order and as often, that FieldPhysics::OverlapCircleAll on
// that layer gives. The field's scans ask about every cell and every bubble in turn; one lookup
// taken before a scan answers them all while nothing moves. Kept from take to take, it works out
// again only what changed since: the shapes of the objects whose transforms, colliders or
// components changed, the list of the layer's objects when objects came, went or changed layer.
#pragma once

#include <cstdint>
#include <span>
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
    /// The answers are kept per radius: asked again, a point that stands where one stood before
    /// takes that answer when no shape came, went or changed near it since.
    void AskEach(const std::vector<engine::Vec2>& points, float radius);
    /// The answer about the i-th point of the last AskEach, with the objects being destroyed at
    /// the time it is read left out; kept until the next question.
    const std::vector<engine::Object*>& Each(size_t i) const;
    /// The same answer as worked out, objects being destroyed since included (Each(i) is these
    /// less those): for a caller that reads every answer once and passes over those itself.
    std::span<engine::Object* const> EachAsKept(size_t i) const;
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
        uint32_t square = 0;   // its square in the squares as laid out
        uint32_t laidOut = 0;  // which laying out of the squares that was (0: none)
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
        engine::Ref<engine::Object> ref;  // reads as none once the object is freed
        engine::Id id = 0;
        size_t count = 0;       // its components
        engine::Id lastId = 0;  // the id of its last one
        bool unknown = false;   // a body or a shape the lookup does not answer for
        bool active = false;    // active in the hierarchy at the last take
        bool placed = false;    // its shapes were worked out
        bool retired = false;   // this take: its shapes of the last take are noted as gone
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
    /// Whether the member still carries what it carried at the last take.
    static bool Carries(const Member& m);
    /// Looks at what the member carries now.
    void Carry(Member& m);
    /// Before the member's shapes change this take: notes the ones it had as gone (once).
    void Retire(Member& m);
    /// Works the member's shapes out where it stands.
    static void Place(Member& m, uint64_t now);
    /// The parent's chain, looked at once per take.
    const Parent& ParentOf(const engine::Transform* parent);
    /// The list of the layer's objects, keeping what is known of each: from the members and the
    /// objects made since when no object came onto the layer, else from all objects.
    void Gather(int layer);
    /// Lays the squares out over the shapes' middles.
    void Layout();
    uint32_t SquareOf(const Shape& s) const;
    /// Sorts the shapes into their squares.
    void Index();

    // What the last take saw; a take that matches all of it reuses its members as they are.
    bool taken_ = false;
    int layer_ = -1;
    size_t objectCount_ = 0;
    engine::Id lastObject_ = 0;
    uint64_t layerChanges_ = 0;
    uint64_t layerEntries_ = 0;  // onto the layer
    uint64_t transformChanges_ = 0;
    bool built_ = false;  // shapes_ and the squares hold what the members give

    std::vector<std::pair<const std::type_info*, Kind>> kinds_;  // the types of component seen
    std::vector<Member> members_;  // by creation order
    std::vector<Member> spare_;    // room for the next list of them
    std::vector<Parent> parents_;  // asked this take
    float bucket_ = 0.5f;  // the side of a square: half a unit, more for a field spread far
    std::vector<Shape> shapes_;  // by the colliders' creation order
    // Each shape sits in the square of its bounds' middle; a query looks this much further.
    float reach_ = 0;
    uint32_t layout_ = 0;  // counts the layings out
    engine::Vec2 origin_;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> bucketStart_;  // where each square's shapes start in bucketItems_
    std::vector<uint32_t> bucketItems_;  // the shapes, square by square, in creation order
    mutable std::vector<uint32_t> hits_;
    std::vector<std::pair<uint32_t, uint32_t>> pairs_;  // point, shape, for AskAll
    std::vector<uint32_t> pairSquares_;
    std::vector<uint32_t> squareOf_;  // room for the squares of a sorting
    mutable std::vector<engine::Object*> answer_;
    /// The shapes the circle reaches, by creation order, into hits_; with `margin`, also how far
    /// (up to kMargin) every shape near is from being found or missed the other way.
    void Hits(engine::Vec2 centre, float radius, float* margin = nullptr) const;
    /// Whether the box is surely out of (1) or in (-1) the circle grown by `grown`, by more than
    /// kMargin: then neither its answer nor its margin needs its exact distance; else 0.
    static int Clear(const Shape& s, engine::Vec2 centre, float grown);
    /// The test of a single question: the bounds first, then the shape.
    static bool Hit(const Shape& s, engine::Vec2 centre, float radius, float reach);
    /// Hit, lowering `margin` to how far the shape is from turning the answer round (up to kMargin).
    static bool HitAndMargin(const Shape& s, engine::Vec2 centre, float radius, float reach, float& margin);
    void Overlapping(engine::Vec2 centre, float radius, std::vector<engine::Object*>& out) const;

    /// The points of one AskEach in squares of their own.
    struct PointSquares {
        engine::Vec2 low;
        float side = 0.5f;
        int columns = 0, rows = 0;
        std::vector<uint32_t> start, items;
        void Fill(const std::vector<engine::Vec2>& points, std::vector<uint32_t>& of);
        size_t Of(engine::Vec2 p) const;
    };
    /// The answers of the last AskEach about one radius, and the bounds of the shapes that came,
    /// went or changed since (where the points stood then). When the whole field moved, the
    /// shapes that moved with it are not changed: `shift` is how far, `drift` how unevenly.
    struct Kept {
        bool valid = false;
        float radius = 0;
        uint64_t used = 0;
        bool exact = true;  // no shape moved since: the shapes are as they were, bit for bit
        engine::Vec2 shift;
        float drift = 0;
        std::vector<engine::Vec2> points;
        std::vector<float> margin;  // how far each point's answer is from changing
        PointSquares squares;
        // Point i's objects are objects[at[i]] .. objects[at[i] + size[i] - 1], with room for room[i]
        // there; `inUse` of the objects are some point's.
        std::vector<uint32_t> at, size, room;
        size_t inUse = 0;
        std::vector<engine::Object*> objects;
        /// The answers as laid out one after the other, point i's from start[i] to start[i + 1].
        void Packed(const std::vector<uint32_t>& start);
        /// Point i's answer is the objects of these shapes now.
        void Answer(uint32_t i, const std::vector<uint32_t>& hits, const std::vector<Shape>& shapes);
        std::vector<std::pair<engine::Vec2, engine::Vec2>> changed;  // low, high
    };
    static bool SameShape(const Shape& a, const Shape& b);
    /// Notes, in the kept answers, the shapes that differ from the last take's: those of gone_
    /// and came_ (`before` shapes were there, the rest of them stayed as they were).
    void NoteChanges(size_t before);
    void ForgetAnswers();
    /// Works every point's answer out from the shapes, into `k`.
    void AskAll(Kept& k, const std::vector<engine::Vec2>& points, float radius);
    std::vector<Kept> kept_;
    const Kept* each_ = nullptr;  // the last AskEach's
    uint64_t asks_ = 0;
    // This take's changes: the shapes of the members that were re-placed, came, went or changed
    // what they carry, as they were at the last take and as they are now.
    std::vector<Shape> gone_, came_;
    std::vector<uint32_t> retired_;  // the members retired this take
    std::vector<uint32_t> sameAgain_;  // came_ shapes just as they were
    std::vector<uint8_t> stale_;
    std::vector<uint32_t> newStart_;
    std::vector<float> newMargin_;
    std::vector<std::pair<uint32_t, uint32_t>> matched_;  // gone_ and came_ shapes of one collider that differ
    std::vector<float> offMove_;  // how far off the field's move each of them moved
    std::vector<engine::Object*> newObjects_;
};

inline std::span<engine::Object* const> BallLookup::EachAsKept(size_t i) const {
    if (!each_ || i >= each_->at.size()) return {};
    return {each_->objects.data() + each_->at[i], each_->size[i]};
}
