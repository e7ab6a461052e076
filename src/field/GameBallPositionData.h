// The registry of the field's cells, in the order the field builder made them (row 0 first, each
// row from column 0), with a cache of each cell's Grid. The landing-cell search over it comes with
// the shot.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

class Grid;

class GameBallPositionData {
public:
    static GameBallPositionData& Instance();
    /// A fresh registry, no cache and no prediction (each scene load).
    static void Reset();

    engine::Ref<engine::Object> ShotBall;
    std::vector<engine::Ref<engine::Object>> mList_Meshdata;
    float mMeshDistance = 0.5f;
    engine::Ref<engine::Object> mNextBall;

    void CleamList() { mList_Meshdata.clear(); }
    void AddmList_meshdata(engine::Object* mball) { mList_Meshdata.push_back(mball); }
    /// Forgets the cell-to-Grid cache.
    void ClealDicMeshGrid() { Dic_mesh_grid.clear(); }
    /// The cell's Grid, looked up once and kept.
    Grid* GetMeshGrid(engine::Object* mesh);

private:
    std::unordered_map<engine::Id, engine::Ref<Grid>> Dic_mesh_grid;
};
