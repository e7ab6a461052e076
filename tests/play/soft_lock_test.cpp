// Soft-locks: long random play on real levels, where every shot must settle and its turn end
// within a bounded number of frames, and a launcher bubble lost from the launcher, after which
// the level must go on or end.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "field/CheckFallBall.h"
#include "field/MGameSwitch.h"
#include "field/creatorBall.h"
#include "support/level_scene.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using testsupport::LevelScene;

namespace {

// Ready for the next shot: the last turn has ended and a bubble waits in the launcher.
bool ReadyToShoot(LevelScene& run) {
    Object* c = run.Catapult();
    return run.UntilTurnEnds(0) && c && c->GetComponent<ball>()->newBall && creatorBall::Instance->GetCoundShot() &&
           !MGameSwitch::LeadManager::IsBanChangeBall();
}

bool ReadyOrOver(LevelScene& run) { return GamePlay::GameStatus() != GameState::Playing || ReadyToShoot(run); }

class RandomPlay : public ::testing::TestWithParam<int> {};

TEST_P(RandomPlay, EveryTurnEnds) {
    const int level = GetParam();
    int shots = 0;
    // A level that is won or lost is played again from the start.
    for (int round = 0; round < 6 && shots < 40; ++round) {
        LevelScene run(level, 21 + round);
        ASSERT_TRUE(run.UntilPlaying());
        engine::Random::Seed(5 + round);
        while (shots < 40) {
            ASSERT_TRUE(run.RunUntil([&] { return ReadyOrOver(run); }, 900))
                << "level " << level << ": no shot possible after shot " << shots;
            if (GamePlay::GameStatus() != GameState::Playing) break;
            Vec2 aim{engine::Random::Range(-3.8f, 3.8f), engine::Random::Range(-2.3f, 6.0f)};
            engine::Ref<Object> shot = run.Catapult();
            run.Shoot(aim.x, aim.y);
            if (!shot || !shot->GetComponent<ball>()->launched) continue;
            ++shots;
            ASSERT_TRUE(run.UntilTurnEnds(900))
                << "level " << level << ": shot " << shots << " at (" << aim.x << ", " << aim.y << ") never ended its turn";
        }
    }
    EXPECT_EQ(shots, 40);
}

// A Rounded level (the top border sends shots back, pots catch them) and a Vertical one whose
// field grows down to the launcher.
INSTANTIATE_TEST_SUITE_P(RealLevels, RandomPlay, ::testing::Values(6, 64));

// A shot that has left the field through a gap in its borders meets nothing any more: it is
// settled after a long flight, so that the turn still ends.
TEST(Flight, AShotThatEscapedTheFieldStillEndsItsTurn) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "Vertical" : "Rounded");
        LevelScene run(mode, 10, "1 1 0 0 0 0 3 3 3 3 3\n");
        ASSERT_TRUE(run.UntilPlaying());
        engine::Ref<Object> shot = run.Catapult();
        run.Shoot(1.0f, 3.0f);
        ASSERT_TRUE(shot->GetComponent<ball>()->launched);
        shot->transform()->SetPosition({30, 30, 0});
        EXPECT_TRUE(run.UntilTurnEnds(900));
    }
}

TEST(LauncherBubble, PushedOutOfTheLauncher) {
    struct Case {
        const char* what;
        bool fieldAtLauncher;
        GameState expected;
    };
    const Case cases[] = {
        {"nothing near: the launcher reloads", false, GameState::Playing},
        {"the field has reached the launcher: the level is lost", true, GameState::GameOver},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LevelScene run(0, 10, "1 1 2 2 3 3 1 1 2 2 3\n");
        ASSERT_TRUE(run.UntilPlaying());
        engine::Ref<Object> pushed = run.Catapult();
        Vec3 at = pushed->transform()->position();
        if (k.fieldAtLauncher) {
            // A field bubble where the launcher bubble was.
            Object* fieldBall = CheckFallBall::Instance().Cell(0, 0)->GetComponent<Grid>()->Busy();
            ASSERT_TRUE(fieldBall);
            fieldBall->transform()->SetPosition(at);
        }
        pushed->transform()->SetPosition({at.x, at.y - 0.6f, at.z});
        ASSERT_TRUE(run.RunUntil([&] { return ReadyOrOver(run) && run.Catapult() != pushed.get(); }, 300));
        EXPECT_EQ(GamePlay::GameStatus(), k.expected);
        if (k.expected != GameState::Playing) continue;
        // The fresh bubble shoots and its turn ends.
        engine::Ref<Object> shot = run.Catapult();
        run.Shoot(0.5f, 3.0f);
        EXPECT_TRUE(shot->GetComponent<ball>()->launched);
        EXPECT_TRUE(run.UntilTurnEnds(400));
    }
}

}  // namespace
