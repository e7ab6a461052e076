// What the field's two scans ask about, kept from scan to scan: the cells that have a grid (the
// same for the whole level), where they stand (they move only with the field), and the seated
// bubbles whose neighbour lists are refreshed. Every list is what a walk of the cells would give
// at that moment, in the same order and bit for bit; only the part of the walk whose inputs
// changed is done again: the cells when the cell registry changed or a cell or grid ended, a
// cell's position when its transform or one above it changed, a cell's bubble's face mark and
// record when the cell holds another bubble.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Transform;
}

class Grid;
class ball;

class FieldScans {
public:
    struct Cell {
        engine::Object* object;
        Grid* grid;
    };
    /// The cells of `mesh` (the field builder's cells) that have a grid in the cell registry, in
    /// order, with their grids.
    const std::vector<Cell>& Cells(const std::vector<engine::Ref<engine::Object>>& mesh);
    /// Where each cell of the last Cells() stands in the world now.
    const std::vector<engine::Vec2>& CellPositions();
    /// The bubbles the cells of `mesh` hold that are on the bubbles' layer, but the faces, by
    /// their cells' order.
    const std::vector<ball*>& Seated(const std::vector<engine::Ref<engine::Object>>& mesh);
    /// Where each bubble of the last Seated() stands in the world now.
    const std::vector<engine::Vec2>& SeatedPositions();
    /// Forgets everything kept.
    void Forget() { *this = FieldScans(); }

private:
    bool CellsCurrent(const std::vector<engine::Ref<engine::Object>>& mesh) const;

    // What the cells were taken from.
    const engine::Ref<engine::Object>* meshData_ = nullptr;
    size_t meshSize_ = 0;
    uint64_t registryChanges_ = 0;
    uint64_t ended_ = 0;
    bool taken_ = false;
    std::vector<Cell> cells_;
    std::vector<const engine::Transform*> transforms_;  // the cells'
    // The life tokens of the cells' grids, held here so they can be read in one run.
    std::vector<std::shared_ptr<engine::LifeToken>> lives_;
    std::vector<const engine::LifeToken*> alive_;

    // The cells' positions, as they stood when the transform change count was positionsAt_.
    bool placed_ = false;
    uint64_t positionsAt_ = 0;
    std::vector<engine::Vec2> positions_;

    /// What was learnt of the last bubble seen in a cell.
    struct Seat {
        engine::Id bubble = 0;
        bool face = false;
        engine::Ref<ball> record;
    };
    std::vector<Seat> seats_;  // by cell
    std::vector<ball*> seated_;
    std::vector<engine::Vec2> seatedPositions_;
};
