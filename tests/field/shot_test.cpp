// One shot on the real level scene: the gates, the speed control, the landing in the nearest
// free cell with its knock-back, clusters of two and three, and what falls after a pop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/time.h"
#include "field/CheckFallBall.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "services/MUmengManage.h"
#include "play/Pot.h"
#include "support/level_scene.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using testsupport::LevelScene;

namespace {

const std::string kEmptyRow = "0 0 0 0 0 0 0 0 0 0 0";
std::string Level(std::vector<std::string> rows) { return testsupport::Rows(rows); }

Object* CellAt(int r, int c) { return CheckFallBall::Instance().Cell(r, c); }
// Null for a free cell as well as for a cell without a Grid; r and c must lie inside the field, as
// the cell itself is used unchecked. What it returns need not be a bubble: the last test fills
// cells with plain objects.
Object* BallIn(int r, int c) {
    Grid* g = CellAt(r, c)->GetComponent<Grid>();
    return g ? g->Busy() : nullptr;
}
Vec3 CellPos(int r, int c) { return CellAt(r, c)->transform()->position(); }
// Stricter than asking whether the cell is taken: a bubble already popped or falling counts as
// gone even while its cell still holds it.
bool Standing(int r, int c) {
    Object* b = BallIn(r, c);
    ball* rec = b ? b->GetComponent<ball>() : nullptr;
    return rec && !rec->Destroyed() && !rec->GetHadFallStatue();
}

TEST(SpeedControl, HeldBetween15And20AndLiftedWhenRisingAlmostLevel) {
    struct Case {
        Vec2 in, out;
    };
    // The speed is brought into 15 to 20 with its direction kept, but zero has no direction and
    // stays zero. A rise of 1.0 beside a sideways 19 is lifted to 1.7; 1.5 is steep enough, and
    // level or sinking flights are not lifted.
    const std::vector<Case> cases = {
        {{25, 0}, {20, 0}}, {{10, 0}, {15, 0}}, {{0, 0}, {0, 0}}, {{0, 17}, {0, 17}},
        {{19, 1.0f}, {19, 1.7f}}, {{19, 1.5f}, {19, 1.5f}}, {{19, -1}, {19, -1}},
    };
    for (const Case& k : cases) {
        Vec2 v = ball::ControlSpeed(k.in);
        EXPECT_NEAR(v.x, k.out.x, 1e-4) << k.in.x << "," << k.in.y;
        EXPECT_NEAR(v.y, k.out.y, 1e-4) << k.in.x << "," << k.in.y;
    }
}

// A plain field: two blues at the top left, nothing else; every launcher bubble is blue.
class Shot : public ::testing::Test {
protected:
    // The old scene goes first: make_unique alone would build the new one while the old still
    // lives, and both would share the same static instances. A failed ASSERT here leaves just this
    // helper, not the test that called it.
    void Open(int mode, int moves, std::vector<std::string> rows) {
        run.reset();
        run = std::make_unique<LevelScene>(mode, moves, Level(rows));
        ASSERT_TRUE(run->UntilPlaying());
        ASSERT_TRUE(run->LoadCatapult(BallColor::blue));
    }
    std::unique_ptr<LevelScene> run;
};

TEST_F(Shot, TheGatesOfTheRelease) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        float aimY;
        bool fires;
    };
    // An entry changes one condition right after the scene opens, or the height of the aim. The
    // pairs at 1 and 0 moves and at -2.49 and -2.51 sit close on both sides of their limits.
    const std::vector<Case> cases = {
        {"one move left", [] { LevelData::LimitAmount(1); }, 2, true},
        {"no move left", [] { LevelData::LimitAmount(0); }, 2, false},
        {"aim at y -2.49", [] {}, -2.49f, true},
        {"aim at y -2.51", [] {}, -2.51f, false},
        {"a pop sequence runs", [] { mainscript::Instance->DestoryCoring(true); }, 2, false},
        {"the game logic is off", [] { MGameSwitch::GetGameLogicActiveStatue(false); }, 2, false},
        {"shots on touch are banned", [] { MGameSwitch::IsBanGameingClickShot(true); }, 2, false},
        {"paused", [] { GamePlay::GameStatus(GameState::Pause); }, 2, false},
        {"the controller stops control", [] { mainscript::StopControl = true; }, 2, false},
        {"the last shot has not landed yet", [] { mainscript::Instance->newBall2 = mainscript::Instance->boxSecond.get(); }, 2,
         false},
        {"the shot interval runs", [] { creatorBall::Instance->GetCoundShot(false); }, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Open(3, 5, {"1 1 0 0 0 0 0 0 0 0 0"});
        k.setUp();
        float before = LevelData::LimitAmount();
        // Taken before the shot, because launched is read from this bubble, not from whatever the
        // launcher holds later.
        ball* b = run->Catapult()->GetComponent<ball>();
        run->Shoot(2, k.aimY);
        EXPECT_EQ(b->launched, k.fires);
        // The move is paid on release, not on landing; a refused shot costs nothing.
        EXPECT_EQ(LevelData::LimitAmount(), k.fires ? before - 1 : before);
        // A static that one case raises, so it is put back before the next scene opens.
        mainscript::StopControl = false;
    }
}

