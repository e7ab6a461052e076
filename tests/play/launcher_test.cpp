// The launcher on the real level scene: the aim gates, the aiming line's bounce point, the
// landing preview's cell, the ball swap, and the counting of combos, double score and stars.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/line.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "field/CheckFallBall.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/creatorBall.h"
#include "play/BallShotPoint.h"
#include "play/BoostMaskContral.h"
#include "play/DrawLine.h"
#include "play/GameShowCombo.h"
#include "play/LinePoint.h"
#include "play/ShotBallBGAnimation.h"
#include "play/ThreadManager.h"
#include "progress/mFunctionManager.h"
#include "play/Bug.h"
#include "play/GamePoolManager.h"
#include "support/level_scene.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using testsupport::LevelScene;

namespace {

const std::string kEmpty = "0 0 0 0 0 0 0 0 0 0 0";
const std::string kFull = "1 1 1 1 1 1 1 1 1 1 1";

Object* CellAt(int r, int c) { return CheckFallBall::Instance().Cell(r, c); }

TEST(AimAngle, TheTouchMustLieMoreThanHalfAUnitAboveAndToASide) {
    struct Case {
        Vec2 offset;
        bool valid;
        float degrees;
    };
    const Case cases[] = {
        {{2, 0.5f}, false, 0}, {{2, 0.51f}, true, -75.69f}, {{-3, 0.6f}, true, 78.69f},
        {{1, 1}, true, -45},   {{-1, 1}, true, 45},          {{0, 3}, false, 0},
        {{2, -1}, false, 0},
    };
    for (const Case& k : cases) {
        float a = 999;
        EXPECT_EQ(BallShotPoint::AimAngle(k.offset, a), k.valid) << k.offset.x << "," << k.offset.y;
        if (k.valid) {
            EXPECT_NEAR(a, k.degrees, 0.01f) << k.offset.x << "," << k.offset.y;
        }
    }
}

// A level with bubbles in the top rows and the launcher loaded with blue.
class Launcher : public ::testing::Test {
protected:
    void Open(std::vector<std::string> rows) {
        run.reset();
        run = std::make_unique<LevelScene>(0, 20, testsupport::Rows(rows));
        ASSERT_TRUE(run->UntilPlaying());
        ASSERT_TRUE(run->LoadCatapult(BallColor::blue));
        pointer = engine::Find("BallShotPoint")->GetComponent<BallShotPoint>();
        launcher = pointer->transform()->position();
    }
    void TearDown() override { mFunctionManager::GetmGameEffecting(mFunctionManager::GameEffectType::None); }
    Vec3 Screen(Vec2 world) { return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}); }
    /// Holds the touch at a world point for `frames` frames.
    void Hold(Vec2 world, int frames = 2) {
        Vec3 s = Screen(world);
        engine::Input::FeedPointerDown({s.x, s.y});
        run->Step(frames);
    }
    void Release(Vec2 world) {
        Vec3 s = Screen(world);
        engine::Input::FeedPointerUp({s.x, s.y});
        run->Step();
    }
    bool DotsShown() {
        for (Object* o : engine::AllObjects())
            if (o->GetComponent<LinePoint>() && o->GetComponent<engine::SpriteRenderer>()->enabled()) return true;
        return false;
    }
    Object* Ghost() { return DrawLine::GetDraswLine()->GetPrefabPoint(); }
    Object* Predicted() { return GameBallPositionData::Instance().GetmNextBall(); }

    std::unique_ptr<LevelScene> run;
    BallShotPoint* pointer = nullptr;
    Vec2 launcher;
};

