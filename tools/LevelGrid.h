// Shared by the level generator and the level checker: the hexagonal neighbours of a map cell and
// where a cell of a Rounded level lies from its centre bubble. Odd rows are shifted right by half
// a cell, as on the field.
#pragma once

#include <utility>
#include <vector>

#include "field/HexGrid.h"

namespace levels {

constexpr int kCols = HexGrid::kColumns;
constexpr int kMapRows = 70;
/// The centre bubble of a Rounded level: map row 4, column 5 (grid row 10, the turning centre).
constexpr int kCentreRow = 4, kCentreCol = 5;
/// Rounded bubbles must stay within this distance of the centre to clear the top border.
constexpr float kRoundedRadius = 2.05f;

/// The up to six neighbours of (r, c) inside an 11-column map of `rows` rows.
inline std::vector<std::pair<int, int>> Neighbours(int r, int c, int rows) { return HexGrid::Neighbours(r, c, rows); }

/// Distance in world units between map cells, with the field's steps.
inline float CellDistance(int r1, int c1, int r2, int c2) { return HexGrid::CellDistance(r1, c1, r2, c2); }

/// Cells reachable from `seeds` through non-empty neighbours.
inline std::vector<bool> Connected(const std::vector<int>& map, int rows, const std::vector<std::pair<int, int>>& seeds) {
    std::vector<bool> seen(map.size(), false);
    std::vector<std::pair<int, int>> todo;
    for (auto s : seeds)
        if (map[s.first * kCols + s.second] != 0 && !seen[s.first * kCols + s.second]) {
            seen[s.first * kCols + s.second] = true;
            todo.push_back(s);
        }
    while (!todo.empty()) {
        auto [r, c] = todo.back();
        todo.pop_back();
        for (auto [rr, cc] : Neighbours(r, c, rows)) {
            int i = rr * kCols + cc;
            if (map[i] != 0 && !seen[i]) {
                seen[i] = true;
                todo.push_back({rr, cc});
            }
        }
    }
    return seen;
}

}  // namespace levels