TEST_F(Shot, ABoostShotCostsNoMoveAndIsReported) {
    Open(3, 5, {"1 1 0 0 0 0 0 0 0 0 0"});
    MUmengManage::Instance().ClearSentEvents();
    // With an argument this call sets the boost mark, despite its name; ComboCount and
    // DestoryCoring work the same way.
    mainscript::Instance->GetBallIsBoost(true);
    run->Shoot(2, 3);
    EXPECT_EQ(LevelData::LimitAmount(), 5);
    ASSERT_EQ(MUmengManage::Instance().SentEvents().size(), 1u);
    EXPECT_EQ(MUmengManage::Instance().SentEvents()[0].item, "colorball");
    ASSERT_TRUE(run->UntilTurnEnds());
    // The second shot needs a fresh bubble in the launcher, marked newBall. It costs a move, so
    // the boost holds for one shot.
    ASSERT_TRUE(run->RunUntil([&] { return run->Catapult() && run->Catapult()->GetComponent<ball>()->newBall; }, 200));
    run->Step(45);  // the shot interval
    run->Shoot(2, 3);
    EXPECT_EQ(LevelData::LimitAmount(), 4);
}

TEST_F(Shot, TheFlightKeepsItsSpeedAndReboundsOffTheWall) {
    Open(0, 5, {"1 1 0 0 0 0 3 3 3 3 3"});
    Object* shot = run->Catapult();
    run->Shoot(3.5f, -1);  // low and to the right: it meets the right wall
    auto* body = shot->GetComponent<engine::Rigidbody2D>();
    float maxX = -10;
    bool reboundLeft = false;
    for (int i = 0; i < 90; ++i) {
        run->Step();
        // Stops once setTarget drops, before the velocity is read, since the body is taken off a
        // bubble that has landed.
        if (!body || !shot->GetComponent<ball>()->setTarget) break;
        float s = body->velocity().Length();
        // The first two frames are left out; from then on the speed stays in the band of
        // ControlSpeed, with 0.01 to spare.
        if (i > 1) {
            EXPECT_GE(s, 14.99f) << "frame " << i;
            EXPECT_LE(s, 20.01f) << "frame " << i;
        }
        maxX = std::max(maxX, shot->transform()->position().x);
        reboundLeft |= body->velocity().x < 0;
    }
    EXPECT_TRUE(reboundLeft);
    EXPECT_LT(maxX, 3.95f);
}

