// The game's own rules for a bubble in flight and in the launcher: the border reflections, the
// flight assist toward the predicted cell, the launcher drop, the fall and the knock-back's limits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "field/CheckFallBall.h"
#include "field/FieldPhysics.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "support/level_scene.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using testsupport::LevelScene;

namespace {

// Nothing is checked for null: row and column must name a cell with a Grid, and as callers use the
// result directly, the cell must hold a bubble.
Object* BallIn(int r, int c) { return CheckFallBall::Instance().Cell(r, c)->GetComponent<Grid>()->Busy(); }

class FlightRules : public ::testing::Test {
protected:
    void Open(int mode, const std::string& rows = "1 1 0 0 0 0 3 3 3 3 3\n") {
        // The old scene is torn down before the next is built. Assigning alone would construct the
        // new one while the old still lived, and both would share the global instances these tests
        // go through.
        run.reset();
        run = std::make_unique<LevelScene>(mode, 9, rows);
        ASSERT_TRUE(run->UntilPlaying());
        // Both pointers belong to the scene just opened, so a test that calls Open() again must
        // not keep copies from before.
        shot = run->Catapult()->GetComponent<ball>();
        body = shot->GetComponent<engine::Rigidbody2D>();
    }
    /// The launcher bubble as if in flight at `at`, moving with `v` toward `aim`.
    void Fly(Vec3 at, Vec2 v, Vec3 aim) {
        // Only the state is set and no frame is run, so a triggerEnter() called right after sees
        // exactly this position and velocity.
        shot->transform()->SetPosition(at);
        shot->setTarget = true;
        shot->target = aim;
        body->SetVelocity(v);
    }
    std::unique_ptr<LevelScene> run;
    ball* shot = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

TEST_F(FlightRules, TheRoundedTopReflectsOneShotOnce) {
    // Two bubbles beside the centre one: a free centre bubble would finish the level at once.
    Open(1, "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 1 7 1 0 0 0 0\n");
    Fly({0, shot->topBorder + 0.1f, 0}, {3, 16}, {0.5f, 3, 0});
    shot->triggerEnter();
    EXPECT_FLOAT_EQ(body->velocity().y, -16);
    // The first call turned the bubble down, so it is sent up again from the same place. A second
    // reflection would give -16; the expected 16 shows that the top acts once per shot.
    body->SetVelocity({3, 16});
    shot->triggerEnter();
    EXPECT_FLOAT_EQ(body->velocity().y, 16);
}

TEST_F(FlightRules, OnlyAFireBallIsReflectedByTheSideRule) {
    struct Case {
        bool fire;
        float x;
        Vec2 v;
        float aimX;
        float vxAfter;
    };
    // Opened before the table is built, because the rows read the borders from the shot.
    Open(0);
    // In the first row the bubble is 0.5 past the left border, moving and aimed left, and -15
    // becomes 15. The last row is the same with fireBall off and keeps -15, so the flag alone
    // makes the difference.
    const std::vector<Case> cases = {
        {true, shot->leftBorder - 0.5f, {-15, 5}, -1, 15},
        {true, shot->rightBorder + 0.5f, {15, 5}, 1, -15},
        {true, shot->leftBorder, {-15, 5}, 1, -15},  // flying away from that wall
        {false, shot->leftBorder - 0.5f, {-15, 5}, -1, -15},
    };
    for (const Case& k : cases) {
        shot->fireBall = k.fire;
        // One shot serves all the rows, so the mark a reflection may have left is cleared before
        // the next.
        shot->touchedSide = false;
        Fly({k.x, 0, 0}, k.v, {k.aimX, 3, 0});
        shot->triggerEnter();
        EXPECT_FLOAT_EQ(body->velocity().x, k.vxAfter) << k.fire << " at " << k.x;
    }
}

TEST_F(FlightRules, TheAssistMovesABubbleOntoThePredictedCell) {
    struct Case {
        float away;
        bool placedAtOnce;
    };
    for (const Case& k : {Case{0.5f, false}, Case{0.05f, true}}) {
        // A fresh level per distance, since the bubble of the case before has already been moved
        // onto its cell.
        Open(0);
        // A free cell of its own right next to the resting launcher bubble.
        Object* cell = engine::Instantiate("GamePrefab/Mesh", shot->transform()->position() + Vec3(k.away, 0, 0), 0);
        GameBallPositionData::Instance().SetmNextBall(cell);
        run->Step();
        Vec3 cp = cell->transform()->position();
        if (k.placedAtOnce) {
            EXPECT_TRUE(shot->IsUse);
            // Being placed also changes the colliders to these sizes, which the test checks along
            // with the position.
            EXPECT_FLOAT_EQ(shot->GetComponent<engine::CircleCollider2D>()->radius(), 0.34f);
            EXPECT_FLOAT_EQ(shot->GetComponent<engine::BoxCollider2D>()->size().x, 0.66f);
        } else {
            EXPECT_TRUE(shot->IsStartMove);
            // From 0.5 away the bubble must travel: after one frame it is under way but not yet
            // there. The three further frames last 0.05 s at 60 a second, longer than the move.
            EXPECT_GT(Vec2::Distance(shot->transform()->position(), cp), 0.01f);
            run->Step(3);  // 0.03 s
        }
        EXPECT_LT(Vec2::Distance(shot->transform()->position(), cp), 1e-3) << k.away;
    }
}

TEST_F(FlightRules, AStalePredictionSteersNothing) {
    Open(0);
    Object* cell = engine::Instantiate("GamePrefab/Mesh", shot->transform()->position() + Vec3(0.5f, 0, 0), 0);
    // The cell lies 0.5 away, a distance from which a free cell draws the bubble in, so being
    // occupied is what makes the difference.
    cell->GetComponent<Grid>()->Busy(engine::CreateObject("taken"));
    GameBallPositionData::Instance().SetmNextBall(cell);
    Vec3 before = shot->transform()->position();
    run->Step(3);
    EXPECT_EQ(shot->transform()->position(), before);
}

TEST_F(FlightRules, ALauncherBubblePushedBelowTheLauncherFalls) {
    Open(0);
    engine::Ref<Object> b = shot->gameObject();
    b->transform()->SetPosition({0, -4.2f, 0});
    run->Step();
    EXPECT_TRUE(shot->GetHadFallStatue());
    EXPECT_EQ(b->layer(), GameLayers::Falling);
}

TEST_F(FlightRules, ABubbleFallsOnceAndTheDelayedFallHangsFirst) {
    Open(0, "1 1 2 2 0 0 0 3 3 3 3\n");
    ball* a = BallIn(0, 0)->GetComponent<ball>();
    a->StartFall();
    EXPECT_TRUE(a->falling);
    auto* abody = a->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(abody);
    // Kept to compare with after the second StartFall(), which must not give the bubble a new
    // sideways speed.
    float vx = abody->velocity().x;
    EXPECT_LE(std::fabs(vx), 5.1f);
    a->StartFall();  // a second call changes nothing
    EXPECT_FLOAT_EQ(abody->velocity().x, vx);

    ball* d = BallIn(0, 2)->GetComponent<ball>();
    Vec3 at = d->transform()->position();
    d->StartFall(0.5f);
    // The layer changes at once, although the bubble still hangs for the delay; the tag stays.
    EXPECT_EQ(d->tag(), "Ball");
    EXPECT_EQ(d->gameObject()->layer(), GameLayers::Falling);
    // 25 frames are about 0.42 s, inside the 0.5 s delay. The 20 after them bring it to 0.75 s,
    // which leaves a quarter of a second of falling to measure.
    run->Step(25);
    EXPECT_LT(Vec3::Distance(d->transform()->position(), at), 1e-3);  // hangs still
    run->Step(20);
    EXPECT_LT(d->transform()->position().y, at.y - 0.05f);
}

TEST_F(FlightRules, TheKnockBackSparesTheCentreAndStopsAtFifty) {
    Open(0, testsupport::Rows(std::vector<std::string>(9, "2 2 2 2 2 2 2 2 2 2 2")));
    mainscript& m = *mainscript::Instance;
    // The marked bubble is a direct neighbour of the landed one, so the knock would reach it if it
    // were not spared.
    BallIn(4, 6)->SetTag("centerball");
    // Emptied so that the size read below counts the entries of this one knock.
    m.animTable.clear();
    ball* landed = BallIn(4, 5)->GetComponent<ball>();
    // Extra field bubbles crowded in, so that more than fifty are within reach.
    for (int i = 0; i < 15; ++i) {
        // The fifteen bubbles go beside the cells of rows 3 to 5 and columns 3 to 7, around the
        // landed one at (4, 5); i = 14, for instance, gives row 5, column 7.
        Vec3 at = BallIn(3 + i % 3, 3 + i / 3)->transform()->position() + Vec3(0.2f, 0.1f, 0);
        engine::Instantiate("GamePrefab/ball", at, 0)->transform()->SetParent(BallIn(0, 0)->transform()->parent());
    }
    // A set, so that an object is counted once even if the query should name it more than once.
    std::set<Object*> near;
    for (Object* o : FieldPhysics::OverlapCircleAll(landed->transform()->position(), 2.0f, GameLayers::Mask(GameLayers::Ball)))
        near.insert(o);
    // At least 53 in reach, less the landed bubble and the centre, still leaves 51 neighbours, one
    // more than the fifty allowed.
    ASSERT_GT(near.size(), 52u);  // more than the cap within reach
    landed->PlayHitAnim(landed->transform()->position());
    EXPECT_EQ(m.animTable.size(), 51u);  // fifty neighbours and the landed bubble
    Vec3 centre = BallIn(4, 6)->transform()->localPosition();
    run->Step(20);
    EXPECT_EQ(BallIn(4, 6)->transform()->localPosition(), centre);
}

TEST(Blink, ConsecutiveBubblesAlternateShortAndLongDelays) {
    LevelScene run(0, 5, "1 1 1 1 1 1 0 0 0 0 0\n");
    ASSERT_TRUE(run.UntilPlaying());
    std::vector<float> delays;
    for (int c = 0; c < 6; ++c) delays.push_back(BallIn(0, c)->GetComponent<ball>()->blinkDelay);
    // Which kind comes first is not fixed, so the expected pattern is taken from the first bubble:
    // if it is short, indexes 0, 2 and 4 must be short and 1, 3 and 5 long.
    bool shortFirst = delays[0] <= 0.5f;
    for (size_t i = 0; i < delays.size(); ++i) {
        bool isShort = (i % 2 == 0) == shortFirst;
        EXPECT_EQ(delays[i] <= 0.5f, isShort) << i << ": " << delays[i];
        EXPECT_GE(delays[i], 0);
        EXPECT_LE(delays[i], 1);
    }
    // A new bubble's face blinks once, when its delay is up.
    ball* fresh = engine::Instantiate("GamePrefab/ball", {0, 0, 0}, 0)->GetComponent<ball>();
    auto* face = fresh->gameObject()->Find("chi")->GetComponent<engine::Animation>();
    ASSERT_NE(face, nullptr);
    const float made = engine::Time::time();
    float blinked = -1;
    // 90 frames are 1.5 s, enough for the longest delay of 1 s. The loop ends at the first frame
    // in which the clip is seen playing.
    for (int i = 0; i < 90 && blinked < 0; ++i) {
        run.Step();
        if (face->IsPlaying("Ball_chi_ani")) blinked = engine::Time::time() - made;
    }
    ASSERT_GE(blinked, 0) << "no blink within 1.5 s";
    // The clip is looked at once per frame, so the time found can be off by a frame or so; two are
    // allowed.
    EXPECT_NEAR(blinked, fresh->blinkDelay, 2.0f / 60);
    run.Step(20);
    EXPECT_FALSE(face->isPlaying()) << "it blinks once";
}

}  // namespace
