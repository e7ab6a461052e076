#include "field/GameBallPositionData.h"

#include <memory>

#include "field/Grid.h"

namespace {
std::unique_ptr<GameBallPositionData> g_instance;
}

GameBallPositionData& GameBallPositionData::Instance() {
    if (!g_instance) g_instance = std::make_unique<GameBallPositionData>();
    return *g_instance;
}

void GameBallPositionData::Reset() { g_instance = std::make_unique<GameBallPositionData>(); }

Grid* GameBallPositionData::GetMeshGrid(engine::Object* mesh) {
    if (!mesh) return nullptr;
    auto it = Dic_mesh_grid.find(mesh->id());
    if (it != Dic_mesh_grid.end() && it->second) return it->second.get();
    Grid* g = mesh->GetComponent<Grid>();
    Dic_mesh_grid[mesh->id()] = g;
    return g;
}
