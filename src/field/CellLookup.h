// Which cells of the field a circle reaches, answered from the cells' own boxes by arithmetic:
// the same cells, in the same order, that an overlap query on the cells' layer finds while their
// colliders are switched on, without the physics world having to make the cells' shapes (the
// field moves between landings, and each landing would have them all made again).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/collider.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Object;
}

class CellLookup {
public:
    /// The cells among `cells` whose box collider is switched on and overlaps the circle, by
    /// the colliders' creation order (as Physics2D::OverlapCircleAll on the cells' layer).
    std::vector<engine::Object*> Overlapping(const std::vector<engine::Ref<engine::Object>>& cells,
                                             engine::Vec2 centre, float radius);

private:
    struct Cell {
        engine::Ref<engine::BoxCollider2D> box;
        engine::Vec2 corner[4];  // the box in the world, in order round it
        engine::Vec2 low, high;  // its bounds
    };
    /// The boxes where the cells stand now.
    void Place(const std::vector<engine::Ref<engine::Object>>& cells);

    std::vector<Cell> placed_;  // by the colliders' creation order
    uint64_t placedAt_ = ~0ull;  // the transform change count when placed
    size_t placedCount_ = 0;
    const void* placedFrom_ = nullptr;
};