TEST_F(Launcher, TheAimGates) {
    Open({kFull, kFull});
    // A valid aim turns the pointer; one too low is refused, with no line, the pointer kept.
    Hold(launcher + Vec2(2, 2));
    EXPECT_NEAR(pointer->transform()->rotation(), -45, 0.01f);
    EXPECT_FALSE(MGameSwitch::CloseLineOnAngle());
    EXPECT_TRUE(DotsShown());
    engine::Input::FeedPointerMove({Screen(launcher + Vec2(2, 0.5f)).x, Screen(launcher + Vec2(2, 0.5f)).y});
    run->Step();
    EXPECT_TRUE(MGameSwitch::CloseLineOnAngle());
    EXPECT_FALSE(DotsShown());
    EXPECT_NEAR(pointer->transform()->rotation(), -45, 0.01f);
    Release(launcher + Vec2(2, 0.5f));

    // High enough above the launcher but below the line under which a release does not shoot.
    Vec2 low{2, BallShotPoint::kLowestShotY - 0.05f};
    ASSERT_GT(low.y - launcher.y, 0.5f);
    Hold(low);
    EXPECT_TRUE(MGameSwitch::CloseLineOnAngle());
    engine::Ref<Object> loaded = run->Catapult();
    Release(low);
    EXPECT_FALSE(loaded->GetComponent<ball>()->launched);
    // The release gate on its own: aimed well, then let go below that line.
    Hold(launcher + Vec2(2, 2));
    ASSERT_FALSE(MGameSwitch::CloseLineOnAngle());
    Release(low);
    EXPECT_FALSE(loaded->GetComponent<ball>()->launched);

    // Blocked with no touch tracked: nothing is written.
    MGameSwitch::CloseLineOnAngle(false);
    MGameSwitch::GetGameLogicActiveStatue(false);
    run->Step(2);
    EXPECT_FALSE(MGameSwitch::CloseLineOnAngle());
    MGameSwitch::GetGameLogicActiveStatue(true);

    // Pressed while swapping is banned: no aim until the first frame after the ban.
    MGameSwitch::LeadManager::IsBanChangeBall(true);
    Hold(launcher + Vec2(-1, 2));
    EXPECT_TRUE(MGameSwitch::CloseLineOnAngle());
    MGameSwitch::LeadManager::IsBanChangeBall(false);
    run->Step();
    EXPECT_FALSE(MGameSwitch::CloseLineOnAngle());
    Release(launcher + Vec2(-1, 2));
}

TEST_F(Launcher, ABoostShowsStrokesExactlyWhileTheAimIsValid) {
    Open({kFull});
    mFunctionManager::GetmGameEffecting(mFunctionManager::GameEffectType::ColorBall);
    Hold(launcher + Vec2(1, 3));
    EXPECT_TRUE(MGameSwitch::GetGameShowLine());
    EXPECT_TRUE(engine::Find("Line")->GetComponent<engine::LineRenderer>()->enabled());
    engine::Input::FeedPointerMove({Screen(launcher + Vec2(1, 0.2f)).x, Screen(launcher + Vec2(1, 0.2f)).y});
    run->Step();
    EXPECT_FALSE(MGameSwitch::GetGameShowLine());
    EXPECT_FALSE(engine::Find("Line")->GetComponent<engine::LineRenderer>()->enabled());
}

TEST_F(Launcher, TheLineBouncesOffTheSideWall) {
    Open({kFull, kFull, kFull});
    // Slope -1/2 to the left: the inner face of the left wall (x = -3.9) is met 1.95 higher.
    Hold(launcher + Vec2(-3, 1.5f));
    const auto& wp = DrawLine::waypoints();
    EXPECT_NEAR(wp[0].x, launcher.x, 1e-4);
    EXPECT_NEAR(wp[1].x, -3.9f, 0.02f);
    EXPECT_NEAR(wp[1].y, launcher.y + 1.95f, 0.02f);
    Vec2 out = (wp[2] - wp[1]).Normalized();
    EXPECT_NEAR(out.x, 2 / std::sqrt(5.0f), 0.01f);  // the x of the direction turned round
    EXPECT_NEAR(out.y, 1 / std::sqrt(5.0f), 0.01f);
    // Behind a bounce the cell is predicted but the ghost stays parked. The line off the left wall
    // meets the right wall below the field first, so the cell lies behind a second bounce.
    EXPECT_NE(Predicted(), nullptr);
    EXPECT_EQ(Ghost()->transform()->position(), GameBallPositionData::Instance().DefaultPos);
}

