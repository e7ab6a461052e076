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
    /// Looks at the cells now (when the field is laid out), so that the first question of a
    /// level finds each cell's box already known.
    void LookAhead(const std::vector<engine::Ref<engine::Object>>& cells) { Look(cells); }

private:
    struct Cell {
        const engine::Object* cell = nullptr;  // as the list held it when last looked at
        engine::Id id = 0;
        size_t count = 0;       // its components then
        engine::Id lastId = 0;  // and the id of its last one
        engine::Ref<engine::BoxCollider2D> box;  // found again only when its components changed
        // Roughly where its box stands: all of it lies within `reach` of `mid`.
        engine::Vec2 mid;
        float reach = 0;
        // The box in the world (in order round it) and its bounds, worked out when first asked
        // about at `cornersAt`, the transform change count.
        uint64_t cornersAt = ~0ull;
        engine::Vec2 corner[4];
        engine::Vec2 low, high;
    };
    /// Looks at the cells once per change of any transform: which box each carries and
    /// roughly where it stands (the corners are worked out only for boxes a question comes near).
    void Look(const std::vector<engine::Ref<engine::Object>>& cells);
    void WorkOutCorners(Cell& c);

    std::vector<Cell> cells_;  // by the list's order
    uint64_t lookedAt_ = ~0ull;  // the transform change count when looked at
    const void* lookedFrom_ = nullptr;
    std::vector<uint32_t> near_;
    uint64_t looks_ = 0;  // times the cells were looked at
    // The centre of the last question, at which look, and each cell's distance from it beyond
    // the cell's reach (kept from the second question about the same centre).
    uint64_t askedAt_ = ~0ull;
    engine::Vec2 askedAbout_;
    std::vector<float> gaps_;
    // Far more than the rounding of a distance worked out squared or not, on a field's scale.
    static constexpr float kGapMargin = 1e-3f;
    // The cells by bands of their gap (the search widens by a tenth a step; the last band holds
    // all further ones): a question looks only at the bands its reach comes to.
    static constexpr size_t kGapBands = 64;
    static constexpr float kGapBand = 0.1f;
    std::vector<uint32_t> byGap_;
    uint32_t bandStart_[kGapBands + 1] = {};
    /// Works out the gaps from `centre` and sorts the cells into their bands.
    void SortByGap(engine::Vec2 centre);
};
