// The one reset of the process-wide holders: everything comes back after a level was played, and
// a level start resets only what lives for one level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field/CheckMeshMove.h"
#include "field/CleanBallData.h"
#include "field/GameBallPositionData.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/creatorBall.h"
#include "play/BoostMaskContral.h"
#include "play/GamePlay.h"
#include "play/ProgressBarScript.h"
#include "play/mainscript.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"
#include "shared/ProcessState.h"
#include "support/level_scene.h"

namespace {

using testsupport::LevelScene;

// Holders that nothing in play puts back by itself; the reset must.
void Dirty() {
    Grid::waitForAnim = true;
    BoostMaskContral::mBoostType = BoostType::FireBallBoost;
    CheckMeshMove::mMeshIsMoving = true;
    mFunctionManager::Ball_chi_OddNumber = true;
    MGameSwitch::IsLimitLineAngle = false;
    MGameSwitch::GameLogicActive = false;
    mainscript::doubleScore = 2;
    CleanBallData::UIBallNumber(9);
    GameTypeCollect::Instance().UpdateCollectType(GameTypeCollect::GameCollectType::redball, 4, true);
}

TEST(ProcessState, ResetAllBringsEveryHolderBackAfterALevel) {
    {
        LevelScene run(0, 20, "1 1 1 2 2 2 3 3 3 1 1\n");
        ASSERT_TRUE(run.UntilPlaying());
        run.Shoot(0, 3);
        run.UntilTurnEnds();
        EXPECT_NE(LevelData::LimitAmount(), 40);
        Dirty();
    }
    ProcessState::ResetAll();
    EXPECT_FALSE(Grid::waitForAnim);
    EXPECT_EQ(BoostMaskContral::mBoostType, BoostType::None);
    EXPECT_FALSE(CheckMeshMove::mMeshIsMoving);
    EXPECT_FALSE(ProgressBarScript::Instance);
    EXPECT_FALSE(mFunctionManager::Ball_chi_OddNumber);
    EXPECT_TRUE(MGameSwitch::IsLimitLineAngle);
    EXPECT_TRUE(MGameSwitch::GameLogicActive);
    EXPECT_EQ(mainscript::doubleScore, 1);
    EXPECT_EQ(mainscript::score, 0);
    EXPECT_FALSE(mainscript::Instance);
    EXPECT_FALSE(GamePlay::Instance);
    EXPECT_EQ(creatorBall::Instance, nullptr);
    EXPECT_EQ(LevelData::LimitAmount(), 40);
    EXPECT_EQ(CleanBallData::UIBallNumber(), 0);
    EXPECT_EQ(GameTypeCollect::Instance().RunningCount(GameTypeCollect::GameCollectType::redball), 0);
    EXPECT_EQ(GameBallPositionData::Instance().GetmNextBall(), nullptr);
}

TEST(ProcessState, LevelStartResetsOnlyWhatLivesForOneLevel) {
    ProcessState::ResetAll();
    Dirty();
    creatorBall::LevelStartError = "Levels/5: line 2";
    ProcessState::StartLevel();
    // Reset by every level start.
    EXPECT_FALSE(Grid::waitForAnim);
    EXPECT_FALSE(CheckMeshMove::mMeshIsMoving);  // a level left mid-scroll does not block the next
    EXPECT_TRUE(MGameSwitch::GameLogicActive);
    EXPECT_EQ(CleanBallData::UIBallNumber(), 0);
    EXPECT_TRUE(creatorBall::LevelStartError.empty());
    EXPECT_EQ(BoostMaskContral::mBoostType, BoostType::None);  // no boost waits in a new level
    // Kept for the whole run.
    EXPECT_FALSE(MGameSwitch::IsLimitLineAngle);
    EXPECT_TRUE(mFunctionManager::Ball_chi_OddNumber);
    ProcessState::ResetAll();
}

TEST(ProcessState, TheFieldBuilderRunsTheLevelResets) {
    ProcessState::ResetAll();
    LevelScene scene(1);
    Grid::waitForAnim = true;
    MGameSwitch::GameLogicActive = false;
    MGameSwitch::IsLimitLineAngle = false;
    scene.Step(2);
    EXPECT_FALSE(Grid::waitForAnim);
    EXPECT_TRUE(MGameSwitch::GameLogicActive);
    EXPECT_FALSE(MGameSwitch::IsLimitLineAngle);
}

// A holder registered twice (say from its header and again from its .cpp) would be reset twice
// and, with a level reset, run twice at every level start.
TEST(ProcessState, EachHolderRegistersOnce) {
    std::vector<std::string> names = ProcessState::Holders();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_FALSE(names.empty());
}

}  // namespace
