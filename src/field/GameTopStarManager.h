// The top stars of the Vertical mode. Every empty cell of the top row shows a star; when a target
// bubble (one that sat in a top cell) pops or falls its cell gets a star back; a star that a bubble
// has covered is taken away at the check after each drop step, and the level's target count drops.
// Each new star carries the target flight that raises the count (SmoothMove), so the count is the
// number of top cells the player has freed.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "shared/ProcessState.h"

class Grid;

class GameTopStarManager {
public:
    static GameTopStarManager& Instance() {
        static GameTopStarManager instance;
        return instance;
    }

    /// Gives the cell its star (Vertical mode only; a cell never shows two).
    void UpdateToStarStatue(engine::Object* mesh, bool IsCreat);
    /// Records whether a top cell has a star; an unknown cell is entered first with false.
    void SetDicTopIsHaveStart(Grid* grid, bool statue);
    bool GetDicTopIsHaveStart(Grid* grid) const;
    /// Takes away covered stars (lowering the target count) and puts back lost ones.
    void CheckTopStarStatue();

private:
    // Keyed by the cell's id; entries of an earlier level stay and are skipped once their cell is
    // gone. The vectors keep the order in which cells were first recorded.
    struct StarEntry {
        engine::Ref<engine::Object> cell;
        engine::Ref<engine::Object> star;
    };
    struct TopEntry {
        engine::Ref<Grid> grid;
        bool hasStar = false;
    };
    std::vector<engine::Id> starOrder_;
    std::unordered_map<engine::Id, StarEntry> Dic_TopStar;
    std::vector<engine::Id> topOrder_;
    std::unordered_map<engine::Id, TopEntry> Dic_TopIsHaveStart;

    engine::Object* CreateStar(Grid* grid);

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("GameTopStarManager", &GameTopStarManager::Reset);
};