TEST(LineClamp, TheContinuationEndsWhereItCrossesTwoAndAHalf) {
    engine::Engine eng;
    Object* o = engine::CreateObject("stroke");
    auto* l = o->AddComponent<engine::LineRenderer>();
    l->SetPositionCount(2);
    DrawLine line;
    struct Case {
        Vec3 a, b, end;
    };
    const Case cases[] = {
        {{-3.4f, -1.6f, 0}, {4.770f, 4.167f, 0}, {-2.5f, -0.965f, 0}},  // after the left wall
        {{-3.4f, -1.6f, 0}, {-3.0f, -1.0f, 0}, {-3.0f, -1.0f, 0}},     // already short of it
        {{3.4f, -1.6f, 0}, {-4.770f, 4.167f, 0}, {2.5f, -0.965f, 0}},  // after the right wall
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},                             // collapsed: left alone
    };
    for (const Case& k : cases) {
        l->SetPosition(0, k.a);
        l->SetPosition(1, k.b);
        line.UpdateLine(l);
        EXPECT_NEAR(l->GetPosition(1).x, k.end.x, 1e-3);
        EXPECT_NEAR(l->GetPosition(1).y, k.end.y, 1e-3);
        EXPECT_FALSE(std::isnan(l->GetPosition(1).y));
    }
}

TEST_F(Launcher, StraightUpIntoAGapAndAtABubble) {
    // Row 0 has a gap over the launcher, with nothing below it.
    Open({"1 1 1 1 1 0 1 1 1 1 1", "1 1 1 1 0 0 1 1 1 1 1"});
    Hold(launcher + Vec2(0.01f, 5));
    EXPECT_EQ(Predicted(), CellAt(0, 5));
    Release(launcher + Vec2(0.01f, 5));

    Open({kFull, kFull, kFull});
    Vec2 up = launcher + Vec2(0.01f, 5);
    Hold(up);
    Object* cell = Predicted();
    EXPECT_EQ(cell, CellAt(3, 5));
    EXPECT_EQ(Ghost()->transform()->position(), cell->transform()->position());
    engine::Ref<Object> shot = run->Catapult();
    Release(up);
    ASSERT_TRUE(run->RunUntil([&] { return shot->GetComponent<ball>()->mesh.get() == cell; }, 200));
}

TEST_F(Launcher, ASoapBubbleOnThePathShowsTheGhostThereAndPredictsBehindIt) {
    Open({kFull, kFull, "0 0 0 0 0 16 0 0 0 0 0"});
    ASSERT_EQ(CellAt(2, 5)->GetComponent<Grid>()->Busy()->tag(), "soap");
    Hold(launcher + Vec2(0.01f, 5));
    // Predicted against the blue bubble behind, in the soap's row (its own cell counts as free).
    EXPECT_TRUE(Predicted() == CellAt(2, 5) || Predicted() == CellAt(2, 6));
    Vec3 ghost = Ghost()->transform()->position();
    EXPECT_LT(ghost.y, CellAt(2, 5)->transform()->position().y - 0.3f);  // below the soap bubble
    EXPECT_NEAR(DrawLine::waypoints()[1].y, CellAt(2, 5)->transform()->position().y, 0.4f);
    // The shot bursts the soap bubble on its way and lands where predicted.
    engine::Ref<Object> cell = Predicted();
    engine::Ref<Object> shot = run->Catapult();
    Release(launcher + Vec2(0.01f, 5));
    ASSERT_TRUE(run->RunUntil([&] { return shot && shot->GetComponent<ball>()->mesh.get() == cell.get(); }, 200));
}

TEST_F(Launcher, AWaitingColourBallShowsItsAreaAroundThePredictedCell) {
    Open({kFull, kFull, kFull});
    BoostMaskContral::mBoostType = BoostType::ColorBallBoost;
    Hold(launcher + Vec2(0.01f, 5));
    BoostMaskContral::mBoostType = BoostType::None;
    Object* cell = Predicted();
    ASSERT_EQ(cell, CellAt(3, 5));
    Object* area = engine::Find("EffectAreaShow");
    int placed = 0, opaque = 0;
    for (engine::Transform* t : area->transform()->children()) {
        if (t->localPosition() == Vec3(5.72f, 1, 0)) continue;
        ++placed;
        EXPECT_LT(Vec2::Distance(t->position(), cell->transform()->position()), 1.5f);
        opaque += t->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->color().a == 1;
    }
    EXPECT_EQ(placed, 19);  // the cell, its 6 neighbours and the next ring
    EXPECT_EQ(opaque, 7);   // the bubbles of rows 1 and 2 within reach
    // Releasing parks the area again.
    Release(launcher + Vec2(0.01f, 5));
    for (engine::Transform* t : area->transform()->children()) EXPECT_EQ(t->localPosition(), Vec3(5.72f, 1, 0));
}

