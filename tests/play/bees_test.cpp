// The bees of the combos, their hit lights and the combo display: bees called and sent away by
// the combo, a falling bubble striking a bee and what its pot then pays, the lights' grades and
// the combo number and praise fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/rigidbody.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "field/CheckFallBall.h"
#include "play/Bug.h"
#include "play/BugScore.h"
#include "play/EffectManger.h"
#include "play/GamePoolManager.h"
#include "play/GameShowCombo.h"
#include "play/NumberGlyphs.h"
#include "play/Pot.h"
#include "support/level_scene.h"

using engine::Object;
using engine::Vec3;
using testsupport::LevelScene;

namespace {

// Runs each test in a level scene already in play, and drives the combo through the controller
// just as a shot would. Hits are either real physics contacts or hand-made collisions passed
// straight to the handlers.
class Bees : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<LevelScene>(3, 30, "1 1 2 2 3 3 1 1 2 2 3\n2 2 3 3 1 1 2 2 3 3\n");
        ASSERT_TRUE(run->UntilPlaying());
        ms = mainscript::Instance.get();
    }
    // Rounds to the nearest frame: 1.7 s is 102 frames and 0.05 s is 3.
    void Seconds(float s) { run->Step(static_cast<int>(s * 60 + 0.5f)); }
    /// The combo rises by one, as a popping shot makes it.
    void Pop() { ms->ComboCount(ms->ComboCount() + 1); }
    static size_t Seated() { return Bug::SeatedBugs().size(); }
    static Object* Seat(size_t i) { return engine::Find("Spiders")->GetChild(static_cast<int>(i)); }
    static std::string Animation(Bug* bee) {
        return bee->gameObject()->Find("bee")->GetComponent<engine::Armature>()->lastAnimationName();
    }
    /// A bubble of the field set falling, as the drop step does.
    Object* Falling(int col) {
        // Takes the bubble from the top row, so the column must hold one. It keeps its place until
        // a test moves it or frames are run.
        Object* b = CheckFallBall::Instance().Cell(0, col)->GetComponent<Grid>()->Busy();
        b->GetComponent<ball>()->StartFall();
        return b;
    }
    // Builds a collision with one contact, so a handler can be called directly without bringing
    // two bodies together.
    static engine::Collision2D Touch(Object* other) {
        engine::Collision2D c;
        c.gameObject = other;
        c.contacts.push_back({{0, 0}, {0, 1}, 0});
        return c;
    }

    std::unique_ptr<LevelScene> run;
    // Not owned: it belongs to the scene in run and is set only once the level is playing.
    mainscript* ms = nullptr;
};

TEST_F(Bees, CombosCallBeesToTheirSeatsAndSixUpgradeInstead) {
    // Eight bees for six seats, so filling every seat does not empty the pool.
    ASSERT_EQ(GamePoolManager::Instance()->IdleCount("bug"), 8u) << "made ready at level start";
    GameShowCombo* combo = GameShowCombo::GetGameShowCombo();
    for (int n = 1; n <= 6; ++n) {
        Pop();
        EXPECT_EQ(Seated(), static_cast<size_t>(n)) << "a flying bee counts as seated";
        EXPECT_EQ(combo->GetCombonumber(), n);
    }
    for (Bug* bee : Bug::SeatedBugs()) {
        EXPECT_TRUE(bee->flying());
        EXPECT_TRUE(bee->GetComponent<engine::CircleCollider2D>()->isTrigger());
    }
    // Long enough for the last bee called to finish its flight, as all six were called in the same
    // frame.
    Seconds(1.7f);
    for (Bug* bee : Bug::SeatedBugs()) {
        EXPECT_FALSE(bee->flying());
        // A zero local position means the bee is a child of its seat and has reached it exactly.
        EXPECT_EQ(bee->transform()->localPosition(), Vec3{}) << "on its seat's centre";
        EXPECT_FALSE(bee->GetComponent<engine::CircleCollider2D>()->isTrigger()) << "solid once seated";
        EXPECT_EQ(bee->BugStage(), 1);
        EXPECT_EQ(Animation(bee), "Anim_bee");
    }
    // Six seated: each call upgrades one more, then only the number rises.
    for (int n = 1; n <= 7; ++n) {
        Pop();
        int upgraded = 0;
        for (Bug* bee : Bug::SeatedBugs()) upgraded += bee->color == 1;
        // The seventh call finds no plain bee left, so the count stays at six while the combo
        // number goes on from 6 to 13.
        EXPECT_EQ(upgraded, std::min(n, 6));
        EXPECT_EQ(Seated(), 6u);
    }
    EXPECT_EQ(combo->GetCombonumber(), 13);
    for (Bug* bee : Bug::SeatedBugs()) {
        EXPECT_EQ(bee->BugStage(), 2);
        EXPECT_EQ(Animation(bee), "Anim_bee_x2");
        EXPECT_TRUE(bee->gameObject()->Find("Vfx_bee_over/Sparks")->GetComponent<engine::ParticleSystem>()->isPlaying());
    }
}

