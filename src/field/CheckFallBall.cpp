/*
 * Keeps the field's cells in one flat array, row after row, and finds by flood fill which bubbles
 * have lost their hold. Init, SetSquare and then SetSquareData for each cell must run in that
 * order, since data set before the sizing is dropped. Both checks share Fill, which spreads only
 * into cells whose bubble is not marked destroyed: one starts from the top row and keeps its
 * result, the other starts from the centre bubble's cell. The row queries read the same array
 * without a fill.
 */
#include "field/CheckFallBall.h"

#include <memory>

#include "engine/lifetimes.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "field/BallString.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "shared/SceneNames.h"

namespace {
std::unique_ptr<CheckFallBall> g_instance;

// Out of line: looked up once per bubble a cell holds, it stays off the scans' path.
[[gnu::noinline]] ball* RecordOf(engine::Object* b) { return b->GetComponent<ball>(); }
}

CheckFallBall& CheckFallBall::Instance() {
    if (!g_instance) g_instance = std::make_unique<CheckFallBall>();
    return *g_instance;
}

// The old instance is destroyed here, so a reference or list obtained from it earlier must not be
// used afterwards.
void CheckFallBall::Init() { g_instance = std::make_unique<CheckFallBall>(); }

void CheckFallBall::SetSquare(int row, int columns) {
    // Once the grid has cells, a further call changes nothing until Init makes a fresh instance.
    if (!mSquare.empty()) return;
    engine::Log::Debug("SetSquare:" + std::to_string(row) + ":" + std::to_string(columns));
    mSquareRows = row;
    mSquareColumns = columns;
    mSquare.assign(static_cast<size_t>(row * columns), Slot{});
    neighbours_.assign(mSquare.size(), {});
    neighbourCount_.assign(mSquare.size(), 0);
    int nb[6][2];
    for (int r = 0; r < row; ++r)
        for (int c = 0; c < columns; ++c) {
            size_t k = static_cast<size_t>(r * columns + c);
            int n = Neighbours(r, c, nb);
            for (int i = 0; i < n; ++i) neighbours_[k][static_cast<size_t>(i)] = nb[i][0] * columns + nb[i][1];
            neighbourCount_[k] = n;
        }
}

void CheckFallBall::SetSquareData(int row, int columns, engine::Object* obj) {
    if (mSquare.empty() || row < 0 || row >= mSquareRows || columns < 0 || columns >= mSquareColumns) return;
    // The counters in the stamp need not move when a slot is given another cell, so the kept
    // result is dropped by hand.
    checkedStamp_.reset();
    Slot& s = mSquare[static_cast<size_t>(row * mSquareColumns + columns)];
    s.cell = obj;
    s.grid = obj ? obj->GetComponent<Grid>() : nullptr;
    // The first position recorded for a cell stays, even if the same object is later put in
    // another slot.
    if (obj && !Dic_SquarePos.count(obj->id())) Dic_SquarePos[obj->id()] = SquarePos{row, columns};
    if (obj && obj->name().find("127") != std::string::npos)
        engine::Log::Debug(obj->name() + "/" + std::to_string(row) + "_" + std::to_string(columns));
}

engine::Object* CheckFallBall::Cell(int r, int c) const {
    if (r < 0 || r >= mSquareRows || c < 0 || c >= mSquareColumns) return nullptr;
    return mSquare[static_cast<size_t>(r * mSquareColumns + c)].cell.get();
}

// The index is not checked. With `live` false, a bubble marked destroyed but still in its cell is
// returned too; with `live` true, a bubble that has no ball component counts as live.
[[gnu::always_inline]] inline engine::Object* CheckFallBall::BallAt(size_t k, bool live) const {
    const Slot& s = mSquare[k];
    const Grid* g = s.grid.get();
    engine::Object* b = g ? g->Busy() : nullptr;
    if (!b || !live) return b;
    if (s.ballId != b->id()) [[unlikely]] {
        s.ballId = b->id();
        s.record = RecordOf(b);
    }
    const ball* bc = s.record.get();
    return bc && bc->Destroyed() ? nullptr : b;
}