TEST_F(Launcher, APredictionLastsOnlyAsLongAsItsAim) {
    Open({kFull, kFull});
    Hold(launcher + Vec2(0.5f, 5));
    ASSERT_NE(Predicted(), nullptr);
    // The same aim now meets nothing to land against: the earlier cell is not kept for it.
    DrawLine* line = DrawLine::GetDraswLine();
    std::vector<Object*> hide{engine::Find("TopBorder")};
    for (Object* o : engine::AllObjects())
        if (o->layer() == GameLayers::Ball) hide.push_back(o);
    for (Object* o : hide) o->SetActive(false);
    run->Step();
    EXPECT_EQ(Predicted(), nullptr);
    EXPECT_EQ(Ghost()->transform()->position(), GameBallPositionData::Instance().DefaultPos);
    EXPECT_TRUE(line->draw());
}

TEST_F(Launcher, TheRoundedTopBorderPredictsNoCell) {
    // The Rounded mode sends a shot back down from the top border: a cell up there is no landing.
    run.reset();
    // (Bubbles beside the centre one: a lone centre bubble is a cleared field, and the level ends.)
    run = std::make_unique<LevelScene>(1, 20, testsupport::Rows({kEmpty, kEmpty, kEmpty, kEmpty, "0 0 0 0 2 7 3 0 0 0 0"}));
    ASSERT_TRUE(run->UntilPlaying());
    launcher = run->Catapult()->transform()->position();
    Hold(launcher + Vec2(-3, 8));
    EXPECT_TRUE(DrawLine::GetDraswLine()->draw());
    EXPECT_EQ(Predicted(), nullptr);
    // Also when the path gets there off both side walls: right, left, then the top.
    Vec3 s = Screen(launcher + Vec2(3.62f, 2.5f));
    engine::Input::FeedPointerMove({s.x, s.y});
    run->Step(2);
    EXPECT_NEAR(DrawLine::waypoints()[1].x, 3.9f, 0.02f);
    EXPECT_EQ(Predicted(), nullptr);
}

TEST_F(Launcher, ASoapBubbleBeforeTheRoundedTopBorderPredictsNoCell) {
    // The shot bursts the soap bubble and flies on to the top border, which sends it back: the
    // cell beside the soap bubble is not its landing.
    run.reset();
    run = std::make_unique<LevelScene>(1, 20, testsupport::Rows({kEmpty, kEmpty, "0 0 0 0 0 0 0 0 16 0 0", kEmpty,
                                                                 "0 0 0 0 2 7 3 0 0 0 0"}));
    ASSERT_TRUE(run->UntilPlaying());
    launcher = run->Catapult()->transform()->position();
    Object* soap = engine::FindGameObjectsWithTag("soap").front();
    Hold(Vec2(soap->transform()->position()));
    EXPECT_TRUE(DrawLine::GetDraswLine()->draw());
    EXPECT_EQ(Predicted(), nullptr);
    EXPECT_EQ(Ghost()->transform()->position(), GameBallPositionData::Instance().DefaultPos);
}