TEST_F(Bees, ABrokenComboSendsUpToTwoAwayBackToTheirPool) {
    struct Case {
        int seated, left;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{5, 3}}) {
        SCOPED_TRACE(c.seated);
        for (int i = 0; i < c.seated; ++i) Pop();
        Seconds(0.5f);  // sent away while still flying in
        // Taken after the calls, so the bees in flight are already out of the pool. With five
        // called, 3 of the 8 are idle, and the two sent away bring that to 5.
        const size_t idle = GamePoolManager::Instance()->IdleCount("bug");
        // Setting the combo to zero is what sends bees away, two at most. It works again when the
        // combo is already zero, which the loops that empty the seats rely on.
        ms->ComboCount(0);
        EXPECT_EQ(Seated(), static_cast<size_t>(c.left));
        EXPECT_EQ(GameShowCombo::GetGameShowCombo()->GetCombonumber(), 0);
        Seconds(2.1f);
        EXPECT_EQ(GamePoolManager::Instance()->IdleCount("bug"), idle) << "still flying off";
        // Brings the wait to 2.3 s, so a leaving bee returns to the pool somewhere between 2.1 and
        // 2.3 s.
        Seconds(0.2f);
        EXPECT_EQ(GamePoolManager::Instance()->IdleCount("bug"), idle + static_cast<size_t>(c.seated - c.left));
        EXPECT_EQ(Seated(), static_cast<size_t>(c.left)) << "the flight in stopped when it left";
        while (Seated() > 0) ms->ComboCount(0);
        // Lets the remaining bees get back, so the next case starts with a full pool.
        Seconds(2.5f);
    }
    // A bee that was upgraded and left starts afresh when called again.
    for (int i = 0; i < 7; ++i) Pop();
    while (Seated() > 0) ms->ComboCount(0);
    Seconds(2.5f);
    // Takes a bee from a pool where one had been upgraded. Its colour and stage must both be back
    // at their first values.
    Pop();
    ASSERT_EQ(Seated(), 1u);
    EXPECT_EQ(Bug::SeatedBugs()[0]->color, 0);
    EXPECT_EQ(Bug::SeatedBugs()[0]->BugStage(), 1);
}

