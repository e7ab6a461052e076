// The geometry of the field's hexagonal grid: 11 columns, cell centres 0.67 apart along a row and
// 0.58 between rows, odd rows shifted right by half a cell (0.33). Row 0 is the top row; a row
// steps down. Plain numbers, no scene: the field builder, the level tools and the tests share it.
#pragma once

#include <utility>
#include <vector>

namespace HexGrid {

inline constexpr int kColumns = 11;
inline constexpr float kColumnStep = 0.67f;
inline constexpr float kRowStep = 0.58f;
inline constexpr float kOddRowShift = 0.33f;

/// The x shift of row `row`: `shift` on odd rows, 0 on even ones.
float RowShift(int row, float shift = kOddRowShift);
/// The centre of cell (row, col) from the centre of cell (0, 0): x right, y up (so negative below).
std::pair<float, float> CellOffset(int row, int col, float shift = kOddRowShift);
/// The distance in world units between the centres of two cells.
float CellDistance(int r1, int c1, int r2, int c2);
/// The up to six cells that touch (row, col), inside a grid of 11 columns and `rows` rows: the two
/// in its row, then the two above and the two below.
std::vector<std::pair<int, int>> Neighbours(int row, int col, int rows);

}  // namespace HexGrid