int CheckFallBall::Neighbours(int r, int c, int out[6][2]) const {
    // Odd rows sit half a cell to the right.
    int s = (r % 2 == 0) ? -1 : 0;
    // Cell (2, 3) touches columns 2 and 3 of the rows above and below, while (3, 3) touches
    // columns 3 and 4. The corner (0, 0) keeps just two of the six candidates: (0, 1) and (1, 0).
    const int cand[6][2] = {{r - 1, c + s}, {r - 1, c + s + 1}, {r, c - 1}, {r, c + 1}, {r + 1, c + s}, {r + 1, c + s + 1}};
    int n = 0;
    for (auto& p : cand)
        if (p[0] >= 0 && p[0] < mSquareRows && p[1] >= 0 && p[1] < mSquareColumns) {
            out[n][0] = p[0];
            out[n][1] = p[1];
            ++n;
        }
    return n;
}

// The start cell is marked without being tested, so the caller decides whether it may hold others.
// `reached` must be as long as the grid and may carry marks from earlier fills, which are not
// entered again. `cells` receives the cells, not their bubbles.
void CheckFallBall::Fill(int r0, int c0, std::vector<char>& reached, std::vector<engine::Object*>* cells) {
    // Depth first, with an explicit stack (a full field is hundreds of cells deep).
    int k0 = r0 * mSquareColumns + c0;
    stack_.clear();
    stack_.push_back(k0);
    reached[static_cast<size_t>(k0)] = 1;
    if (cells) cells->push_back(mSquare[static_cast<size_t>(k0)].cell.get());
    while (!stack_.empty()) {
        size_t at = static_cast<size_t>(stack_.back());
        stack_.pop_back();
        const std::array<int, 6>& nb = neighbours_[at];
        // Pushed backwards so that the first neighbour is the next one popped. Marking at the push
        // keeps a cell from entering the stack twice.
        for (int i = neighbourCount_[at] - 1; i >= 0; --i) {
            size_t k = static_cast<size_t>(nb[static_cast<size_t>(i)]);
            if (reached[k] || !BallAt(k, true)) continue;
            reached[k] = 1;
            if (cells) cells->push_back(mSquare[k].cell.get());
            stack_.push_back(static_cast<int>(k));
        }
    }
}

const std::vector<engine::Object*>& CheckFallBall::CheckIndependentList() {
    // Three counters stand in for a comparison of the whole field; if none has moved, the last
    // list still holds.
    const std::array<uint64_t, 3> stamp{Grid::BusyChanges(), ball::destroyedMarks, engine::EndedCount()};
    if (checkedStamp_ == stamp) return NotConnectionGameList;
    checkedStamp_ = stamp;
    NoDestroyList_.clear();
    NotConnectionGameList.clear();
    reached_.assign(mSquare.size(), 0);
    if (mSquareRows == 0) return NotConnectionGameList;
    // Each run of occupied top-row cells is seeded at its first cell.
    bool before = false;
    for (int c = 0; c < mSquareColumns; ++c) {
        bool here = BallAt(static_cast<size_t>(c), false) != nullptr;
        if (here && !before && !reached_[static_cast<size_t>(c)]) Fill(0, c, reached_, &NoDestroyList_);
        before = here;
    }
    for (size_t k = 0; k < mSquare.size(); ++k) {
        if (reached_[k]) continue;
        // A bubble marked destroyed that still sits in an unreached cell is listed as well,
        // because `live` is false here.
        if (engine::Object* b = BallAt(k, false)) NotConnectionGameList.push_back(b);
    }
    return NotConnectionGameList;
}

engine::Object* CheckFallBall::GetCenterBall() {
    // The reference turns empty when the bubble ends, and the next call then searches again.
    if (mCenterBall) return mCenterBall.get();
    engine::Object* meshes = engine::Find(scene_names::kMeshes);
    engine::Object* holder = meshes ? meshes->Find(scene_names::kBalls) : nullptr;
    if (!holder) return nullptr;
    for (engine::Transform* t : holder->transform()->children())
        if (t->gameObject()->CompareTag(BallString::BallTagString_centerball) && !t->gameObject()->destroying()) {
            mCenterBall = t->gameObject();
            break;
        }
    return mCenterBall.get();
}

