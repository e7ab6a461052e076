// The turn of a Rounded field: its angle from where a bubble lands, the eased turn that follows
// with every bubble upright and on its cell, turns that compound, and a registry of upright
// bubbles that holds only the live bubbles of the level being played.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene.h"
#include "field/BallAutoCorrect.h"
#include "field/GameLayers.h"
#include "field/LockLevelRounded.h"
#include "field/ball.h"
#include "shared/SceneNames.h"
#include "support/level_scene.h"

using engine::Vec2;
using engine::Vec3;
using testsupport::LevelScene;

namespace {

const std::string kRoundField = testsupport::Rows({"0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0",
                                                   "0 0 0 0 1 2 3 0 0 0 0", "0 0 0 1 2 3 1 0 0 0 0",
                                                   "0 0 0 2 3 7 2 3 0 0 0", "0 0 0 3 1 2 3 0 0 0 0",
                                                   "0 0 0 0 2 3 1 0 0 0 0"});

engine::Transform* Field() { return engine::Find(scene_names::kMeshes)->transform(); }

TEST(RoundedTurn, TheAngleComesFromWhereTheBubbleLanded) {
    const Vec2 launcher{0, -5}, centre{0, 2};
    const struct {
        Vec2 landed, launcher;
        float angle;
    } cases[] = {
        {{0, 0}, launcher, 0},           // between the launcher and the centre
        {{0, 4}, launcher, 45},          // beyond the centre, on the same line
        {{2, 2}, {2, -5}, -22.5f},       // at right angles, right of the centre
        {{-2, 2}, {-2, -5}, 22.5f},      // the same on the left
    };
    for (auto k : cases)
        EXPECT_NEAR(LockLevelRounded::TurnAngle(k.launcher, k.landed, centre), k.angle, 1e-3f)
            << k.landed.x << "," << k.landed.y;
}

TEST(RoundedTurn, TheFieldEasesIntoItsTurnWithEveryBubbleUprightOnItsCell) {
    LevelScene run(1, 20, kRoundField);
    ASSERT_TRUE(run.UntilPlaying());
    LockLevelRounded* turn = LockLevelRounded::Instance.get();
    ASSERT_NE(turn, nullptr);
    ASSERT_EQ(turn->gameObject(), engine::Find(scene_names::kMeshes));
    const Vec3 centre = engine::FindWithTag("centerball")->transform()->position();
    EXPECT_NEAR(Vec2::Distance(centre, turn->transform()->position()), 0, 1e-4f);  // it turns about the centre bubble

    // Landed right of the centre: the angle is negated, the field turns anticlockwise.
    turn->Rotate({}, {centre.x + 2, centre.y, 0});
    EXPECT_LT(turn->angle, 0);
    const float target = turn->newRot;
    EXPECT_NEAR(target, -turn->angle, 1e-4f);

    engine::Object* balls = engine::Find(scene_names::kBalls);
    float last = Field()->rotation();
    int frames = 0;
    for (; frames < 600 && !LockLevelRounded::SameRotation(Field()->rotation(), target); ++frames) {
        run.Step();
        const float now = Field()->rotation();
        EXPECT_GE(now, last - 1e-5f);  // always on toward the target, never past it
        EXPECT_LE(now, target + 1e-5f);
        last = now;
        if (frames % 20 != 0) continue;
        for (engine::Transform* t : balls->transform()->children()) {
            ball* b = t->gameObject()->GetComponent<ball>();
            ASSERT_NE(b, nullptr);
            EXPECT_NEAR(t->rotation(), 0, 1e-3f) << t->gameObject()->name() << " at frame " << frames;
            ASSERT_TRUE(b->mesh);
            EXPECT_NEAR(Vec2::Distance(t->position(), b->mesh->transform()->position()), 0, 1e-4f);
        }
    }
    EXPECT_GT(frames, 60);   // eased over seconds, not at once
    EXPECT_LT(frames, 600);  // and it ends
    EXPECT_FLOAT_EQ(Field()->rotation(), target);
}

TEST(RoundedTurn, ASecondTurnStartsFromWhereTheFirstHasGot) {
    LevelScene run(1, 20, kRoundField);
    ASSERT_TRUE(run.UntilPlaying());
    LockLevelRounded* turn = LockLevelRounded::Instance.get();
    const Vec3 centre = turn->transform()->position();
    turn->Rotate({}, {centre.x, centre.y + 2, 0});  // beyond the centre: 45 degrees
    EXPECT_NEAR(turn->angle, 45, 0.5f);
    run.Step(30);
    const float partly = Field()->rotation();
    EXPECT_LT(partly, 0);
    EXPECT_GT(partly, -45);
    turn->Rotate({}, {centre.x, centre.y + 2, 0});
    EXPECT_NEAR(turn->newRot, partly - turn->angle, 1e-4f);  // not -90: the first turn was not done
}

TEST(RoundedTurn, ABubbleGoneDuringATurnIsSkippedAndDropped) {
    LevelScene run(1, 20, kRoundField);
    ASSERT_TRUE(run.UntilPlaying());
    const size_t registered = BallAutoCorrect::List_ballRotation.size();
    EXPECT_GE(registered, 19u + 2);  // the field's bubbles and the launcher's
    engine::Destroy(engine::FindGameObjectsWithTag("red").front());
    LockLevelRounded::Instance->Rotate({}, {2, 2, 0});
    run.Step(5);
    EXPECT_EQ(BallAutoCorrect::List_ballRotation.size(), registered - 1);
    for (const auto& b : BallAutoCorrect::List_ballRotation) EXPECT_TRUE(b);
}

}  // namespace
