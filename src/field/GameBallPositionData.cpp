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

void GameBallPositionData::CleamList() {
    mList_Meshdata.clear();
    mList_MeshGrid.clear();
    cellOfId_.clear();
}

void GameBallPositionData::AddmList_meshdata(engine::Object* mball) {
    mList_Meshdata.emplace_back(mball);
    mList_MeshGrid.emplace_back();
    if (!mball) return;
    // A cell far out of the range of the others is found through the map.
    constexpr engine::Id kMaxRange = engine::Id{1} << 18;
    if (cellOfId_.empty()) firstCellId_ = mball->id();
    engine::Id k = mball->id() - firstCellId_;
    if (mball->id() < firstCellId_ || k >= kMaxRange) return;
    if (k >= cellOfId_.size()) cellOfId_.resize(static_cast<size_t>(k) + 1, -1);
    cellOfId_[static_cast<size_t>(k)] = static_cast<int32_t>(mList_Meshdata.size() - 1);
}

void GameBallPositionData::ClealDicMeshGrid() {
    Dic_mesh_grid.clear();
    for (CellGrid& g : mList_MeshGrid) g = CellGrid{};
}

Grid* GameBallPositionData::LookUpGridAt(size_t i) {
    engine::Object* cell = mList_Meshdata[i].get();
    if (!cell) return nullptr;
    CellGrid& slot = mList_MeshGrid[i];
    slot.grid = cell->GetComponent<Grid>();
    slot.looked = true;
    return slot.grid.get();
}

Grid* GameBallPositionData::GetOtherGrid(engine::Object* cell) {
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

bool GameBallPositionData::IsFree(Grid* g, bool soap) {
    if (!g) return false;
    engine::Object* b = g->Busy();
    if (!b) return true;
    return soap && b->tag().find("soap") != std::string::npos;
}

bool GameBallPositionData::IsFree(engine::Object* cell, bool soap) { return IsFree(GetMeshGrid(cell), soap); }

const std::vector<engine::Object*>& GameBallPositionData::GetNearNullGrid(engine::Vec2 ve, float dis, bool issoap) {
    EampMehss.clear();
    constexpr float kLastWindow = 2.0f + 1e-4f;
    if (dis > kLastWindow) return EampMehss;
    bool rounded = LevelData::Mode() == ModeGame::Rounded;
    engine::Object* marker = rounded ? nullptr : EampTopBorderPos.get();
    float ceiling = marker ? marker->transform()->position().y : 0;
    // The cells that any window could take, in registration order, read once.
    candidates_.clear();
    for (size_t i = 0; i < mList_Meshdata.size(); ++i) {
        engine::Object* cell = mList_Meshdata[i].get();
        if (!cell) continue;
        engine::Vec3 p = cell->transform()->position();
        float dy = std::fabs(p.y - ve.y);
        if (dy >= kLastWindow || std::fabs(p.x - ve.x) >= mMeshDistance) continue;
        if (marker && p.y > ceiling) continue;
        Grid* g = GetMeshGridAt(i);
        bool free = IsFree(g, false);
        bool soapFree = free || (issoap && IsFree(g, true));
        if (free || soapFree) candidates_.push_back({cell, dy, free, soapFree});
    }
    // Windows of growing height; a soap cell counts in the first one only.
    for (float d = dis; d <= kLastWindow; d += 0.5f, issoap = false) {
        for (const Candidate& c : candidates_)
            if ((issoap ? c.soapFree : c.free) && c.dy < d) EampMehss.push_back(c.cell);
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

void GameBallPositionData::GetNearMeshes(const std::vector<engine::Vec2>& centres, float dis,
                                         std::vector<std::vector<engine::Object*>>& out) {
    out.assign(centres.size(), {});
    // Farther than this on either axis, no distance comes out under `dis`, rounding included.
    const float reach = dis * 1.0001f;
    for (const auto& ref : mList_Meshdata) {
        engine::Object* cell = ref.get();
        if (!cell) continue;
        engine::Vec2 p = cell->transform()->position();
        for (size_t j = 0; j < centres.size(); ++j) {
            if (std::fabs(p.x - centres[j].x) > reach || std::fabs(p.y - centres[j].y) > reach) continue;
            if (engine::Vec2::Distance(p, centres[j]) < dis) out[j].push_back(cell);
        }
    }
}
