// The cell registry of the developer's grid-layout tester (TestSquare): each item's row and
// column, the items by row and column, and a neighbour query on them.
#pragma once

#include <map>
#include <vector>

#include "engine/handle.h"
#include "shared/ProcessState.h"

namespace engine {
class Object;
}

class SquareDataManager {
public:
    struct SquareDate {
        int x = 0;  // the row
        int y = 0;  // the column
    };

    /// Made on first use.
    static SquareDataManager& Instance();
    /// Replaces the instance with a new, empty one.
    static void Init();

    std::map<engine::Id, SquareDate> Dic_SquareDate;
    int mRows = 0;
    int mLines = 0;
    /// The items, rows by lines.
    std::vector<std::vector<engine::Ref<engine::Object>>> Square;
    SquareDate date;

    /// Registers `obj` at (x, y) unless it is registered already.
    void AddSquareData(engine::Object* obj, int x, int y);
    /// The record of `obj`, none when it is not registered.
    const SquareDate* GetSquareDate(const engine::Object* obj) const;
    /// The item at row x, column y; none outside the grid (and then nothing is logged).
    engine::Object* GetSquareByPos(int x, int y) const;
    /// Appends the item at (x, y) to `list` when there is one and it is not listed yet.
    void UpdateListData(std::vector<engine::Object*>& list, int x, int y) const;
    /// `obj` and the items above it by the tester's table; empty for an unregistered `obj`.
    std::vector<engine::Object*> GetSquareAlone(const engine::Object* obj) const;
    /// The same, with the names logged; with circleNumber 2 each listed item is asked in turn.
    std::vector<engine::Object*> GetSquareAlone(const engine::Object* obj, int circleNumber) const;

    /// Back to the start-up state (see ProcessState).
    static void Reset() { Init(); }
    static inline const bool kRegistered = ProcessState::Register("SquareDataManager", &SquareDataManager::Reset);
};
