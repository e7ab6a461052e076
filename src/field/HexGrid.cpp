/*
 * Turns row and column numbers into cell centres, distances and neighbour lists, with the odd-row
 * shift applied in each of them.
 */
#include "field/HexGrid.h"

#include <array>
#include <cmath>

namespace HexGrid {

float RowShift(int row, float shift) { return (row % 2 == 1) ? shift : 0.0f; }

std::pair<float, float> CellOffset(int row, int col, float shift) {
    return {kColumnStep * static_cast<float>(col) + RowShift(row, shift), -kRowStep * static_cast<float>(row)};
}

float CellDistance(int r1, int c1, int r2, int c2) {
    float dx = CellOffset(r1, c1).first - CellOffset(r2, c2).first;
    float dy = kRowStep * static_cast<float>(r1 - r2);
    return std::sqrt(dx * dx + dy * dy);
}

std::vector<std::pair<int, int>> Neighbours(int row, int col, int rows) {
    // From column 5 an even row touches columns 4 and 5 above and below, an odd row 5 and 6. The
    // corner (0, 0) keeps only (0, 1) and (1, 0).
    int shift = (row % 2 == 1) ? 1 : 0;  // odd rows sit half a cell right
    const std::array<std::pair<int, int>, 6> all{{{row, col - 1},
                                                  {row, col + 1},
                                                  {row - 1, col - 1 + shift},
                                                  {row - 1, col + shift},
                                                  {row + 1, col - 1 + shift},
                                                  {row + 1, col + shift}}};
    std::vector<std::pair<int, int>> out;
    for (auto [r, c] : all)
        if (r >= 0 && r < rows && c >= 0 && c < kColumns) out.push_back({r, c});
    return out;
}

}  // namespace HexGrid
