// The level player: the aim it chooses on small fields whose best shot is known, and whole plays
// of a level that can be won and of one that cannot.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "LevelPlayer.h"
#include "field/ColorBallScript.h"
#include "support/level_scene.h"

namespace {

using Cell = std::pair<int, int>;

struct AimCase {
    const char* name;
    std::vector<std::string> rows;
    BallColor launcher, next;
    std::set<Cell> best;  // the cells where the best shot lands
    bool swap = false;
};

// Blue row on top; the rows below as given. Odd rows sit half a cell to the right.
const AimCase kAims[] = {
    {"the only pair of its colour",
     {"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 3 3"},
     BallColor::red, BallColor::red, {{2, 9}, {2, 10}}},
    // A red pair at the left pops alone; the red pair in the middle holds five greens.
    {"a drop beats a bare pop",
     {"1 1 1 1 1 1 1 1 1 1 1", "3 3 0 0 0 3 3 0 0 0 0", "0 0 0 0 0 2 2 2 0 0 0", "0 0 0 0 0 2 2 0 0 0 0"},
     BallColor::red, BallColor::red, {{1, 4}, {1, 7}}},
    // Yellow matches nothing; the next bubble, red, pops the pair.
    {"swaps for the next bubble",
     {"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 3 3"},
     BallColor::yellow, BallColor::red, {{2, 9}, {2, 10}}, true},
    // Freeing top cells is the Vertical mode's goal: the green pair in the top row, reached
    // through the gap under it, beats the larger green group lower down, which frees none.
    {"top cells first",
     {"1 1 1 1 2 2 1 1 1 1 1", "1 1 1 1 0 1 1 1 1 1 1", "0 0 0 0 0 0 0 0 2 2 2", "0 0 0 0 0 0 0 0 0 2 2"},
     BallColor::green, BallColor::green, {{1, 4}}},
};

TEST(LevelPlayerAim, ChoosesTheKnownBestShot) {
    for (const AimCase& c : kAims) {
        SCOPED_TRACE(c.name);
        testsupport::LevelScene run(0, 20, testsupport::Rows(c.rows));
        ASSERT_TRUE(run.UntilPlaying());
        ASSERT_TRUE(run.LoadCatapult(c.launcher));
        mainscript* ms = mainscript::Instance.get();
        ASSERT_TRUE(ms->GetBoxSecond_Grid() && ms->GetBoxSecond_Grid()->Busy());
        ms->GetBoxSecond_Grid()->Busy()->GetComponent<ColorBallScript>()->SetColor(c.next);
        ASSERT_TRUE(run.RunUntil(&LevelPlayer::Ready, 300));
        LevelPlayer::Choice choice = LevelPlayer().Choose();
        ASSERT_TRUE(choice.found);
        EXPECT_EQ(choice.swap, c.swap);
        EXPECT_TRUE(c.best.count({choice.row, choice.col})) << "chose row " << choice.row << " col " << choice.col;
        EXPECT_GE(choice.pops, 3);
    }
}

TEST(LevelPlayerPlay, WinsALevelItCanWin) {
    // One colour only: every bubble the launcher gets is red.
    testsupport::LevelScene run(0, 12, testsupport::Rows({"3 3 3 3 3 3 3 3 3 3 3", "3 3 3 3 3 3 3 3 3 3 3"}));
    LevelPlayer::Result r = LevelPlayer().Play();
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.won);
    EXPECT_GE(r.shots, 1);
    EXPECT_EQ(r.moves, 12);
    EXPECT_EQ(r.movesLeft, 12 - r.shots);
    EXPECT_GE(r.stars, 1);
    EXPECT_GT(r.score, 0);
}

TEST(LevelPlayerPlay, ALevelThatCannotBeWonIsLostNotAnError) {
    // Two moves against a wall of stones with no colour to match.
    std::vector<std::string> rows(6, "8 8 8 8 8 8 8 8 8 8 8");
    rows.push_back("1 2 3 1 2 3 1 2 3 1 2");
    testsupport::LevelScene run(0, 2, testsupport::Rows(rows));
    LevelPlayer::Result r = LevelPlayer().Play();
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.shots, 2);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::GameOver);
}

}  // namespace
