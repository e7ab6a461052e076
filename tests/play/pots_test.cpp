// The pots: what a caught bubble pays (the pot's value, the double score, the bee hits), what a
// catch shows and sounds, and that a bubble is caught once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/rigidbody.h"
#include "field/CheckFallBall.h"
#include "field/MGameSwitch.h"
#include "play/BugScore.h"
#include "play/GamePoolManager.h"
#include "play/PoolAutoRecycle.h"
#include "play/Pot.h"
#include "support/level_scene.h"

using engine::Object;
using testsupport::LevelScene;

namespace {

// The rows fit (50 + 50 × stage 1 hits + pot × double score), times twice the stage 2 hits if
// there are any. For pot 10, double score 2 and hits 1/2 that is (50 + 50 + 20) × 4 = 480.
TEST(PotValue, ThePotsValueTheDoubleScoreAndTheBeeHits) {
    struct Case {
        int pot, doubleScore, stage1, stage2, value;
    };
    for (const Case& c : {Case{10, 1, 0, 0, 60}, Case{10, 2, 0, 0, 70}, Case{30, 2, 0, 0, 110},
                          Case{10, 1, 2, 0, 160}, Case{10, 1, 1, 1, 220}, Case{10, 2, 1, 2, 4 * (100 + 20)},
                          Case{10, 1, 0, 3, 6 * 60}, Case{0, 1, 0, 0, 50}}) {
        EXPECT_EQ(Pot::Value(c.pot, c.doubleScore, {c.stage1, c.stage2}), c.value)
            << "pot " << c.pot << " x" << c.doubleScore << ", hits " << c.stage1 << "/" << c.stage2;
    }
}

TEST(PotValue, TheBannerPartByTheColourWordOfThePot) {
    struct Case {
        const char* name;
        int part;
    };
    // The last two names hold two colour words each: "Bule" wins over "Purple" and "Pink" over
    // "Green" though they come later in the name, so the order of the tests decides, not the place
    // in the name. A name without a colour gives 4.
    for (const Case& c : {Case{"Pot_Bule", 0}, Case{"Pot_Pink", 1}, Case{"Pot_Green", 2}, Case{"Pot_Purple", 3},
                          Case{"Pot", 4}, Case{"Pot_PurpleBule", 0}, Case{"GreenPink", 1}})
        EXPECT_EQ(Pot::BannerIndex(c.name), c.part) << c.name;
}

TEST(BeeRecords, HitsAddUpByStageAndAPotTakesTheRecord) {
    BugScore::Reset();
    EXPECT_EQ(BugScore::GetScoreFormDic("ball12").CollisionStage1Number, 0);
    EXPECT_TRUE(BugScore::Dic_bugBallScore.empty()) << "asking stores nothing";
    BugScore::AddBallScore("ball12", 1);
    BugScore::AddBallScore("ball12", 2);
    // Stage 3 is counted with stage 2, which is why the three hits read as 1 and 2 below.
    BugScore::AddBallScore("ball12", 3);
    const BugStageData hits = BugScore::GetScoreFormDic("ball12");
    EXPECT_EQ(hits.CollisionStage1Number, 1);
    EXPECT_EQ(hits.CollisionStage2Number, 2);
    BugScore::RemoveBallScore("ball12");
    EXPECT_EQ(BugScore::GetScoreFormDic("ball12").CollisionStage2Number, 0);
}

// A level with one free-hanging bubble to drop into the pots by hand.
class Pots : public ::testing::Test {
protected:
    void SetUp() override {
        // The hit records are static and outlive a level, so those of an earlier test must go
        // before the new one starts.
        BugScore::Reset();
        run = std::make_unique<LevelScene>(3, 20, "1 1 1 1 1 1 0 0 0 0 0\n");
        // A failed assertion in SetUp keeps the test body from running, so no test works on a
        // level that has not opened.
        ASSERT_TRUE(run->UntilPlaying());
        // Every pot worth 10 here, whatever the level's layout says.
        for (Pot* pot : engine::FindObjectsOfType<Pot>()) pot->score = 10;
    }
    Pot* PotNamed(const std::string& name) {
        Object* o = engine::Find("MainCameraObject/Cups/" + name);
        return o ? o->GetComponent<Pot>() : nullptr;
    }
    /// A bubble of the field set falling, as the drop step does.
    Object* Falling(int col) {
        // The column must be one of 0 to 5, the ones that the field row above fills with bubbles;
        // the result is used without a null check.
        Object* b = CheckFallBall::Instance().Cell(0, col)->GetComponent<Grid>()->Busy();
        b->GetComponent<ball>()->StartFall();
        return b;
    }
    /// The contact the physics would hand the pot, at `at`.
    static engine::Collision2D Touch(Object* b, engine::Vec2 at) {
        engine::Collision2D c;
        c.gameObject = b;
        c.contacts.push_back({at, {0, 1}, 0});
        return c;
    }
    static int SplashesShown() {
        int n = 0;
        // Counts names that begin with "Splash_", and only pooled copies that are showing, so
        // splashes waiting in their pool are left out.
        for (Object* o : engine::AllObjects())
            n += o->name().rfind("Splash_", 0) == 0 && o->GetComponent<PoolAutoRecycle>() && o->activeInHierarchy();
        return n;
    }
    std::unique_ptr<LevelScene> run;
};

TEST_F(Pots, ACatchPaysSplashesSoundsAndRestartsTheBanner) {
    struct Case {
        const char* what;
        bool hitTop;
        int doubleScore;
        int stage1, stage2;
        int paid;
    };
    // A caught bubble is destroyed, so each case takes the next column; four cases fit in the six
    // filled ones.
    int col = 0;
    // With pots worth 10 the plain catch pays 50 + 10, the double score 50 + 20, and one hit of
    // each stage (50 + 50 + 10) × 2 = 220. The last case has a bee hit too and still pays nothing.
    for (const Case& c : {Case{"plain", false, 1, 0, 0, 60}, Case{"double score", false, 2, 0, 0, 70},
                          Case{"struck by bees", false, 1, 1, 1, 220},
                          Case{"a shot that hit the Rounded top border", true, 1, 1, 0, 0}}) {
        SCOPED_TRACE(c.what);
        Object* b = Falling(col++);
        b->GetComponent<ball>()->IsHitTopBorder = c.hitTop;
        // Hits are filed under the bubble's name, which is how the pot finds them when it catches
        // the bubble.
        for (int i = 0; i < c.stage1; ++i) BugScore::AddBallScore(b->name(), 1);
        for (int i = 0; i < c.stage2; ++i) BugScore::AddBallScore(b->name(), 2);
        mainscript::doubleScore = c.doubleScore;
        Pot* pot = PotNamed("Pot_Green");
        // All cases use the same pot, so its sum is cleared to show this catch alone.
        pot->paid = 0;
        const int score = mainscript::Score();
        engine::Audio::ClearPlayed();
        // Child 2 of the banner is the part that BannerIndex gives for a green pot.
        engine::ParticleSystem* sparks = engine::Find("Canvas_out")->Find("BottomBanner")->GetChild(2)->GetChild(0)
                                             ->GetComponent<engine::ParticleSystem>();
        // Stopped first, so that emission seen after the catch can only have been started by it.
        sparks->Stop();
        pot->OnCollisionEnter2D(Touch(b, {0.9f, -5.2f}));
        EXPECT_EQ(mainscript::Score() - score, c.paid);
        EXPECT_EQ(pot->paid, c.paid);
        EXPECT_TRUE(BugScore::Dic_bugBallScore.empty()) << "the record goes, paid or not";
        // The bubble is marked for destruction but still exists until a later frame, so its body
        // and collider can be read here. Both are already out of play, which keeps it from pushing
        // or touching anything meanwhile.
        EXPECT_TRUE(b->destroying());
        EXPECT_TRUE(b->GetComponent<engine::Rigidbody2D>()->isKinematic());
        EXPECT_FALSE(b->GetComponent<engine::CircleCollider2D>()->enabled());
        EXPECT_TRUE(sparks->isEmitting()) << "the pot's part of the banner starts again";
        EXPECT_EQ(SplashesShown(), 1);
        EXPECT_EQ(mainscript::Instance->potSounds, 1);
        // 13 frames are about 0.217 s, just past the 0.2 s for which the sound is counted.
        run->Step(13);
        EXPECT_EQ(mainscript::Instance->potSounds, 0) << "counted for 0.2 s";
        EXPECT_EQ(engine::Audio::Played().size(), 1u);
        run->Step(120);  // the splash goes back to its pool, the pot sound's quiet time ends
        EXPECT_EQ(SplashesShown(), 0);
    }
    // The double score is static and would change what later tests are paid.
    mainscript::doubleScore = 1;
}

TEST_F(Pots, ABubbleTouchingTwoPotsInOneStepPaysOnce) {
    Object* b = Falling(0);
    const int score = mainscript::Score();
    // Contacts of one step are handed out after it, one pot after the other.
    PotNamed("Pot_Pink")->OnCollisionEnter2D(Touch(b, {-1, -5.2f}));
    PotNamed("Pot_Green")->OnCollisionEnter2D(Touch(b, {-0.9f, -5.2f}));
    // The same pot gets the contact a second time, as well as the second pot, and neither may pay:
    // the total stays at one catch of 50 + 10.
    PotNamed("Pot_Green")->OnCollisionEnter2D(Touch(b, {-0.9f, -5.2f}));
    EXPECT_EQ(mainscript::Score() - score, 60);
    EXPECT_EQ(PotNamed("Pot_Pink")->paid, 60);
    EXPECT_EQ(PotNamed("Pot_Green")->paid, 0);
    EXPECT_EQ(SplashesShown(), 1);
}

TEST_F(Pots, WhatIsNoBubbleIsNotCaught) {
    // A bare object without a ball component must leave the score, the object and the splashes as
    // they were.
    Object* stone = engine::CreateObject("Stone");
    const int score = mainscript::Score();
    PotNamed("Pot_Bule")->OnCollisionEnter2D(Touch(stone, {0, -5.2f}));
    EXPECT_EQ(mainscript::Score(), score);
    EXPECT_FALSE(stone->destroying());
    EXPECT_EQ(SplashesShown(), 0);
}

TEST_F(Pots, TheOldScoreShowPaysThePotTimesTheDoubleScoreAndKeepsTheRecord) {
    MGameSwitch::UseOldScoreShow = true;
    Object* b = Falling(0);
    BugScore::AddBallScore(b->name(), 2);
    mainscript::doubleScore = 2;
    const int score = mainscript::Score();
    PotNamed("Pot_Purple")->OnCollisionEnter2D(Touch(b, {2.7f, -5.2f}));
    // 10 × 2, with neither the base of 50 nor the bee hit; the other rule would pay (50 + 20) × 2
    // = 140.
    EXPECT_EQ(mainscript::Score() - score, 20);
    EXPECT_EQ(BugScore::GetScoreFormDic(b->name()).CollisionStage2Number, 1);
    // Both switches are static, so they are put back for the tests that follow.
    MGameSwitch::UseOldScoreShow = false;
    mainscript::doubleScore = 1;
}

}  // namespace
