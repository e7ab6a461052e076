// The top stars of the Vertical mode: a star on every empty top cell, taken away (with its target)
// once a bubble covers it, back when the cell is empty again; nothing in the other modes.
#include <gtest/gtest.h>

#include "field/GameTopStarManager.h"
#include "field/creatorBall.h"
#include "support/level_scene.h"

using testsupport::LevelScene;

namespace {
int Stars() {
    int n = 0;
    for (engine::Object* o : engine::AllObjects())
        if (o->name() == "TargetStar(Clone)" && !o->destroying()) ++n;
    return n;
}
Grid* TopCell(int col) { return creatorBall::Instance->GetSquare(0, col)->GetComponent<Grid>(); }

const std::string kGappedTop = testsupport::Rows({"0 0 1 1 1 1 1 1 1 0 0", "2 2 2 2 2 2 2 2 2 2 2"});
}  // namespace

TEST(TopStars, EveryEmptyTopCellStartsWithAStarThatCountsATarget) {
    LevelScene run(0, 20, kGappedTop);
    ASSERT_TRUE(run.UntilPlaying());
    EXPECT_EQ(Stars(), 4);
    EXPECT_EQ(mainscript::Instance->TargetCounter1(), 4);
    EXPECT_TRUE(TopCell(0)->IsTopBox);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);  // four targets do not win
}

TEST(TopStars, ACoveredStarGoesAtTheCheckAndComesBackWhenTheCellEmpties) {
    LevelScene run(0, 20, kGappedTop);
    ASSERT_TRUE(run.UntilPlaying());
    run.Step(200);  // the flights have landed
    Grid* cell = TopCell(0);
    engine::Object* b = creatorBall::Instance->createBall(cell->transform()->position(), BallColor::red, false, 0);
    cell->Busy(b);
    EXPECT_TRUE(b->GetComponent<ball>()->isTarget);  // a bubble in a top cell is a target
    EXPECT_EQ(Stars(), 4);  // the star stays until the check
    GameTopStarManager::Instance().CheckTopStarStatue();
    run.Step();
    EXPECT_EQ(Stars(), 3);
    EXPECT_EQ(mainscript::Instance->TargetCounter1(), 3);
    GameTopStarManager::Instance().CheckTopStarStatue();  // a second check changes nothing
    EXPECT_EQ(mainscript::Instance->TargetCounter1(), 3);

    engine::Destroy(b);
    run.Step();
    GameTopStarManager::Instance().CheckTopStarStatue();
    run.Step();
    EXPECT_EQ(Stars(), 4);
    EXPECT_EQ(mainscript::Instance->TargetCounter1(), 4);
    // Asking for a star on a starred cell makes no second one.
    GameTopStarManager::Instance().UpdateToStarStatue(cell->gameObject(), true);
    run.Step();
    EXPECT_EQ(Stars(), 4);
}

TEST(TopStars, SixFreedTopCellsWinAVerticalLevel) {
    LevelScene run(0, 20, testsupport::Rows({"0 0 0 1 1 1 1 1 0 0 0", "2 2 2 2 2 2 2 2 2 2 2"}));
    ASSERT_TRUE(run.RunUntil([] { return GamePlay::GameStatus() == GameState::Win; }, 600));
}

TEST(TopStars, OtherModesHaveNone) {
    LevelScene run(3, 20, kGappedTop);
    ASSERT_TRUE(run.UntilPlaying());
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(mainscript::Instance->TargetCounter1(), 0);
}

// The last move frees two more top cells: their stars come back at the check after the drop step, and
// the level is won, not lost for being out of moves while the check is still to run.
TEST(TopStars, ALastMoveThatFreesTheSixthStarWins) {
    LevelScene run(0, 20, kGappedTop);
    ASSERT_TRUE(run.UntilPlaying());
    run.Step(200);
    for (int col : {2, 3}) engine::Destroy(TopCell(col)->Busy());
    run.Step();
    LevelData::LimitAmount(0);
    mainscript::Instance->CheckTopStartStatue();
    ASSERT_TRUE(run.RunUntil([] { return GamePlay::GameStatus() != GameState::Playing; }, 120));
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Win);
    EXPECT_EQ(mainscript::Instance->TargetCounter1(), 6);
}
