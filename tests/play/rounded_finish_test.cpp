// The Rounded finish: once only the centre bubble hangs in the field, play stops, the centre
// bubble flies out, counts as the level's target and the level is won; before that nothing ends.
#include <gtest/gtest.h>

#include "field/AddElement.h"
#include "field/GameLayers.h"
#include "support/level_scene.h"

using testsupport::LevelScene;

namespace {
std::string RoundedField(const std::string& centreRow) {
    return testsupport::Rows({"0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0",
                              "0 0 0 0 0 0 0 0 0 0 0", centreRow});
}
}  // namespace

TEST(RoundedFinish, TheLastBubblesPoppedFlyTheCentreBubbleOutAndWinOnce) {
    LevelScene run(1, 10, RoundedField("0 0 0 0 2 7 2 0 0 0 0"));
    ASSERT_TRUE(run.UntilPlaying());
    run.Step(30);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    mainscript* ms = mainscript::Instance.get();
    for (engine::Object* o : engine::FindGameObjectsWithTag("green"))
        if (o->layer() == GameLayers::Ball) ms->MDestroy(o);  // the pop of the last two bubbles
    ASSERT_TRUE(run.RunUntil([] { return GamePlay::GameStatus() == GameState::Win; }, 200));
    EXPECT_TRUE(ms->GetRoundModeWinBanClick());
    EXPECT_EQ(ms->TargetCounter1(), 1);
    run.Step(120);  // the flight ends with the centre bubble popped, and no second flight follows
    EXPECT_EQ(ms->TargetCounter1(), 1);
    EXPECT_EQ(engine::FindWithTag("centerball"), nullptr);
}

TEST(RoundedFinish, BubblesStillHangingKeepThePlayGoing) {
    LevelScene run(1, 10, RoundedField("0 0 0 0 2 7 3 0 0 0 0"));
    ASSERT_TRUE(run.UntilPlaying());
    run.Step(120);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    EXPECT_FALSE(mainscript::Instance->GetRoundModeWinBanClick());
    EXPECT_EQ(mainscript::Instance->TargetCounter1(), 0);
    // A check asked for while the field is not clear passes through WaitForTarget2 and back.
    mainscript::Instance->CheckFreeChicken();
    run.Step(2);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
}

TEST(RoundedFinish, ACheckThatFindsTheFieldNotClearLetsThePlayerAimOn) {
    // One bubble left beside the centre one, seated but not yet handed over (still on the
    // launcher's layer): the test after the frame starts a check, which finds it hanging.
    LevelScene run(1, 10, RoundedField("0 0 0 0 2 7 0 0 0 0 0"));
    ASSERT_TRUE(run.UntilPlaying());
    engine::Object* last = engine::FindGameObjectsWithTag("green").front();
    last->SetLayer(GameLayers::Launcher);
    run.Step(10);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    EXPECT_FALSE(mainscript::Instance->GetRoundModeWinBanClick());
    EXPECT_EQ(mainscript::Instance->TargetCounter1(), 0);
}

TEST(RoundedFinish, ALostLevelIsNotWonAfterAll) {
    LevelScene run(1, 10, RoundedField("0 0 0 0 2 7 2 0 0 0 0"));
    ASSERT_TRUE(run.UntilPlaying());
    GamePlay::GameStatus(GameState::GameOver);
    mainscript* ms = mainscript::Instance.get();
    for (engine::Object* o : engine::FindGameObjectsWithTag("green"))
        if (o->layer() == GameLayers::Ball) ms->MDestroy(o);
    run.Step(200);
    EXPECT_NE(GamePlay::GameStatus(), GameState::Win);
    EXPECT_EQ(ms->TargetCounter1(), 0);
    EXPECT_TRUE(engine::FindWithTag("centerball"));
}

TEST(RoundedFinish, ALightningStrikeBelowItFreesTheCentreBubbleWithoutDroppingIt) {
    // The strike drops every bubble of its row and the rows below, the centre bubble's row too:
    // the centre bubble stays, is free, and wins the level (dropped, it left the level unwinnable,
    // play held up for good once the field was empty).
    LevelScene run(1, 10, testsupport::Rows({"0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0",
                                             "0 0 0 0 0 14 0 0 0 0 0", "0 0 0 0 2 7 3 0 0 0 0"}));
    ASSERT_TRUE(run.UntilPlaying());
    run.Step(30);
    AddElement::Instance().AddWilldestroyEffectList(engine::FindGameObjectsWithTag("lightning").front());
    mainscript* ms = mainscript::Instance.get();
    ms->StartCoroutine(ms->Overrid_destroyAloneBall(false, 0));
    ASSERT_TRUE(run.RunUntil([] { return GamePlay::GameStatus() == GameState::Win; }, 300));
    EXPECT_EQ(ms->TargetCounter1(), 1);
}
