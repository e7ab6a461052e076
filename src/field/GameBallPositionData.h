// The registry of the field's cells and the landing-cell search: which free cell a flying or
// aimed bubble will land in, and the predicted landing cell that the shot is steered into.
// Cells are kept as handles, so a level's cells never outlive their scene here.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "shared/ProcessState.h"

class Grid;

class GameBallPositionData {
public:
    /// The shared instance, created on first use.
    static GameBallPositionData& Instance() { return instance_ ? *instance_ : Create(); }
    /// A fresh instance: empty registry, empty cache, no prediction (every scene load).
    static void Reset();

    /// The bubble shot last.
    engine::Ref<engine::Object> ShotBall;
    /// Half-width of the search window in x.
    float mMeshDistance = 0.5f;
    engine::Vec3 EampChangeMeshPos{};
    bool IsShow = false;
    bool IsUse = false;
    engine::Vec3 DefaultPos{-100, -10, -100};
    engine::Vec3 mNextBallPos{-100, -10, -100};
    /// Every cell of the field, in the order the field builder made them (row 0 first).
    std::vector<engine::Ref<engine::Object>> mList_Meshdata;
    /// The predicted landing cell.
    engine::Ref<engine::Object> mNextBall;

    /// Counts every change of the registry (cells added or cleared, the grid lookups forgotten, a
    /// fresh instance): what GetMeshGrid answers for a cell stays the same while this does.
    static uint64_t Changes() { return changes_; }

    void CleamList();
    void AddmList_meshdata(engine::Object* mball);
    const std::vector<engine::Ref<engine::Object>>& cells() const { return mList_Meshdata; }

    /// The cell's Grid, looked up once per cell (a missing one is remembered too).
    Grid* GetMeshGrid(engine::Object* cell) {
        if (!cell) return nullptr;
        engine::Id k = cell->id() - firstCellId_;
        if (k < cellOfId_.size())
            if (int32_t i = cellOfId_[static_cast<size_t>(k)]; i >= 0) return GetMeshGridAt(static_cast<size_t>(i));
        return GetOtherGrid(cell);
    }
    /// The Grid of the i-th registered cell, as GetMeshGrid gives it (none for a cell gone).
    Grid* GetMeshGridAt(size_t i) {
        const CellGrid& slot = mList_MeshGrid[i];
        return slot.looked ? slot.grid.get() : LookUpGridAt(i);
    }
    void ClealDicMeshGrid();

    /// The first child of the scene object "TopBorder", looked up once.
    engine::Object* GetTopBorder();

    /// The landing-cell search from `ve`; sets the predicted cell. None when nothing is found or
    /// when `IsTopBorder` (the predicted cell is still set then).
    engine::Object* GetmMesh(engine::Vec2 ve, bool IsTopBorder, bool isSoap);
    /// The widening window search from height `dis`; the soap-aware form counts a soap bubble's
    /// cell as free in its first window only. Empty when nothing lies within 2.0.
    const std::vector<engine::Object*>& GetNearNullGrid(engine::Vec2 ve, float dis, bool issoap);
    const std::vector<engine::Object*>& GetNearNullGrid(engine::Vec2 ve, float dis) {
        return GetNearNullGrid(ve, dis, false);
    }
    /// Every registered cell closer than `dis` to `ve`, in registration order. The list is shared:
    /// the next call empties it.
    const std::vector<engine::Object*>& GetNearMesh(engine::Vec2 ve, float dis, int defalutnumber = 0);
    /// GetNearMesh for each centre at once, in one pass over the cells: out[j] lists the cells
    /// closer than `dis` to centres[j], in registration order.
    void GetNearMeshes(const std::vector<engine::Vec2>& centres, float dis, std::vector<std::vector<engine::Object*>>& out);

    engine::Object* GetmNextBall() const { return mNextBall.get(); }
    void SetmNextBall(engine::Object* cell) { mNextBall = cell; }
    engine::Vec3 GetNextBallPos() const { return mNextBallPos; }
    void SetNextBallPos(engine::Vec3 p) { mNextBallPos = p; }

private:
    static GameBallPositionData& Create();
    static inline GameBallPositionData* instance_ = nullptr;
    static inline uint64_t changes_ = 0;

    /// Where a circle about a world point can reach among the cells, told in the cells' parent's
    /// space: a cell under `parent` farther than `reach` from `centre` on either local axis is
    /// certainly no closer than the radius in the world. `parent` is none when that cannot be told
    /// (no cells, a degenerate parent), and then every cell is measured.
    struct LocalReach {
        const engine::Transform* parent = nullptr;
        engine::Vec2 centre;
        float reach = 0;
        bool Excludes(const engine::Transform* t) const {
            if (!parent || t->parent() != parent) return false;
            const engine::Vec3 l = t->localPosition();
            return std::fabs(l.x - centre.x) > reach || std::fabs(l.y - centre.y) > reach;
        }
    };
    LocalReach ReachOf(engine::Vec2 ve, float dis) const;

    bool IsFree(engine::Object* cell, bool soap);
    static bool IsFree(Grid* g, bool soap);
    Grid* LookUpGridAt(size_t i);
    Grid* GetOtherGrid(engine::Object* cell);

    std::unordered_map<engine::Id, engine::Ref<Grid>> Dic_mesh_grid;
    // The registered cells' Grids, found by the cell's id without hashing: cells are made one
    // after another, so their ids lie in one short range. Each is looked up on first use.
    struct CellGrid {
        engine::Ref<Grid> grid;
        bool looked = false;
    };
    std::vector<CellGrid> mList_MeshGrid;  // by registration order
    engine::Id firstCellId_ = 0;
    std::vector<int32_t> cellOfId_;  // id - firstCellId_ -> registration index, or -1
    struct Candidate {
        engine::Object* cell;
        float dy;
        bool free, soapFree;
    };
    std::vector<Candidate> candidates_;
    std::vector<engine::Object*> EampMehss;
    std::vector<engine::Object*> getNearMeshEampList;
    engine::Ref<engine::Object> EampTopBorderPos;

public:
    static inline const bool kRegistered = ProcessState::Register("GameBallPositionData", &GameBallPositionData::Reset, [] { Instance().ClealDicMeshGrid(); });
};
