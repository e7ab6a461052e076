// The grid's geometry: which cells touch, and the distances the match and the level checks rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "field/HexGrid.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

TEST(HexGrid, NeighboursFollowTheShiftOfOddRows) {
    struct Case {
        int row, col;
        Cells expected;
    };
    const Case cases[] = {
        {2, 5, {{2, 4}, {2, 6}, {1, 4}, {1, 5}, {3, 4}, {3, 5}}},  // even row: above and below lean left
        {3, 5, {{3, 4}, {3, 6}, {2, 5}, {2, 6}, {4, 5}, {4, 6}}},  // odd row: they lean right
        {0, 0, {{0, 1}, {1, 0}}},                                  // top left corner
        {1, 10, {{1, 9}, {0, 10}, {2, 10}}},                       // odd row at the right edge
        {9, 3, {{9, 2}, {9, 4}, {8, 3}, {8, 4}}},                  // the last (odd) row of a 10-row grid
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexGrid::Neighbours(c.row, c.col, 10), c.expected) << c.row << "," << c.col;
}

// The match joins bubbles within 1.0 of each other and the ring around a settled bubble reaches
// 0.9: every neighbour must lie inside both, and every other cell outside.
TEST(HexGrid, NeighboursAreExactlyTheCellsWithinOneUnit) {
    const int rows = 8;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < HexGrid::kColumns; ++c) {
            Cells near = HexGrid::Neighbours(r, c, rows);
            for (int r2 = 0; r2 < rows; ++r2)
                for (int c2 = 0; c2 < HexGrid::kColumns; ++c2) {
                    if (r2 == r && c2 == c) continue;
                    float d = HexGrid::CellDistance(r, c, r2, c2);
                    bool touching = std::find(near.begin(), near.end(), std::pair{r2, c2}) != near.end();
                    if (touching) EXPECT_LE(d, 0.9f) << r << "," << c << " - " << r2 << "," << c2;
                    else EXPECT_GT(d, 1.1f) << r << "," << c << " - " << r2 << "," << c2;
                }
        }
}

TEST(HexGrid, CellOffsetsStepRightAndDown) {
    EXPECT_EQ(HexGrid::CellOffset(0, 0), (std::pair{0.0f, 0.0f}));
    auto [x, y] = HexGrid::CellOffset(3, 2);
    EXPECT_FLOAT_EQ(x, 2 * 0.67f + 0.33f);
    EXPECT_FLOAT_EQ(y, -3 * 0.58f);
    EXPECT_FLOAT_EQ(HexGrid::RowShift(4), 0);
    EXPECT_FLOAT_EQ(HexGrid::RowShift(5, 0.2f), 0.2f);  // the builder's own shift
}

}  // namespace
