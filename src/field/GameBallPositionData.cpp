/*
 * Keeps the registered cells and their Grids in vectors that share one index, and answers which
 * cells are near a point and which free one a bubble will land in. GetmMesh refreshes the top
 * marker, lets GetNearNullGrid gather free cells and stores the chosen one as the prediction.
 * GetNearMesh and GetNearMeshes use ReachOf to drop far cells by local position before measuring a
 * world distance. Changes to the registry or to its remembered Grids raise changes_, so a cached
 * lookup can be checked against that count.
 */
#include "field/GameBallPositionData.h"

#include <algorithm>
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

// Replacing the pointer destroys the earlier instance, so references from Instance() must not be
// held across a Reset. The count is static and carries on, so a number noted under the old
// instance cannot match the new one.
GameBallPositionData& GameBallPositionData::Create() {
    g_instance = std::make_unique<GameBallPositionData>();
    instance_ = g_instance.get();
    ++changes_;
    return *instance_;
}

void GameBallPositionData::Reset() { Create(); }

// The id base needs no clearing: the next cell added finds cellOfId_ empty and sets it again.
void GameBallPositionData::CleamList() {
    ++changes_;
    mList_Meshdata.clear();
    mList_MeshGrid.clear();
    cellOfId_.clear();
}

// A null cell still takes a slot in both vectors, which keeps their indices equal. With ids 1000
// and then 1003, the second has k = 3: cellOfId_ grows to four entries, 1 and 2 hold -1, and entry
// 3 holds index 1.
void GameBallPositionData::AddmList_meshdata(engine::Object* mball) {
    ++changes_;
    mList_Meshdata.emplace_back(mball);
    mList_MeshGrid.emplace_back();
    if (!mball) return;
    // A cell far out of the range of the others is found through the map.
    constexpr engine::Id kMaxRange = engine::Id{1} << 18;
    if (cellOfId_.empty()) firstCellId_ = mball->id();
    engine::Id k = mball->id() - firstCellId_;
    // Such a cell stays registered, but GetMeshGrid reaches its Grid through GetOtherGrid; this
    // bounds the table at 262144 entries.
    if (mball->id() < firstCellId_ || k >= kMaxRange) return;
    if (k >= cellOfId_.size()) cellOfId_.resize(static_cast<size_t>(k) + 1, -1);
    cellOfId_[static_cast<size_t>(k)] = static_cast<int32_t>(mList_Meshdata.size() - 1);
}

void GameBallPositionData::ClealDicMeshGrid() {
    ++changes_;
    Dic_mesh_grid.clear();
    for (CellGrid& g : mList_MeshGrid) g = CellGrid{};
}

// The slot is marked as looked up even when the cell has no Grid, so the component search is not
// repeated. A cell that is gone leaves its slot unmarked.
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
    // An empty handle starts a new search even when IsUse is already set.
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

// From dis 0.5 the windows are 0.5, 1.0, 1.5 and 2.0: a free cell 0.8 below is missed by the first
// and taken by the second. The result is a shared list that the next search empties.
const std::vector<engine::Object*>& GameBallPositionData::GetNearNullGrid(engine::Vec2 ve, float dis, bool issoap) {
    EampMehss.clear();
    constexpr float kLastWindow = 2.0f + 1e-4f;
    if (dis > kLastWindow) return EampMehss;
    bool rounded = LevelData::Mode() == ModeGame::Rounded;
    // The ceiling applies only once GetTopBorder has found the marker, which is why GetmMesh calls
    // it before searching.
    engine::Object* marker = rounded ? nullptr : EampTopBorderPos.get();
    float ceiling = marker ? marker->transform()->position().y : 0;
    // The cells that any window could take, in registration order, read once.
    candidates_.clear();
    for (size_t i = 0; i < mList_Meshdata.size(); ++i) {
        engine::Object* cell = mList_Meshdata[i].get();
        if (!cell) continue;
        engine::Vec3 p = cell->transform()->position();
        float dy = std::fabs(p.y - ve.y);
        // Testing against the widest window lets one pass over the cells serve all the narrower
        // ones.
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
        // While DrawLineUp is set only the first window is tried, even if it found nothing.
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
        // With IsTopBorder the prediction is set but IsShow stays false, so the caller gets null.
        // If no cell is found, mNextBall keeps its earlier value.
        if (!IsTopBorder) IsShow = true;
    }
    return IsShow ? mNextBall.get() : nullptr;
}

