// The bubbles near a point, answered by arithmetic from the circles and boxes of the colliders on
// one layer: the objects, in the same order and as often, that FieldPhysics::OverlapCircleAll on
// that layer gives. The field's scans ask about every cell and every bubble in turn; one lookup
// taken before a scan answers them all while nothing moves. Kept from scan to scan, it remembers
// which colliders each object has.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Object;
}

class BallLookup {
public:
    /// Takes the colliders on `layer` where they stand now (the physics world is brought up to
    /// date first, as a query would). False when one of them is a shape the lookup does not
    /// know or moves with a body: then only the physics query answers.
    bool Take(int layer);
    /// The objects whose colliders overlap the circle, by the colliders' creation order; an
    /// object with two colliders there comes twice. Objects being destroyed are left out.
    std::vector<engine::Object*> Overlapping(engine::Vec2 centre, float radius) const;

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
    /// What an object carries, while its components stay the same.
    struct Carried {
        size_t count = 0;          // its components
        engine::Id lastId = 0;     // the id of its last one
        bool unknown = false;      // a body or a shape the lookup does not answer for
        std::vector<std::pair<engine::Ref<engine::Collider2D>, bool>> colliders;  // and whether round
    };
    const Carried& CarriedBy(engine::Object* o);
    /// Whether a body carries the colliders under this parent.
    bool BodyAbove(const engine::Transform* parent);

    float bucket_ = 0.5f;  // the side of a square: half a unit, more for a field spread far
    std::unordered_map<engine::Id, Carried> carried_;
    std::vector<std::pair<const engine::Transform*, bool>> parents_;  // asked this take
    std::vector<Shape> shapes_;  // by the colliders' creation order
    // Each shape sits in the square of its bounds' middle; a query looks this much further.
    float reach_ = 0;
    engine::Vec2 origin_;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> bucketStart_;  // where each square's shapes start in bucketItems_
    std::vector<uint32_t> bucketItems_;  // the shapes, square by square, in creation order
    mutable std::vector<uint32_t> hits_;
};