TEST_F(Launcher, TheSwapRules) {
    Open({kFull});
    mainscript* ms = mainscript::Instance.get();
    Grid* cat = ms->GetBoxCatapult_Grid();
    Grid* sec = ms->GetBoxSecond_Grid();
    ASSERT_TRUE(run->RunUntil([&] { return sec->Busy() != nullptr; }, 60));
    struct Refusal {
        const char* what;
        std::function<void()> set, undo;
    };
    engine::Ref<Object> keptSecond;
    const std::vector<Refusal> refusals = {
        {"swapping banned", [] { MGameSwitch::LeadManager::IsBanChangeBall(true); },
         [] { MGameSwitch::LeadManager::IsBanChangeBall(false); }},
        {"a swap animating", [&] { ms->IsChangingBoost = true; }, [&] { ms->IsChangingBoost = false; }},
        {"a boost bubble loaded", [&] { ms->BallIsBoost = true; }, [&] { ms->BallIsBoost = false; }},
        {"the next slot empty",
         [&] {
             keptSecond = sec->Busy();
             sec->CleanBusy();
         },
         [&] { sec->Busy(keptSecond.get()); }},
    };
    for (const Refusal& r : refusals) {
        Object* a = cat->Busy();
        Object* b = sec->Busy();
        r.set();
        ThreadManager::IsAgainCount = false;
        ms->ChangeBoost();
        EXPECT_TRUE(ThreadManager::IsAgainCount) << r.what << ": the idle count restarts";
        r.undo();
        EXPECT_EQ(cat->Busy(), a) << r.what;
        EXPECT_EQ(sec->Busy(), b) << r.what;
    }

    engine::Ref<Object> a = cat->Busy(), b = sec->Busy();
    ms->ChangeBoost();
    EXPECT_EQ(cat->Busy(), b.get());
    EXPECT_EQ(sec->Busy(), a.get());
    EXPECT_FALSE(a->GetComponent<ball>()->newBall);
    EXPECT_TRUE(Grid::waitForAnim);
    run->Step(10);
    ms->ChangeBoost();  // within 0.4 s of the first
    EXPECT_EQ(cat->Busy(), b.get());
    run->Step(12);
    EXPECT_TRUE(b->GetComponent<ball>()->newBall);
    EXPECT_FALSE(Grid::waitForAnim);
    EXPECT_NEAR(Vec3::Distance(b->transform()->position(), cat->transform()->position()), 0, 1e-3);
    EXPECT_NEAR(Vec3::Distance(a->transform()->position(), sec->transform()->position()), 0, 1e-3);
    run->Step(4);
    EXPECT_FALSE(ms->GetIsChangingBoost());
    ms->ChangeBoost();
    EXPECT_EQ(cat->Busy(), a.get());
}

TEST_F(Launcher, APressOnTheLauncherSwapsOnlyWhilePlaying) {
    Open({kFull});
    mainscript* ms = mainscript::Instance.get();
    Grid* cat = ms->GetBoxCatapult_Grid();
    ASSERT_TRUE(run->RunUntil([&] { return ms->GetBoxSecond_Grid()->Busy() != nullptr; }, 60));
    struct Case {
        GameState state;
        bool swaps;
    };
    for (const Case& k : {Case{GameState::Pause, false}, Case{GameState::WaitForTarget2, false}, Case{GameState::Playing, true}}) {
        Object* before = cat->Busy();
        GamePlay::GameStatus(k.state);
        Hold(launcher, 1);
        Release(launcher);
        EXPECT_EQ(cat->Busy() != before, k.swaps) << EnumName(k.state);
        EXPECT_FALSE(before->GetComponent<ball>()->launched);  // too low to shoot
        run->Step(30);
    }
}

TEST_F(Launcher, TheBoostHandOverAndTakeBack) {
    Open({kFull});
    mainscript* ms = mainscript::Instance.get();
    Grid* cat = ms->GetBoxCatapult_Grid();
    Grid* sec = ms->GetBoxSecond_Grid();
    ASSERT_TRUE(run->RunUntil([&] { return sec->Busy() != nullptr; }, 60));
    engine::Ref<Object> a = cat->Busy(), b = sec->Busy();
    int handed = 0;
    ms->ChangeBoostNewAnimation([&] { ++handed; });
    EXPECT_TRUE(ms->GetBallIsBoost());
    EXPECT_EQ(cat->Busy(), b.get());
    run->Step(17);
    EXPECT_EQ(handed, 0);
    run->Step(2);
    EXPECT_EQ(handed, 1);
    run->Step(30);
    EXPECT_NEAR(Vec3::Distance(b->transform()->position(), cat->transform()->position()), 0, 1e-3);
    ms->ChangeBoost();  // the player cannot swap a boost bubble away
    EXPECT_EQ(cat->Busy(), b.get());

    int recovered = 0;
    ms->RcoverChangeBoostNewAnimation([&] {
        ++recovered;
        ms->GetBallIsBoost(false);
    });
    run->Step(40);
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(cat->Busy(), a.get());
    EXPECT_EQ(sec->Busy(), b.get());
    EXPECT_FALSE(ms->GetBallIsBoost());

    // A take-back given no action still leaves the launcher free to swap.
    ms->ChangeBoostNewAnimation(nullptr);
    run->Step(40);
    ms->RcoverChangeBoostNewAnimation(nullptr);
    run->Step(40);
    EXPECT_FALSE(ms->GetBallIsBoost());
    Object* before = cat->Busy();
    ms->ChangeBoost();
    EXPECT_NE(cat->Busy(), before);
}

