/*
 * Keeps stars on the top cells of a Vertical level, removing one when a bubble covers its cell and
 * putting it back once the cell is empty. Dic_TopStar, keyed by the cell object's id, holds the
 * stars in place; Dic_TopIsHaveStart, keyed by the Grid's own id, remembers a cell while its star
 * is gone. UpdateToStarStatue enters a cell in both, and CheckTopStarStatue then works from them.
 */
#include "field/GameTopStarManager.h"

#include <algorithm>

#include "field/GameBallPositionData.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/creatorBall.h"
#include "play/mainscript.h"
#include "progress/mFunctionManager.h"

// Each star made, restored ones included, raises the creator's target count by one if there is a
// creator.
engine::Object* GameTopStarManager::CreateStar(Grid* grid) {
    engine::Object* star = grid->CreatTopStar();
    if (creatorBall* c = creatorBall::Instance) c->GetCreatTargetStart(c->GetCreatTargetStart() + 1);
    return star;
}

void GameTopStarManager::UpdateToStarStatue(engine::Object* mesh, bool IsCreat) {
    if (LevelData::Mode() != ModeGame::Vertical) return;
    Grid* grid = GameBallPositionData::Instance().GetMeshGrid(mesh);
    if (!grid || !IsCreat) return;
    const engine::Id id = mesh->id();
    // A cell already entered and still alive is left alone, so a repeated call neither adds a
    // second star nor counts it twice.
    if (auto it = Dic_TopStar.find(id); it != Dic_TopStar.end() && it->second.cell) return;
    grid->IsTopBox = true;
    if (!Dic_TopStar.count(id)) starOrder_.push_back(id);
    Dic_TopStar[id] = {engine::Ref<engine::Object>(mesh), engine::Ref<engine::Object>(CreateStar(grid))};
    SetDicTopIsHaveStart(grid, true);
}

void GameTopStarManager::SetDicTopIsHaveStart(Grid* grid, bool statue) {
    if (!grid) return;
    const engine::Id id = grid->id();
    auto it = Dic_TopIsHaveStart.find(id);
    // The id joins topOrder_ only on first sight; later calls just change the flag.
    if (it == Dic_TopIsHaveStart.end()) {
        topOrder_.push_back(id);
        it = Dic_TopIsHaveStart.emplace(id, TopEntry{engine::Ref<Grid>(grid), false}).first;
    }
    it->second.hasStar = statue;
}

bool GameTopStarManager::GetDicTopIsHaveStart(Grid* grid) const {
    if (!grid) return false;
    auto it = Dic_TopIsHaveStart.find(grid->id());
    return it != Dic_TopIsHaveStart.end() && it->second.hasStar;
}

void GameTopStarManager::CheckTopStarStatue() {
    if (LevelData::Mode() != ModeGame::Vertical) return;
    // Covered stars go, and with each the target it counted.
    std::vector<engine::Id> covered;
    // The ids are gathered first because erasing from starOrder_ inside this loop would invalidate
    // it.
    for (engine::Id id : starOrder_) {
        auto it = Dic_TopStar.find(id);
        if (it == Dic_TopStar.end()) continue;
        engine::Object* cell = it->second.cell.get();
        Grid* grid = cell ? cell->GetComponent<Grid>() : nullptr;
        if (grid && grid->Busy()) covered.push_back(id);
    }
    for (engine::Id id : covered) {
        // A copy, since the cell handle is still needed after the entry is erased.
        StarEntry entry = Dic_TopStar[id];
        if (engine::Object* star = entry.star.get()) mFunctionManager::DestroyGameObjcet(star, 0);
        Dic_TopStar.erase(id);
        std::erase(starOrder_, id);
        // Clearing the flag is what lets the loop below restore the star on a later call, when the
        // cell is no longer busy.
        if (engine::Object* cell = entry.cell.get()) SetDicTopIsHaveStart(cell->GetComponent<Grid>(), false);
        if (mainscript* m = mainscript::Instance.get()) m->TargetCounter1(m->TargetCounter1() - 1);
    }
    // Lost stars come back on top cells that are empty again.
    for (engine::Id id : topOrder_) {
        TopEntry& entry = Dic_TopIsHaveStart[id];
        Grid* grid = entry.grid.get();
        if (!grid || grid->Busy() || entry.hasStar) continue;
        engine::Object* star = CreateStar(grid);
        entry.hasStar = true;
        const engine::Id cellId = grid->gameObject()->id();
        if (!Dic_TopStar.count(cellId)) {
            starOrder_.push_back(cellId);
            Dic_TopStar[cellId] = {engine::Ref<engine::Object>(grid->gameObject()), engine::Ref<engine::Object>(star)};
        }
    }
}

// The instance is overwritten in place, so references to it stay valid.
void GameTopStarManager::Reset() {
    Instance() = GameTopStarManager();
}
