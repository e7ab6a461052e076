// The field scroll: the field moves so that its lowest row of standing bubbles stands at 0.9, no
// lower than the floor of the screen's shape, and the shot waits only while a move of some length
// is under way.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene.h"
#include "field/CheckFallBall.h"
#include "field/CheckMeshMove.h"
#include "field/ball.h"
#include "shared/SceneNames.h"
#include "support/level_scene.h"

using testsupport::LevelScene;

namespace {

CheckMeshMove* Watcher() {
    engine::Object* fall = engine::Find(scene_names::kStartFallMesh);
    return fall ? fall->GetComponent<CheckMeshMove>() : nullptr;
}
engine::Transform* Field() { return engine::Find(scene_names::kMeshes)->transform(); }

TEST(FieldScroll, TheFloorFollowsTheScreensShape) {
    const struct {
        float aspect, floor;
    } cases[] = {{9.0f / 16, -0.5f}, {9.0f / 18, 0.577f}, {9.0f / 19.5f, 1.240f}, {3.0f / 4, -3.732f}};
    for (auto k : cases) EXPECT_NEAR(CheckMeshMove::LowestHeightFor(k.aspect), k.floor, 0.002f) << k.aspect;
}

TEST(FieldScroll, AMoveBringsTheLowestRowToItsHeightAndHoldsTheShotMeanwhile) {
    LevelScene run(0, 20, testsupport::Rows({"1 1 2 2 3 3 1 1 2 2 3"}));
    ASSERT_TRUE(run.UntilPlaying());
    CheckMeshMove* scroll = Watcher();
    ASSERT_NE(scroll, nullptr);
    scroll->checkTime = 1e6f;  // no check of its own: the moves below are the test's
    ball* shot = run.Catapult()->GetComponent<ball>();
    engine::Object* probe = engine::CreateObject("lowest");

    // The lowest row's height and the field's height before -> after one move of 1 s.
    const struct {
        float row, from, to;
        bool holds;
    } cases[] = {
        {1.0f, 0, -0.1f, true},     // 0.1 too high: down
        {0.5f, 0, 0.4f, true},      // too low: up by the difference
        {0.93f, 0, 0, false},       // close enough above
        {5.0f, 0, -0.5f, true},     // far too high: down to the floor of a 9:16 screen
        {5.0f, -0.5f, -0.5f, false}, // at the floor already: a move of no length holds nothing
    };
    for (auto k : cases) {
        Field()->SetPosition({Field()->position().x, k.from, 0});
        probe->transform()->SetPosition({0, k.row, 0});
        scroll->MoveMeshed(probe, 1);
        run.Step(30);
        EXPECT_EQ(CheckMeshMove::GetMeshMovestatue(), k.holds) << k.row << " from " << k.from;
        if (k.holds) {
            EXPECT_FALSE(shot->CheckIsCouldShot()) << k.row << " from " << k.from;
        }
        run.Step(32);
        EXPECT_FALSE(CheckMeshMove::GetMeshMovestatue()) << k.row << " from " << k.from;
        EXPECT_NEAR(Field()->position().y, k.to, 1e-4f) << k.row << " from " << k.from;
    }
    scroll->MoveMeshed(nullptr, 1);  // no standing bubble: nothing moves
    run.Step();
    EXPECT_FALSE(CheckMeshMove::GetMeshMovestatue());
}

TEST(FieldScroll, OnlyTheLatestMoveReleasesTheShot) {
    LevelScene run(0, 20, testsupport::Rows({"1 1 2 2 3 3 1 1 2 2 3"}));
    ASSERT_TRUE(run.UntilPlaying());
    CheckMeshMove* scroll = Watcher();
    scroll->checkTime = 1e6f;
    engine::Object* probe = engine::CreateObject("lowest");
    Field()->SetPosition({Field()->position().x, 0, 0});
    probe->transform()->SetPosition({0, 0.5f, 0});
    scroll->MoveMeshed(probe, 1);
    run.Step(30);
    scroll->MoveMeshed(probe, 1);  // a second move half-way through the first
    run.Step(35);                  // the first one's time is over, the second's is not
    EXPECT_TRUE(CheckMeshMove::GetMeshMovestatue());
    run.Step(30);
    EXPECT_FALSE(CheckMeshMove::GetMeshMovestatue());
}

TEST(FieldScroll, ATallFieldKeepsItsLowestRowAt09AsItsBubblesGo) {
    LevelScene run(90, 4);
    ASSERT_TRUE(run.UntilPlaying());
    auto lowest = [] { return CheckFallBall::Instance().CheckLowestLineStatue(); };
    ASSERT_NE(lowest(), nullptr);
    EXPECT_NEAR(lowest()->transform()->position().y, 0.9f, 0.06f);
    EXPECT_GT(Field()->position().y, 2);  // 15 rows: the field went up, its top row off the screen

    // The lowest rows go: the next check brings the row now lowest down to 0.9.
    const float before = Field()->position().y;
    auto& check = CheckFallBall::Instance();
    for (int r = 10; r < check.rows(); ++r)
        for (int c = 0; c < check.columns(); ++c)
            if (Grid* g = check.Cell(r, c)->GetComponent<Grid>(); g && g->Busy()) {
                engine::Destroy(g->Busy());
                g->CleanBusy();
            }
    run.Step(2);
    ASSERT_TRUE(run.RunUntil([&] { return Field()->position().y < before - 0.5f; }, 120));
    ASSERT_TRUE(run.RunUntil([] { return !CheckMeshMove::GetMeshMovestatue(); }, 120));
    EXPECT_NEAR(lowest()->transform()->position().y, 0.9f, 0.06f);
    // The cells moved with the field: each lies where its bubble stands.
    engine::Object* cell = check.Cell(9, 0);
    EXPECT_NEAR(cell->GetComponent<Grid>()->Busy()->transform()->position().y, cell->transform()->position().y, 1e-4f);
}

}  // namespace