TEST_F(Launcher, TheBackdropTint) {
    Open({kFull});
    ShotBallBGAnimation* bg = ShotBallBGAnimation::GetShotBallBG();
    ASSERT_NE(bg, nullptr);
    bg->GetIsCouldSetting(true);
    engine::SpriteRenderer* tint = bg->GetShotBallBGAni();
    bg->CloseBallBGAnimation();
    bg->ShowBallBGAnimation("bluemisty", 0);  // no backdrop colour: nothing changes
    run->Step(3);
    EXPECT_EQ(tint->color().a, 0);
    bg->ShowBallBGAnimation("blue", 0.3f);
    run->Step(6);
    bg->CloseBallBGAnimation();  // cleared before it showed
    run->Step(30);
    EXPECT_EQ(tint->color().a, 0);
    bg->GetShotBallBG_bg()->SetColor({1, 1, 1, 0.2f});
    bg->ShowBallBGAnimation("blue", 0.3f);
    run->Step(20);
    EXPECT_EQ(tint->color(), engine::Color(0, 0.3058f, 1, 1));
    EXPECT_EQ(bg->GetShotBallBG_bg()->color(), engine::Color::White());
    EXPECT_EQ(bg->GetShotBallBG_bg2()->color(), engine::Color::White());
}

TEST_F(Launcher, CombosAndDoubleScore) {
    Open({kFull});
    mainscript* ms = mainscript::Instance.get();
    engine::Audio::ClearPlayed();
    int bees = creatorBall::Instance->EmapCreat;
    for (int c = 1; c <= 7; ++c) {
        ms->ComboCount(c);
        EXPECT_EQ(mainscript::doubleScore, c >= 6 ? 2 : 1) << "combo " << c;
    }
    EXPECT_EQ(creatorBall::Instance->EmapCreat, bees + 7);
    std::vector<std::string> clips;
    for (auto& p : engine::Audio::Played()) clips.push_back(p.clip);
    const std::vector<std::string> expected = {"combo_1", "combo_2", "combo_3", "combo_4", "combo_5",
                                               "combo_6", "combo_6", "combo_6", "combo_6"};
    EXPECT_EQ(clips, expected);

    ms->ComboCount(0);  // the combo broke: single score, two of the six bees leave
    EXPECT_EQ(mainscript::doubleScore, 1);
    EXPECT_EQ(Bug::SeatedBugs().size(), 4u);
}

TEST_F(Launcher, TheMovesCounterShowsTheLastMoves) {
    Open({kFull});
    auto* moves = engine::Find("CanvasMoves/Moves")->GetComponent<engine::Text>();
    auto* score = engine::Find("CanvasMoves/Score")->GetComponent<engine::Text>();
    for (int n : {2, 1, 0}) {
        LevelData::LimitAmount(static_cast<float>(n));
        run->Step();
        EXPECT_EQ(moves->text, std::to_string(n));
    }
    mainscript::score = 40;
    run->Step();
    EXPECT_EQ(score->text, "40");
}

TEST_F(Launcher, StarsAtTheLevelsThresholds) {
    Open({kFull});
    mainscript* ms = mainscript::Instance.get();
    LevelData::star1 = 100;
    LevelData::star2 = 200;
    LevelData::star3 = 300;
    struct Case {
        int add, stars;
        std::array<bool, 3> shown;
    };
    const Case cases[] = {{99, 0, {false, false, false}},
                          {1, 1, {true, false, false}},
                          {250, 3, {true, true, true}}};  // two thresholds passed in one frame
    // Exactly on a threshold earns that star.
    const Case exact[] = {{199, 1, {true, false, false}}, {1, 2, {true, true, false}}, {100, 3, {true, true, true}}};
    mainscript::score = 0;
    // A star lights when its flight from the character arrives, 2 s after its threshold.
    constexpr int kFlight = 120;
    for (const Case& k : exact) {
        ms->PopupScore(k.add, {});
        run->Step();
        EXPECT_EQ(ms->stars, k.stars) << mainscript::score;
        run->Step(kFlight);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ms->starsObject[i]->activeSelf(), k.shown[i]) << mainscript::score << " " << i;
    }
    Open({kFull});
    ms = mainscript::Instance.get();
    LevelData::star1 = 100;
    LevelData::star2 = 200;
    LevelData::star3 = 300;
    mainscript::score = 0;
    for (const Case& k : cases) {
        ms->PopupScore(k.add, {});
        run->Step();
        EXPECT_EQ(ms->stars, k.stars) << mainscript::score;
        run->Step(kFlight);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ms->starsObject[i]->activeSelf(), k.shown[i]) << i;
    }
    EXPECT_NEAR(mainscript::ProgressFraction(150, 300), 0.45f, 1e-6);
    EXPECT_TRUE(std::isfinite(mainscript::ProgressFraction(150, 0)));
    LevelData::star3 = 0;
    run->Step();  // a level without a third threshold must not divide by zero
    EXPECT_EQ(ms->stars, 3);
}