TEST_F(Bees, AFallingBubbleStrikesABeeAndItsPotPaysForTheHit) {
    Pop();
    Seconds(1.7f);
    ASSERT_EQ(Seated(), 1u);
    Bug* bee = Bug::SeatedBugs()[0];
    const Vec3 seat = bee->transform()->position();
    Object* b = Falling(0);
    // One unit above the seat and slightly to the side, so the strike comes from real physics and
    // not from an overlap at the start.
    b->transform()->SetPosition(seat + Vec3{0.05f, 1.0f, 0});
    b->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});  // straight down onto the bee
    const Object* lights = engine::Find("BallHitEffect");
    // Lights are counted as children of the pool object: one that is lent to a bubble moves under
    // it and leaves the count one lower.
    const int pooled = lights->transform()->childCount();
    engine::Audio::ClearPlayed();
    // Waits up to 120 frames for the hit to appear in the record, which is kept under the bubble's
    // name.
    ASSERT_TRUE(run->RunUntil([&] { return BugScore::GetScoreFormDic(b->name()).CollisionStage1Number > 0; }, 120));
    EXPECT_EQ(BugScore::GetScoreFormDic(b->name()).CollisionStage2Number, 0);
    EXPECT_EQ(b->GetComponent<ball>()->HitBug1(), 1);
    EXPECT_EQ(EffectManger::Instance().GetBallGrade(b), 1);
    EXPECT_EQ(lights->transform()->childCount(), pooled - 1) << "a light went onto the bubble";
    EXPECT_EQ(engine::Audio::Played().back().clip.find("bug") != std::string::npos, true);
    EXPECT_GT(b->GetComponent<engine::Rigidbody2D>()->velocity().y, 0) << "the bubble bounced off";
    // Out of the bee's way, so that it strikes once.
    b->transform()->SetPosition({0, -4.6f, 0});
    b->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
    // Three frames after the strike the bee is still pushed away; the 12 frames that follow must
    // bring it back exactly to its seat.
    Seconds(0.05f);
    EXPECT_GT(Vec3::Distance(bee->transform()->position(), seat), 0.05f) << "knocked back";
    Seconds(0.2f);
    EXPECT_EQ(bee->transform()->position(), seat) << "and back on its seat";

    // The pot that catches it pays 50 more for the hit and takes the light back.
    Pot* pot = engine::Find("MainCameraObject/Cups/Pot_Green")->GetComponent<Pot>();
    // Gives the pot's own part a known value, so the sum below is 110, of which 50 is for the hit
    // on the bee.
    pot->score = 10;
    const int score = mainscript::Score();
    // Calls the handler directly, so the catch does not depend on the bubble's path into the pot.
    pot->OnCollisionEnter2D(Touch(b));
    EXPECT_EQ(mainscript::Score() - score, 50 + 10 + 50);
    EXPECT_EQ(lights->transform()->childCount(), pooled);
}

TEST_F(Bees, HitsAreRecordedByStageAndBuzzAtMostFourTimesIn03Seconds) {
    for (int i = 0; i < 7; ++i) Pop();  // six bees, one of them upgraded
    Seconds(1.7f);
    Bug* plain = nullptr;
    Bug* upgraded = nullptr;
    // Sorts the bees by stage into the two pointers; of the five plain ones the last seen is kept.
    for (Bug* bee : Bug::SeatedBugs()) (bee->BugStage() == 2 ? upgraded : plain) = bee;
    ASSERT_TRUE(plain && upgraded);
    Object* b = Falling(1);
    plain->OnCollisionEnter2D(Touch(b));
    upgraded->OnCollisionEnter2D(Touch(b));
    EXPECT_EQ(BugScore::GetScoreFormDic(b->name()).CollisionStage1Number, 1);
    EXPECT_EQ(BugScore::GetScoreFormDic(b->name()).CollisionStage2Number, 1);

    // Has no ball component, so the bee must ignore it and no hit may be recorded under its name.
    Object* stone = engine::CreateObject("Stone");
    plain->OnCollisionEnter2D(Touch(stone));
    EXPECT_TRUE(BugScore::GetScoreFormDic("Stone").CollisionStage1Number == 0) << "only bubbles count";

    // Waits out the buzzes of the two hits above, which would otherwise use up part of the four
    // allowed.
    Seconds(0.5f);
    engine::Audio::ClearPlayed();
    std::vector<Object*> five;
    for (int col = 2; col < 7; ++col) five.push_back(Falling(col));
    // All five hits come within one frame on one bee, each from a different bubble: the fifth
    // makes no sound but is still recorded.
    for (Object* o : five) plain->OnCollisionEnter2D(Touch(o));
    int buzzes = 0;
    for (const auto& p : engine::Audio::Played()) buzzes += p.clip.find("bug") != std::string::npos;
    EXPECT_EQ(buzzes, 4);
    for (Object* o : five) EXPECT_EQ(BugScore::GetScoreFormDic(o->name()).CollisionStage1Number, 1) << "silent or not";
    Seconds(0.35f);
    // The count of recent buzzes has run down to zero after 21 frames, which makes room for new
    // ones.
    EXPECT_EQ(ms->bugSounds, 0);
}

