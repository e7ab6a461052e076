#include "field/GameBallPositionData.h"

#include <cmath>
#include <memory>

#include "engine/scene.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "play/DrawLine.h"
#include "shared/SceneNames.h"

namespace {
std::unique_ptr<GameBallPositionData> g_instance;
}

GameBallPositionData& GameBallPositionData::Instance() {
    if (!g_instance) g_instance = std::make_unique<GameBallPositionData>();
    return *g_instance;
}

void GameBallPositionData::Reset() { g_instance = std::make_unique<GameBallPositionData>(); }

Grid* GameBallPositionData::GetMeshGrid(engine::Object* cell) {
    if (!cell) return nullptr;
    auto it = Dic_mesh_grid.find(cell->id());
    if (it != Dic_mesh_grid.end()) return it->second.get();
    Grid* g = cell->GetComponent<Grid>();
    Dic_mesh_grid.emplace(cell->id(), engine::Ref<Grid>(g));
    return g;
}

engine::Object* GameBallPositionData::GetTopBorder() {
    if (!IsUse || !EampTopBorderPos) {
        if (engine::Object* top = engine::Find(scene_names::kTopBorder)) {
            EampTopBorderPos = top->GetChild(0);
            IsUse = true;
        }
    }
    return EampTopBorderPos.get();
}

bool GameBallPositionData::IsFree(engine::Object* cell, bool soap) {
    Grid* g = GetMeshGrid(cell);
    if (!g) return false;
    engine::Object* b = g->Busy();
    if (!b) return true;
    return soap && b->tag().find("soap") != std::string::npos;
}

const std::vector<engine::Object*>& GameBallPositionData::GetNearNullGrid(engine::Vec2 ve, float dis, bool issoap) {
    EampMehss.clear();
    bool rounded = LevelData::Mode() == ModeGame::Rounded;
    engine::Object* marker = rounded ? nullptr : EampTopBorderPos.get();
    float ceiling = marker ? marker->transform()->position().y : 0;
    // Windows of growing height; a soap cell counts in the first one only.
    for (float d = dis; d <= 2.0f + 1e-4f; d += 0.5f, issoap = false) {
        for (const auto& ref : mList_Meshdata) {
            engine::Object* cell = ref.get();
            if (!cell || !IsFree(cell, issoap)) continue;
            engine::Vec3 p = cell->transform()->position();
            if (std::fabs(p.y - ve.y) >= d || std::fabs(p.x - ve.x) >= mMeshDistance) continue;
            if (marker && p.y > ceiling) continue;
            EampMehss.push_back(cell);
        }
        if (!EampMehss.empty() || DrawLine::DrawLineUp) break;
    }
    return EampMehss;
}

engine::Object* GameBallPositionData::GetmMesh(engine::Vec2 ve, bool IsTopBorder, bool isSoap) {
    IsShow = false;
    EampMehss.clear();
    if (LevelData::Mode() != ModeGame::Rounded) GetTopBorder();
    const auto& found = GetNearNullGrid(ve, 0.5f, isSoap);
    // The last candidate in registration order wins: the lowest row, then the rightmost column.
    for (engine::Object* cell : found) {
        if (!IsFree(cell, isSoap)) continue;
        EampChangeMeshPos = cell->transform()->position();
        mNextBall = cell;
        if (!IsTopBorder) IsShow = true;
    }
    return IsShow ? mNextBall.get() : nullptr;
}

const std::vector<engine::Object*>& GameBallPositionData::GetNearMesh(engine::Vec2 ve, float dis, int) {
    getNearMeshEampList.clear();
    for (const auto& ref : mList_Meshdata) {
        engine::Object* cell = ref.get();
        if (!cell) continue;
        if (engine::Vec2::Distance(cell->transform()->position(), ve) < dis) getNearMeshEampList.push_back(cell);
    }
    return getNearMeshEampList;
}