TEST_F(Shot, ItSettlesInTheNearestFreeCellAndKnocksItsNeighboursBack) {
    // A yellow in play far off: the yellow shot keeps its colour and pops nothing.
    Open(0, 5, {"2 2 2 2 2 2 2 2 2 2 5", "2 2 2 2 2 0 2 2 2 2 2"});
    // Replaces the blue that Open loads. The 5 at the end of row 0 is the yellow in play.
    ASSERT_TRUE(run->LoadCatapult(BallColor::yellow));
    Object* shot = run->Catapult();
    Object* neighbour = BallIn(1, 4);
    Vec3 home = neighbour->transform()->localPosition();
    run->Shoot(CellPos(1, 5).x, CellPos(1, 5).y);
    ASSERT_TRUE(run->RunUntil([&] { return BallIn(1, 5) == shot; }, 120));
    EXPECT_NEAR(shot->transform()->position().x, CellPos(1, 5).x, 1e-3);
    EXPECT_NEAR(shot->transform()->position().y, CellPos(1, 5).y, 1e-3);
    EXPECT_EQ(shot->GetComponent<ball>()->mesh.get(), CellAt(1, 5));
    EXPECT_TRUE(shot->transform()->parent() && shot->transform()->parent()->gameObject()->name() == "-Ball");
    EXPECT_EQ(shot->GetComponent<engine::Rigidbody2D>(), nullptr);
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
        run->Step();
        // Keeps the farthest distance from home, because the push is over again by the end of the
        // loop: the bubble goes out between 0.05 and 0.2 and comes back.
        moved = std::max(moved, Vec3::Distance(neighbour->transform()->localPosition(), home));
    }
    EXPECT_GT(moved, 0.05f);
    EXPECT_LT(moved, 0.2f);
    EXPECT_LT(Vec3::Distance(neighbour->transform()->localPosition(), home), 1e-4);
    ASSERT_TRUE(run->UntilTurnEnds());
    EXPECT_EQ(shot->layer(), GameLayers::Ball);
    EXPECT_FALSE(shot->GetComponent<ball>()->enabled());
}

TEST_F(Shot, TwoOfAColourAreAMissThreePop) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool pops;
    };
    // The shot (blue) lands in row 1 column 5, under row 0 columns 5 and 6.
    const std::vector<Case> cases = {
        {"one blue neighbour", {"2 2 2 2 2 1 2 2 2 2 2"}, false},
        {"two blue neighbours", {"2 2 2 2 2 1 1 2 2 2 2"}, true},
        {"a chain of blues", {"1 1 1 1 1 1 2 2 2 2 2"}, true},
        // Same colour that does not touch: a green between keeps the far blue out of the cluster.
        {"a blue beyond a green", {"2 2 2 2 2 1 2 1 2 2 2"}, false},
        {"a blue below, one cell off", {"2 2 2 2 2 1 2 2 2 2 2", "2 2 2 2 2 0 2 2 2 2 2", "2 2 2 2 1 2 2 2 2 2 2"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Open(0, 5, k.rows);
        // Starting from 4 tells the outcomes apart: a pop counts on to 5 and a miss drops to 0.
        mainscript::Instance->ComboCount(4);
        int score = mainscript::Score();
        run->Shoot(CellPos(1, 5).x, CellPos(1, 5).y);
        ASSERT_TRUE(run->UntilTurnEnds());
        run->Step(20);
        EXPECT_EQ(Standing(0, 5), !k.pops);
        EXPECT_EQ(mainscript::Instance->ComboCount(), k.pops ? 5 : 0);
        EXPECT_EQ(mainscript::Score() > score, k.pops);
    }
}

TEST_F(Shot, ALauncherBubbleOfTheColourNearbyIsNoPartOfTheCluster) {
    Open(0, 5, {"2 2 2 2 2 1 1 2 2 2 2"});
    Object* settled = BallIn(0, 5);
    Object* launcher = run->Catapult();  // blue, as loaded
    // About 0.67 away, close beside the settled blue. Were it counted, the cluster would be 3,
    // enough to pop.
    launcher->transform()->SetPosition(settled->transform()->position() + Vec3(-0.3f, -0.6f, 0));
    EXPECT_EQ(settled->GetComponent<ball>()->GatherCluster().size(), 2u);
}

TEST_F(Shot, AClusterPopsNearestFirstAt40Each) {
    Open(0, 5, {"2 2 2 1 1 1 1 2 2 2 2"});
    run->Shoot(CellPos(1, 5).x, CellPos(1, 5).y);
    ASSERT_TRUE(run->RunUntil([] { return mainscript::Instance->DestoryCoring(); }, 200));
    // Column 3, the blue farthest from the shot, no longer stands although the pop sequence is
    // still running.
    EXPECT_FALSE(Standing(0, 3));
    run->Step(30);
    EXPECT_EQ(mainscript::Score(), 5 * 40);
    for (int c = 3; c <= 6; ++c) EXPECT_EQ(BallIn(0, c), nullptr) << c;
    EXPECT_TRUE(Standing(0, 2));
    EXPECT_TRUE(Standing(0, 7));
}

TEST_F(Shot, WhatNoLongerHangsFallsAfterThePop) {
    for (int mode : {0, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        // Row 1 column 0 (red) hangs only from the two blues above it.
        // (A Vertical field keeps its other top cells taken: freed top cells count toward its win.)
        Open(mode, 5, {mode == 0 ? "1 1 0 0 3 3 3 3 3 3 3" : "1 1 0 0 0 0 0 0 0 0 0", "3 0 0 0 0 0 0 0 0 0 0"});
        // A Ref turns false once its object is destroyed, which the wait for the pot relies on; a
        // plain pointer could not tell.
        engine::Ref<Object> red = BallIn(1, 0);
        run->Shoot(CellPos(1, 1).x, CellPos(1, 1).y);
        ASSERT_TRUE(run->UntilTurnEnds());
        ASSERT_TRUE(red);
        EXPECT_TRUE(red->GetComponent<ball>()->GetHadFallStatue());
        EXPECT_EQ(red->layer(), GameLayers::Falling);
        EXPECT_EQ(red->tag(), "Ball");
        // It falls into a pot, which pays for it: the pot's value and 50 for every catch.
        int score = mainscript::Score();
        // Clears the sounds played so far, so the clip found below belongs to the catch and not to
        // the pop or the landing.
        engine::Audio::ClearPlayed();
        ASSERT_TRUE(run->RunUntil([&] { return !red; }, 300));
        int paid = 0, value = 0;
        for (Pot* pot : engine::FindObjectsOfType<Pot>())
            if (pot->paid > 0) paid += pot->paid, value = pot->score;
        EXPECT_EQ(paid, value + 50);
        EXPECT_EQ(mainscript::Score(), score + paid);
        const auto& played = engine::Audio::Played();
        EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](auto& p) { return p.clip == "inscoreball"; }));
    }
}