TEST_F(Bees, ABubblesLightBrightensOnItsFirstThreeHits) {
    EffectManger& fx = EffectManger::Instance();
    Object* b = Falling(0);
    // The fourth value repeats the third: a further hit changes neither the light nor the grade,
    // which stops at 3.
    const float alphas[] = {0.5f, 0.8f, 1, 1};
    for (float alpha : alphas) {
        fx.SetBallEffect(b);
        Object* light = b->Find("BallLight");
        ASSERT_NE(light, nullptr);
        EXPECT_FLOAT_EQ(light->GetComponent<engine::SpriteRenderer>()->color().a, alpha);
    }
    EXPECT_EQ(fx.GetBallGrade(b), 3);
    fx.RecoverBallEffect(b);
    EXPECT_EQ(b->Find("BallLight"), nullptr);
    EXPECT_EQ(fx.GetBallGrade(b), 3) << "the grade stays";

    // With the pool empty a first hit gives neither light nor grade.
    Object* pool = engine::Find("BallHitEffect");
    while (pool->transform()->childCount() > 0) pool->GetChild(0)->transform()->SetParent(nullptr);
    Object* other = Falling(1);
    fx.SetBallEffect(other);
    EXPECT_EQ(fx.GetBallGrade(other), 0);
}

TEST_F(Bees, TheComboNumberShowsFromTwoWhereTheShotLanded) {
    GameShowCombo* combo = GameShowCombo::GetGameShowCombo();
    Object* text = engine::Find("Canvas")->Find("ComboText");
    Object* burst = engine::Find("GameShowCombo")->Find("Vfx_Combo_effect");
    auto* number = text->Find("text")->GetComponent<NumberGlyphs>();
    // With an argument the call sets and shows the number; without one, as in other tests, it only
    // reads it.
    combo->GetCombonumber(1);
    EXPECT_FALSE(text->activeSelf());
    combo->GetCombonumber(2);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(text->transform()->position(), (Vec3{-1000, -1000, 0})) << "before any landing: off the screen";

    combo->ShotBallPostion = {1, 2, 0};
    combo->GetCombonumber(3);
    EXPECT_EQ(text->transform()->position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(number->text, "3");
    EXPECT_TRUE(burst->activeSelf());
    // The burst appears 0.7 below the landing point: 2 - 0.7 = 1.3.
    EXPECT_EQ(burst->transform()->position(), (Vec3{1, 1.3f, 0}));
    // The glyphs are built during a frame, so one must pass before they are counted; one digit
    // gives one glyph.
    run->Step();
    EXPECT_EQ(number->shownGlyphs(), 1);
    Seconds(1.05f);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_FALSE(burst->activeSelf());
    // The landing point is put back once the display ends, so the next number cannot appear where
    // an old shot landed.
    EXPECT_EQ(combo->ShotBallPostion, combo->EAMPPos);
}

TEST(ComboFonts, EachColourHasItsNumberFont) {
    struct Case {
        BallColor color;
        int font;
    };
    // Five colours have a font of their own; the other kinds tested fall back to font 0, which is
    // also the blue one.
    for (const Case& c : {Case{BallColor::blue, 0}, Case{BallColor::green, 1}, Case{BallColor::red, 2},
                          Case{BallColor::violet, 3}, Case{BallColor::yellow, 4}, Case{BallColor::stone, 0},
                          Case{BallColor::random, 0}, Case{BallColor::centerball, 0}, Case{BallColor::bomb, 0}})
        EXPECT_EQ(GameShowCombo::FontIndex(c.color), c.font) << EnumName(c.color);
}

}  // namespace
