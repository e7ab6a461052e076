// Butterflies on the real level scene: one made by the maker on "Creator" crosses the field from
// its side and is gone beyond the band -4 to 4; a flying shot bubble catches one on its way; only
// a shot bubble does; and one made while the level is paused stays where it started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "field/CheckFallBall.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "play/butterfly.h"
#include "play/creatorButterFly.h"
#include "play/mainscript.h"
#include "shared/SceneNames.h"
#include "support/level_scene.h"

using engine::Object;
using testsupport::LevelScene;

namespace {

class Butterflies : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<LevelScene>(0, 20, "2 2 2 2 2 2 2 2 2 2 2\n");
        ASSERT_TRUE(run->UntilPlaying());
    }
    creatorButterFly* Maker() {
        Object* creator = engine::Find(scene_names::kCreator);
        return creator ? creator->GetComponent<creatorButterFly>() : nullptr;
    }
    /// A new butterfly from the maker, started (placed and flying) one frame later.
    engine::Ref<butterfly> Make(int side) {
        std::vector<butterfly*> before = engine::FindObjectsOfType<butterfly>();
        Maker()->createButterFly(side);
        for (butterfly* b : engine::FindObjectsOfType<butterfly>())
            if (std::find(before.begin(), before.end(), b) == before.end()) return b;
        return nullptr;
    }
    std::unique_ptr<LevelScene> run;
};

TEST_F(Butterflies, OneCrossesFromItsSideAndIsGoneBeyondTheBand) {
    ASSERT_NE(Maker(), nullptr);
    struct Case {
        int side;
        float startX, direction, scaleX;
    };
    for (const Case& c : {Case{1, 3, -1, 1}, Case{-1, -3, 1, -1}, Case{0, -3, 1, -1}}) {
        engine::Ref<butterfly> b = Make(c.side);
        ASSERT_TRUE(b) << c.side;
        EXPECT_EQ(b->gameObject()->name(), "butterFly_hd(Clone)");
        run->Step();
        const engine::Vec3 start = b->transform()->position();
        EXPECT_FLOAT_EQ(start.x, c.startX) << c.side;
        EXPECT_FLOAT_EQ(start.z, -20);
        EXPECT_GE(start.y, -2);
        EXPECT_LE(start.y, 4);
        EXPECT_EQ(start.y, static_cast<float>(static_cast<int>(start.y))) << "a whole height";
        EXPECT_FLOAT_EQ(b->transform()->localScale().x, c.scaleX) << "mirrored when it comes from the left";
        EXPECT_FLOAT_EQ(b->targetPrepare.x, c.startX + 18 * c.direction);
        run->Step(18);  // 0.3 s: 5.4 of the 18 units
        ASSERT_TRUE(b) << "still over the field after 0.3 s";
        EXPECT_NEAR((b->transform()->position().x - c.startX) * c.direction, 5.4f, 0.7f);
        EXPECT_FLOAT_EQ(b->transform()->position().y, start.y);
        run->Step(10);  // past 0.39 s: beyond the band
        EXPECT_FALSE(b) << "gone after leaving the field";
    }
}

TEST_F(Butterflies, AFlyingShotBubbleCatchesOneOnItsWay) {
    ASSERT_TRUE(run->LoadCatapult(BallColor::red));
    engine::Ref<Object> shot = run->Catapult();
    // The butterfly's height, drawn at its start, known ahead.
    engine::Random::Seed(7);
    const float height = static_cast<float>(engine::Random::Range(-2, 5));
    engine::Random::Seed(7);
    run->Shoot(0.01f, 5);
    ASSERT_TRUE(shot && shot->GetComponent<ball>()->setTarget);
    // It reaches the middle 1/6 s after its start, one frame after it is made: made when the
    // bubble is that far below its height, the two meet.
    float last = shot->transform()->position().y;
    run->Step();
    engine::Ref<butterfly> caught;
    for (int i = 0; i < 60 && !caught; ++i) {
        const float y = shot->transform()->position().y, speed = (y - last) * 60;
        last = y;
        if (height - y <= speed * (11.0f / 60)) {
            engine::Random::Seed(7);
            caught = Make(1);
        } else {
            run->Step();
        }
    }
    ASSERT_TRUE(caught) << "the shot never came near the butterfly's height " << height;
    float x = 99;
    for (int i = 0; i < 30 && caught; ++i) {
        x = caught->transform()->position().x;
        run->Step();
    }
    EXPECT_FALSE(caught) << "the shot bubble flew past it";
    EXPECT_LT(std::abs(x), 1.5f) << "caught over the field's middle, not gone at its edge";
}

TEST_F(Butterflies, OnlyAShotBubbleTouchingItTakesIt) {
    Object* inGrid = CheckFallBall::Instance().Cell(0, 2)->GetComponent<Grid>()->Busy();
    Object* falling = CheckFallBall::Instance().Cell(0, 4)->GetComponent<Grid>()->Busy();
    falling->GetComponent<ball>()->StartFall();
    ASSERT_TRUE(run->LoadCatapult(BallColor::red));
    Object* launcher = run->Catapult();
    Object* other = engine::CreateObject("TopBorderLike");
    other->AddComponent<engine::CircleCollider2D>();
    engine::Ref<butterfly> b = Make(1);
    run->Step();
    for (Object* o : {inGrid, falling, launcher, other}) {
        b->OnTriggerEnter2D(o->GetComponent<engine::Collider2D>());
        run->Step();
        EXPECT_TRUE(b) << o->name() << " took the butterfly";
    }
    launcher->GetComponent<ball>()->setTarget = true;  // as once it is shot
    b->OnTriggerEnter2D(launcher->GetComponent<engine::Collider2D>());
    run->Step();
    EXPECT_FALSE(b);
}

TEST_F(Butterflies, OneMadeWhileTheLevelIsPausedStaysWhereItStarted) {
    mainscript::Instance->isPaused = true;
    engine::Ref<butterfly> b = Make(1);
    run->Step();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isPaused);
    const engine::Vec3 start = b->transform()->position();
    run->Step(120);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->transform()->position(), start);
}

}  // namespace