TEST_F(Shot, ARoundedFieldDropsWhatNoLongerHangsOnTheCentre) {
    // Grid rows 6.. hold the map; the centre bubble at map row 4 column 5.
    Open(1, 5, {kEmptyRow, kEmptyRow, kEmptyRow, "0 0 0 0 1 1 0 0 0 0 0", "0 0 0 0 0 7 0 0 0 0 0",
                "0 0 0 0 0 3 0 0 0 0 0", "0 0 0 0 0 0 0 0 3 0 0"});
    // Map rows start at grid row 6: map row 3 becomes 9, touching the centre at row 10, and map
    // row 6 becomes 12, where column 8 touches nothing.
    Object* anchored = BallIn(9, 5);
    Object* loose = BallIn(12, 8);
    ASSERT_TRUE(anchored && loose);
    // Started without a shot. No frame is run before the checks, so the coroutine has to mark the
    // loose bubble before its first wait.
    mainscript::Instance->StartCoroutine(mainscript::Instance->Overrid_destroyAloneBall(false, 0));
    EXPECT_TRUE(loose->GetComponent<ball>()->GetHadFallStatue());
    EXPECT_FALSE(anchored->GetComponent<ball>()->GetHadFallStatue());
    EXPECT_EQ(mainscript::Instance->bounceCounter, 0);
}

TEST_F(Shot, AShotWithNoFreeCellStillEndsTheTurn) {
    Open(0, 5, {"2 2 2 2 2 2 2 2 2 2 2", "2 2 2 2 2 2 2 2 2 2 2"});
    // Every other cell is taken too.
    std::vector<Object*> fillers;
    // Runs to creatorBall::rows inclusive, because a cell left free in that last row could still
    // take the shot.
    for (int r = 0; r <= creatorBall::rows; ++r)
        for (int c = 0; c < creatorBall::columns; ++c)
            if (!BallIn(r, c)) {
                fillers.push_back(engine::CreateObject("filler"));
                CellAt(r, c)->GetComponent<Grid>()->Busy(fillers.back());
            }
    engine::Ref<Object> shot = run->Catapult();
    run->Shoot(0.3f, 3);  // a touch exactly above the launcher does not aim
    ASSERT_TRUE(run->UntilTurnEnds());
    // The shot is destroyed for want of a cell, and the launcher must still get its next bubble or
    // play would stop there.
    EXPECT_TRUE(run->RunUntil([&] { return !shot; }, 30));
    ASSERT_TRUE(run->RunUntil([&] { return run->Catapult() && run->Catapult()->GetComponent<ball>()->newBall; }, 200));
}

}  // namespace