// Turns a world circle into a box in the space of the first live cell's parent. The parent is
// filled in last, so each early return leaves Excludes answering false and the cells are measured
// normally.
GameBallPositionData::LocalReach GameBallPositionData::ReachOf(engine::Vec2 ve, float dis) const {
    LocalReach out;
    const engine::Transform* parent = nullptr;
    for (const auto& ref : mList_Meshdata)
        if (engine::Object* cell = ref.get()) {
            parent = cell->transform()->parent();
            break;
        }
    // The negated comparison rejects NaN as well as negative distances.
    if (!parent || !(dis >= 0) || !std::isfinite(dis)) return out;
    // The parent's map of the plane: x,y of a child's world position = A * local + b (z plays no
    // part), with A's smallest stretch s: a local step of length l moves at least s * l.
    const engine::Vec3 o = parent->TransformPoint({0, 0, 0});
    const engine::Vec3 ex = parent->TransformPoint({1, 0, 0}), ey = parent->TransformPoint({0, 1, 0});
    const double a = double(ex.x) - o.x, c = double(ex.y) - o.y, b = double(ey.x) - o.x, d = double(ey.y) - o.y;
    const double det = a * d - b * c, sum = a * a + b * b + c * c + d * d;
    // This is the smaller singular value of A. For axis scales 1 and 3, sum is 10 and det is 3, so
    // s = sqrt((10 - 8) / 2) = 1, and a radius of 1 needs a local reach of 1 plus slack.
    const double s = std::sqrt(std::max(0.0, (sum - std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2));
    // A nearly flat parent would make the divisions by s and det below blow up.
    if (!(s > 1e-3) || !std::isfinite(sum)) return out;
    const double px = double(ve.x) - o.x, py = double(ve.y) - o.y;
    // Slack for the rounding of the world positions (float all the way), on the generous side.
    const double size = std::max({std::fabs(double(ve.x)), std::fabs(double(ve.y)), std::fabs(double(o.x)),
                                  std::fabs(double(o.y)), 1.0});
    const double slack = 1e-3 * size * (1 + std::sqrt(sum));
    // The inverse of A applied to the offset from the parent's origin gives the circle's centre in
    // local units.
    out.centre = {static_cast<float>((d * px - b * py) / det), static_cast<float>((a * py - c * px) / det)};
    out.reach = static_cast<float>((dis + slack) / s + slack);
    if (!std::isfinite(out.centre.x) || !std::isfinite(out.centre.y) || !std::isfinite(out.reach)) return out;
    out.parent = parent;
    return out;
}

const std::vector<engine::Object*>& GameBallPositionData::GetNearMesh(engine::Vec2 ve, float dis, int) {
    getNearMeshEampList.clear();
    const LocalReach near = ReachOf(ve, dis);
    for (const auto& ref : mList_Meshdata) {
        engine::Object* cell = ref.get();
        // The box test may let a cell through that is too far, never the reverse, so the exact
        // distance below still decides.
        if (!cell || near.Excludes(cell->transform())) continue;
        if (engine::Vec2::Distance(cell->transform()->position(), ve) < dis) getNearMeshEampList.push_back(cell);
    }
    return getNearMeshEampList;
}

// Each reach is worked out once, before the pass. The lists belong to the caller, so later
// searches leave them alone, and anything already in out is discarded.
void GameBallPositionData::GetNearMeshes(const std::vector<engine::Vec2>& centres, float dis,
                                         std::vector<std::vector<engine::Object*>>& out) {
    out.assign(centres.size(), {});
    std::vector<LocalReach> near;
    near.reserve(centres.size());
    for (engine::Vec2 c : centres) near.push_back(ReachOf(c, dis));
    for (const auto& ref : mList_Meshdata) {
        engine::Object* cell = ref.get();
        if (!cell) continue;
        const engine::Transform* t = cell->transform();
        for (size_t j = 0; j < centres.size(); ++j) {
            if (near[j].Excludes(t)) continue;
            if (engine::Vec2::Distance(t->position(), centres[j]) < dis) out[j].push_back(cell);
        }
    }
}