engine::Object* CheckFallBall::GetStartFallMesh() {
    if (!StartFallMesh) StartFallMesh = engine::Find(scene_names::kStartFallMesh);
    return StartFallMesh.get();
}

bool CheckFallBall::RoundeMode_CheckFallBalls(std::vector<engine::Object*>& out) {
    out.clear();
    engine::Object* centre = GetCenterBall();
    ball* cb = centre ? centre->GetComponent<ball>() : nullptr;
    engine::Object* cell = cb ? cb->mesh.get() : nullptr;
    auto it = cell ? Dic_SquarePos.find(cell->id()) : Dic_SquarePos.end();
    if (it == Dic_SquarePos.end()) {
        engine::Log::Warning("没找到对应的Square");
        return false;
    }
    // A local array and no cell list, so NoDestroyList keeps what the last top-row check reached.
    std::vector<char> reached(mSquare.size(), 0);
    Fill(it->second.mrow, it->second.mcolumns, reached, nullptr);
    engine::Object* meshes = engine::Find(scene_names::kMeshes);
    engine::Object* holder = meshes ? meshes->Find(scene_names::kBalls) : nullptr;
    if (!holder) return true;
    // Goes through the bubbles rather than the cells, so one with no cell, or with a cell that was
    // never recorded, is also found loose.
    for (engine::Transform* t : holder->transform()->children()) {
        engine::Object* b = t->gameObject();
        ball* bc = b->GetComponent<ball>();
        if (!bc || bc->Destroyed()) continue;
        bool held = false;
        if (engine::Object* m = bc->mesh.get()) {
            auto p = Dic_SquarePos.find(m->id());
            if (p != Dic_SquarePos.end()) {
                size_t k = static_cast<size_t>(p->second.mrow * mSquareColumns + p->second.mcolumns);
                // The cell must name this very bubble: if two bubbles point to one cell, only its
                // occupant can be held.
                held = reached[k] && BallAt(p->second.mrow, p->second.mcolumns, false) == b;
            }
        }
        if (!held) out.push_back(b);
    }
    return true;
}

std::vector<engine::Object*> CheckFallBall::GetLineBall(int lineNumber) {
    std::vector<engine::Object*> out;
    if (lineNumber < 0 || lineNumber >= mSquareRows) return out;
    for (int c = 0; c < mSquareColumns; ++c)
        if (engine::Object* b = BallAt(lineNumber, c, false)) out.push_back(b);
    return out;
}

std::vector<Grid*> CheckFallBall::GetLineGrid(int lineNumber) {
    std::vector<Grid*> out;
    if (lineNumber < 0 || lineNumber >= mSquareRows) return out;
    // Entries match columns, with null where a slot has no Grid; GetLineBall instead leaves empty
    // cells out.
    for (int c = 0; c < mSquareColumns; ++c) out.push_back(mSquare[static_cast<size_t>(lineNumber * mSquareColumns + c)].grid.get());
    return out;
}

engine::Object* CheckFallBall::CheckLowestLineStatue() {
    auto standing = [&](int r, int c) -> engine::Object* {
        engine::Object* b = BallAt(r, c, false);
        ball* bc = b ? b->GetComponent<ball>() : nullptr;
        return bc && !bc->GetHadFallStatue() ? b : nullptr;
    };
    auto rowHas = [&](int r) {
        for (int c = 0; c < mSquareColumns; ++c)
            if (standing(r, c)) return true;
        return false;
    };
    if (mSquareRows == 0 || !rowHas(0)) return nullptr;
    int lowest = mSquareRows - 1;
    // Rows count only while they follow on from the top without a break: with rows 0 to 4 and 6
    // standing, the lowest is 4. If no row is empty, the last row stays chosen.
    for (int r = 1; r < mSquareRows; ++r)
        if (!rowHas(r)) {
            lowest = r - 1;
            break;
        }
    for (int c = 0; c < mSquareColumns; ++c)
        if (engine::Object* b = standing(lowest, c)) return b;
    return nullptr;
}
