// The idle hint: the counting passes, the counting thread on a stepped clock (no sleeping), and the
// hint in a running level after the idle seconds of game time.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "field/LevelData.h"
#include "play/GamePlay.h"
#include "play/ThreadManager.h"
#include "support/level_scene.h"

namespace {

using testsupport::LevelScene;

// A level in play with `moves` left, counted from a fresh start.
void Fresh(float moves, GameState state = GameState::Playing) {
    testsupport::ResetProcessState();
    LevelData::LimitAmount(moves);
    GamePlay::sharedStatus = static_cast<int>(state);
}

// Passes until the hint flag goes up, at most `max`; the number of passes made (max + 1: none).
int PassesToHint(int max = 40) {
    for (int i = 1; i <= max; ++i) {
        ThreadManager::Pass();
        if (ThreadManager::IsShowChangeBallTip) return i;
    }
    return max + 1;
}

TEST(IdleHint, PassesCountOnlyWhilePlayMayGoOn) {
    struct Case {
        const char* what;
        float moves;
        GameState state;
        bool hint;
    };
    const Case cases[] = {
        {"two moves left", 2, GameState::Playing, true},
        {"one move left", 1, GameState::Playing, false},
        {"no move left", 0, GameState::Playing, false},
        {"the win sequence", 20, GameState::Win, false},
    };
    for (const Case& c : cases) {
        Fresh(c.moves, c.state);
        EXPECT_EQ(PassesToHint(), c.hint ? ThreadManager::kPassesPerHint : 41) << c.what;
    }
}

TEST(IdleHint, AnActionRestartsTheCountAndAPanelFreezesIt) {
    Fresh(20);
    for (int i = 0; i < 10; ++i) ThreadManager::Pass();
    ThreadManager::IsAgainCount = true;  // a shot 10 s after the last
    // The pass that takes the reset does not count: the hint is 11 passes after it.
    EXPECT_EQ(PassesToHint(), 1 + ThreadManager::kPassesPerHint);

    Fresh(20);
    for (int i = 0; i < 5; ++i) ThreadManager::Pass();
    ThreadManager::GetExistLeadPanelStatue(true);
    for (int i = 0; i < 30; ++i) ThreadManager::Pass();
    EXPECT_EQ(ThreadManager::HadCountTime, 5) << "no pass counts while the panel is open";
    ThreadManager::PlayStartAnimation = true;
    ThreadManager::GetExistLeadPanelStatue(false);
    ThreadManager::Pass();
    EXPECT_EQ(ThreadManager::HadCountTime, 5) << "nor while the first bubble is presented";
    ThreadManager::PlayStartAnimation = false;
    EXPECT_EQ(PassesToHint(), ThreadManager::kPassesPerHint - 5) << "the count resumes where it stood";
}

TEST(IdleHint, TheThreadRunsOnceAndHintsGoOnPastItsEnd) {
    Fresh(20);
    ThreadManager::UseClock(ThreadManager::ClockKind::Stepped);
    const int before = ThreadManager::PassesMade();
    ThreadManager::StartThread();
    ThreadManager::StartThread();
    ThreadManager::Step(ThreadManager::kPassesPerHint - 1);
    EXPECT_EQ(ThreadManager::PassesMade() - before, ThreadManager::kPassesPerHint - 1) << "one thread counts, not two";
    EXPECT_FALSE(ThreadManager::IsShowChangeBallTip);
    ThreadManager::Step();
    EXPECT_TRUE(ThreadManager::IsShowChangeBallTip);

    // Every hint shown the way the level controller does; after the eleventh in a row the thread
    // ends itself and the next ShowTip starts another, so the hints never stop.
    for (int hint = 1; hint <= ThreadManager::kHintsPerThread + 2; ++hint) {
        ASSERT_TRUE(ThreadManager::IsShowChangeBallTip) << "hint " << hint;
        EXPECT_EQ(ThreadManager::IsActiveThread.load(), hint < ThreadManager::kHintsPerThread) << "hint " << hint;
        ThreadManager::ShowTip();
        EXPECT_TRUE(ThreadManager::IsActiveThread) << "hint " << hint;
        ThreadManager::Step(ThreadManager::kPassesPerHint);
    }

    ThreadManager::StopThread();
    EXPECT_FALSE(ThreadManager::IsActiveThread);
    EXPECT_FALSE(ThreadManager::IsShowChangeBallTip) << "a hint due when the level goes is dropped with it";
    const int made = ThreadManager::PassesMade();
    ThreadManager::Step(5);
    EXPECT_EQ(ThreadManager::PassesMade(), made) << "a stopped thread makes no pass";
}

TEST(IdleHint, AnIdleLevelShowsTheSwapHintAfterElevenSeconds) {
    LevelScene scene(4);
    ASSERT_TRUE(scene.UntilPlaying());
    engine::Object* holder = engine::Find("MainCameraObject");
    ASSERT_NE(holder, nullptr);
    engine::Object* hint = holder->Find("Background/Battery/ChangeAni(Clone)");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeSelf());
    // Each swap is an action: the hint goes and the count starts again.
    for (int round = 0; round < 2; ++round) {
        mainscript::Instance->ChangeBoost();
        EXPECT_FALSE(hint->activeSelf()) << round;
        scene.Run(60 * 10);
        EXPECT_FALSE(hint->activeSelf()) << round << ": ten idle seconds are not enough";
        scene.Run(60 * 3);
        EXPECT_TRUE(hint->activeSelf()) << round << ": the hint shows after eleven to twelve idle seconds";
    }
}

TEST(IdleHint, TheThreadEndsWithItsLevel) {
    {
        LevelScene scene(4);
        ASSERT_TRUE(scene.UntilPlaying());
        EXPECT_TRUE(ThreadManager::IsActiveThread);
        engine::SceneManager::LoadScene("map");
        scene.Step(2);
        EXPECT_FALSE(ThreadManager::IsActiveThread) << "leaving the level stops and joins its thread";
    }
    EXPECT_FALSE(ThreadManager::IsActiveThread);
}

}  // namespace