TEST_F(Launcher, ScoreComesThroughThePopUps) {
    Open({kFull});
    mainscript* ms = mainscript::Instance.get();
    mainscript::score = 0;
    auto shown = [] {
        std::vector<Object*> out;
        for (Object* o : engine::AllObjects())
            if (o->name() == "PopupScore(Clone)" && o->activeInHierarchy()) out.push_back(o);
        return out;
    };
    ms->PopupScore(40, {1, 2, 0});
    ms->PopupScore("40", {1, 2, 0}, {0.7f, 0.7f, 0.7f});
    ms->PopupScore("4x", {1, 2, 0}, {0.7f, 0.7f, 0.7f});  // not a whole number: nothing added
    EXPECT_EQ(mainscript::Score(), 80);
    std::vector<Object*> popups = shown();
    ASSERT_EQ(popups.size(), 2u);
    for (Object* o : popups) {
        EXPECT_EQ(o->GetChild(0)->GetComponent<engine::Text>()->text, "40");
        EXPECT_EQ(o->parent()->name(), "PopupScore(Clone)_pool");
    }
    run->Step(62);
    EXPECT_TRUE(shown().empty()) << "back in their pool after 1 s";
    ms->PopupScore(10, {0, 0, 0});
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], popups[0]) << "the pool's copy, not a new one";
}

TEST_F(Launcher, PraiseForALargeDrop) {
    Open({kFull});
    mainscript* ms = mainscript::Instance.get();
    GameShowCombo* combo = ms->GetGameShowCombo();
    struct Case {
        int fallen;
        AudioEnum praise;
    };
    const Case cases[] = {{8, AudioEnum::None}, {9, AudioEnum::Awsome}, {13, AudioEnum::Awsome},
                          {14, AudioEnum::WellDone}, {18, AudioEnum::WellDone}, {19, AudioEnum::Fantastic}};
    for (const Case& k : cases) {
        combo->IsPlaiedSound = false;  // once a level: each case as the level's first large drop
        engine::Audio::ClearPlayed();
        std::vector<Object*> drop;
        for (int i = 0; i < k.fallen; ++i) drop.push_back(engine::Instantiate("GamePrefab/ball", {0, 3, 0}, 0));
        ms->destroy(drop);
        std::string shown;
        for (engine::Transform* w : combo->ComboFontShow->transform()->children())
            if (w->gameObject()->activeSelf()) shown = w->gameObject()->name();
        EXPECT_EQ(shown, k.praise == AudioEnum::None ? "" : EnumName(k.praise)) << k.fallen;
        bool voice = false;
        for (const auto& p : engine::Audio::Played()) voice |= p.clip.find(EnumName(k.praise)) != std::string::npos;
        EXPECT_EQ(voice, k.praise != AudioEnum::None) << k.fallen;
        run->Step(120);  // the word has shown and gone
    }
    // A second large drop in the level shows nothing.
    engine::Audio::ClearPlayed();
    std::vector<Object*> drop;
    for (int i = 0; i < 20; ++i) drop.push_back(engine::Instantiate("GamePrefab/ball", {0, 3, 0}, 0));
    ms->destroy(drop);
    EXPECT_FALSE(combo->ComboFontShow->GetChild(1)->activeSelf());
    EXPECT_TRUE(engine::Audio::Played().empty());
}

}  // namespace
