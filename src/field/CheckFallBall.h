// The connectivity check of the field: which bubbles no longer hang from the top row (or, in the
// Rounded mode, from the centre bubble) and must fall. Keeps its own picture of the cell grid,
// filled by the field builder, with the row and column of each cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "shared/ProcessState.h"

class Grid;
class ball;

class CheckFallBall {
public:
    struct SquarePos {
        int mrow = 0;
        int mcolumns = 0;
    };

    static CheckFallBall& Instance();
    /// A fresh picture (every level, before its cells are made).
    static void Init();

    /// Sizes the grid once.
    void SetSquare(int row, int columns);
    void SetSquareData(int row, int columns, engine::Object* obj);

    /// The bubbles not linked to the top row (Vertical, Animals, CleanAllBall). The list is reused
    /// by the next call; while no cell changed its bubble, no bubble was marked popped and
    /// nothing ended, it is the last call's.
    const std::vector<engine::Object*>& CheckIndependentList();
    /// The bubbles not linked to the centre bubble; false when the centre bubble or its cell is unknown.
    bool RoundeMode_CheckFallBalls(std::vector<engine::Object*>& out);
    std::vector<engine::Object*> GetLineBall(int lineNumber);
    std::vector<Grid*> GetLineGrid(int lineNumber);
    /// A bubble of the lowest row of standing bubbles, or none.
    engine::Object* CheckLowestLineStatue();
    engine::Object* GetCenterBall();
    engine::Object* GetStartFallMesh();

    int rows() const { return mSquareRows; }
    int columns() const { return mSquareColumns; }
    engine::Object* Cell(int r, int c) const;
    /// The cells reached by the last check.
    const std::vector<engine::Object*>& NoDestroyList() const { return NoDestroyList_; }

private:
    struct Slot {
        engine::Ref<engine::Object> cell;
        engine::Ref<Grid> grid;
        // The bubble component of the cell's bubble, looked up once per bubble.
        mutable engine::Id ballId = 0;
        mutable engine::Ref<ball> record;
    };
    /// The bubble in cell (r, c), or none; `live` asks for one not marked destroyed.
    engine::Object* BallAt(int r, int c, bool live) const { return BallAt(static_cast<size_t>(r * mSquareColumns + c), live); }
    engine::Object* BallAt(size_t k, bool live) const;
    void Fill(int r, int c, std::vector<char>& reached, std::vector<engine::Object*>* cells);
    /// Neighbours of (r, c) in the order above, same row, below.
    int Neighbours(int r, int c, int out[6][2]) const;

    std::vector<Slot> mSquare;  // rows x columns, row 0 at the top
    int mSquareRows = 0;
    int mSquareColumns = 0;
    std::unordered_map<engine::Id, SquarePos> Dic_SquarePos;
    std::vector<engine::Object*> NoDestroyList_;
    std::vector<engine::Object*> NotConnectionGameList;
    std::vector<char> reached_;
    std::vector<int> stack_;
    std::optional<std::array<uint64_t, 3>> checkedStamp_;  // what the last top-row check saw
    // Each cell's neighbours as indices, in the order of Neighbours, made with the grid.
    std::vector<std::array<int, 6>> neighbours_;
    std::vector<int> neighbourCount_;
    engine::Ref<engine::Object> StartFallMesh;
    engine::Ref<engine::Object> mCenterBall;

public:
    static inline const bool kRegistered = ProcessState::Register("CheckFallBall", &CheckFallBall::Init);
};
