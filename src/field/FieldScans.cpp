#include "field/FieldScans.h"

#include <string>

#include "engine/lifetimes.h"
#include "engine/transform.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "progress/GetGameData.h"
#include "shared/SceneNames.h"

namespace {

// No transform from `t` up to the root changed since the change count was `at`.
bool UnchangedSince(const engine::Transform* t, uint64_t at) {
    for (; t; t = t->parent())
        if (t->changeStamp() > at) return false;
    return true;
}

// Where `t` stands in the world, worked out as the transform works it out (its parent's
// transform of its local position), without looking for a kept answer first: for a transform
// whose chain is known to have changed.
engine::Vec2 WorkedOut(const engine::Transform* t) {
    const engine::Transform* parent = t->parent();
    return parent ? parent->TransformPoint(t->localPosition()) : t->localPosition();
}

}  // namespace

bool FieldScans::CellsCurrent(const std::vector<engine::Ref<engine::Object>>& mesh) const {
    if (!taken_ || mesh.data() != meshData_ || mesh.size() != meshSize_ ||
        GameBallPositionData::Changes() != registryChanges_)
        return false;
    if (engine::EndedCount() == ended_) return true;
    // Something ended: the list holds while the grid of every cell in it still stands (a cell
    // ends with all its components; a cell left out stays out: its handle stays empty, and the
    // registry remembers a missing grid).
    for (const engine::LifeToken* life : alive_)
        if (!life->alive) return false;
    return true;
}

const std::vector<FieldScans::Cell>& FieldScans::Cells(const std::vector<engine::Ref<engine::Object>>& mesh) {
    if (CellsCurrent(mesh)) {
        ended_ = engine::EndedCount();
        return cells_;
    }
    GameBallPositionData& registry = GameBallPositionData::Instance();
    cells_.clear();
    transforms_.clear();
    lives_.clear();
    for (engine::Object* cell : mesh)
        if (cell)
            if (Grid* g = registry.GetMeshGrid(cell)) {
                cells_.push_back({cell, g});
                transforms_.push_back(cell->transform());
                lives_.push_back(g->life());
            }
    alive_.clear();
    for (const auto& life : lives_) alive_.push_back(life.get());
    taken_ = true;
    meshData_ = mesh.data();
    meshSize_ = mesh.size();
    registryChanges_ = GameBallPositionData::Changes();
    ended_ = engine::EndedCount();
    placed_ = false;
    seats_.assign(cells_.size(), Seat{});
    return cells_;
}

const std::vector<engine::Vec2>& FieldScans::CellPositions() {
    const uint64_t now = engine::Transform::ChangeCount();
    if (!placed_ || positions_.size() != cells_.size()) {
        positions_.clear();
        positions_.reserve(cells_.size());
        for (const Cell& c : cells_) positions_.push_back(c.object->transform()->position());
    } else if (now != positionsAt_) {
        // The cells share their parent: its chain is looked at once.
        const uint64_t at = positionsAt_;
        const engine::Transform* const* t = transforms_.data();
        engine::Vec2* p = positions_.data();
        const engine::Transform* parent = nullptr;
        bool parentStill = false, looked = false;
        for (size_t i = 0, n = transforms_.size(); i < n; ++i) {
            if (!looked || t[i]->parent() != parent) {
                parent = t[i]->parent();
                parentStill = UnchangedSince(parent, at);
                looked = true;
            }
            if (!parentStill || t[i]->changeStamp() > at) p[i] = WorkedOut(t[i]);
        }
    }
    placed_ = true;
    positionsAt_ = now;
    return positions_;
}

const std::vector<ball*>& FieldScans::Seated(const std::vector<engine::Ref<engine::Object>>& mesh) {
    const std::vector<Cell>& cells = Cells(mesh);
    seated_.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::Object* b = cells[i].grid->Busy();
        if (!b || b->layer() != GameLayers::Ball) continue;
        Seat& seat = seats_[i];
        // A bubble's name is read once (the name map keeps it), and its record stays its first
        // ball component while that stands: both are looked up again only for another bubble.
        if (seat.bubble != b->id() || (!seat.face && !seat.record.get())) {
            seat.bubble = b->id();
            seat.face = GetGameData::GetObjectNameFormDic_mainscript(b).find(scene_names::kBallFace) != std::string::npos;
            seat.record = seat.face ? nullptr : b->GetComponent<ball>();
        }
        if (seat.face) continue;
        if (ball* bc = seat.record.get()) seated_.push_back(bc);
    }
    return seated_;
}

const std::vector<engine::Vec2>& FieldScans::SeatedPositions() {
    seatedPositions_.clear();
    seatedPositions_.reserve(seated_.size());
    for (const ball* b : seated_) seatedPositions_.push_back(b->transform()->position());
    return seatedPositions_;
}
