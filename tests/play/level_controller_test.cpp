// The level controller and the state machine: the end-of-level tests in their order, the busy
// flag of the pop sequence, the hand-over of a settled shot, the win and lose sequences, and the
// flags that must not leak from one level into the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/text.h"
#include "engine/time.h"
#include "field/AddElement.h"
#include "field/CheckFallBall.h"
#include "field/CleanBallData.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "progress/InitScript.h"
#include "progress/UIManager.h"
#include "support/level_scene.h"

using engine::Object;
using testsupport::LevelScene;

namespace {

// One row of eleven cells, read from the left: 0 leaves a cell empty and 1 is a blue bubble. Two
// blues stay put until a blue shot joins them, which makes this the smallest field that a single
// shot can clear.
const std::string kTwoBlues = "1 1 0 0 0 0 0 0 0 0 0\n";
// A Vertical field keeps at most five empty top cells: each one starts with a star that counts
// as collected, and six would win at once.
const std::string kTwoBluesVertical = "1 1 0 0 0 0 3 3 3 3 3\n";

// Follows cell, Grid and Busy to the bubble held at a row and column, both counted from 0. The
// result is null once the cell is empty, so callers must check it where bubbles may already have
// popped.
Object* BallIn(int r, int c) { return CheckFallBall::Instance().Cell(r, c)->GetComponent<Grid>()->Busy(); }
std::string TopPanel() { return UIManager::Instance().GetOpeningPanel(); }

// Each case gets its own scene, is brought to Playing, has the state under test forced by setUp
// and then runs exactly one frame. The expected state therefore shows what a single pass of the
// end-of-level tests decides.
TEST(EndOfLevel, TheTestsInTheirOrder) {
    struct Case {
        const char* what;
        int mode;
        std::function<void(mainscript&)> setUp;
        GameState expected;
    };
    // With no moves left, 6 targets win and 5 lose, so the pair brackets the Vertical limit and
    // also shows that the win is tested before the loss. The last three cases have no moves
    // either, but each adds one condition that must hold the loss back: a ball in newBall, the pop
    // flag, or EffectIsPlaying.
    const std::vector<Case> cases = {
        {"Vertical: a sixth target with the last move wins", 0,
         [](mainscript& m) { m.TargetCounter = 6; LevelData::LimitAmount(0); }, GameState::Win},
        {"Vertical: five targets and no move lose", 0,
         [](mainscript& m) { m.TargetCounter = 5; LevelData::LimitAmount(0); }, GameState::GameOver},
        {"CleanAllBall: nothing left wins", 3, [](mainscript&) { CleanBallData::UIBallNumber(0); }, GameState::Win},
        {"Rounded: a target while Playing is not yet a win", 1, [](mainscript& m) { m.TargetCounter = 1; },
         GameState::Playing},
        {"Rounded: a target while the centre is tested wins", 1,
         [](mainscript& m) { m.TargetCounter = 1; GamePlay::GameStatus(GameState::WaitForTarget2); }, GameState::Win},
        {"Animals: never won here", 2, [](mainscript& m) { m.TargetCounter = 6; }, GameState::Playing},
        {"no move while the last shot flies", 0,
         [](mainscript& m) { LevelData::LimitAmount(0); m.newBall = m.boxCatapult.get(); }, GameState::Playing},
        {"no move while a pop sequence runs", 0,
         [](mainscript& m) { LevelData::LimitAmount(0); m.DestoryCoring(true); }, GameState::Playing},
        {"no move while five bought moves are on their way", 0,
         [](mainscript&) { LevelData::LimitAmount(0); InitScript::Instance->EffectIsPlaying = true; },
         GameState::Playing},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Only mode 0 takes the row with fewer empty top cells. Its four zeros stay below the six
        // targets that would end the level before setUp runs.
        LevelScene run(k.mode, 5, k.mode == 0 ? kTwoBluesVertical : kTwoBlues);
        ASSERT_TRUE(run.UntilPlaying());
        k.setUp(*mainscript::Instance);
        run.Step();
        EXPECT_EQ(GamePlay::GameStatus(), k.expected);
    }
}

TEST(EndOfLevel, LostOnTheFirstFrameAfterThePopFlagClears) {
    LevelScene run(0, 5, kTwoBluesVertical);
    ASSERT_TRUE(run.UntilPlaying());
    LevelData::LimitAmount(0);
    mainscript& m = *mainscript::Instance;
    // Passing false does not drop the flag at once but schedules a delayed clear. At 60 frames a
    // second the flag still blocks the loss after 40 frames, and by frame 43, about 0.72 s, it is
    // gone and the loss has been taken.
    m.DestoryCoring(true);
    m.DestoryCoring(false);
    run.Step(40);  // 0.67 s
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    run.Step(3);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::GameOver);
    EXPECT_EQ(TopPanel(), "ContinuePanel(Clone)");
    EXPECT_FALSE(MGameSwitch::GetGameLogicActiveStatue());
}

TEST(PopFlag, ANewSequenceKeepsItsFlagAgainstAnEarlierClear) {
    LevelScene run(0, 5, kTwoBluesVertical);
    ASSERT_TRUE(run.UntilPlaying());
    mainscript& m = *mainscript::Instance;
    m.DestoryCoring(true);
    m.DestoryCoring(false);
    run.Step(20);
    // The first clear falls due between frames 40 and 43. Raising the flag again at frame 20 and
    // running 40 more reaches frame 60, well past that point, so a clear that ignored the newer
    // sequence would show here.
    m.DestoryCoring(true);  // a second pop sequence starts before the first one's clear
    run.Step(40);
    EXPECT_TRUE(m.DestoryCoring());
    m.DestoryCoring(false);
    run.Step(43);
    EXPECT_FALSE(m.DestoryCoring());
}

TEST(PopFlag, ClearsEvenWhenTheLastPoppedBubbleIsGoneEarly) {
    LevelScene run(0, 5, "1 1 1 0 0 0 3 3 3 3 3\n");
    ASSERT_TRUE(run.UntilPlaying());
    mainscript& m = *mainscript::Instance;
    // The hit point is normally left by a shot. Placing it on the first bubble makes cluster[2]
    // the farthest of the three.
    m.ShotBallHitPostiont = BallIn(0, 0)->transform()->position();
    std::vector<engine::Ref<Object>> cluster{BallIn(0, 0), BallIn(0, 1), BallIn(0, 2)};
    ball* host = BallIn(0, 0)->GetComponent<ball>();
    // The coroutine runs on a ball that is itself part of the cluster, so the sequence has to
    // finish even though its host is among the bubbles it removes.
    host->StartCoroutine(host->DestroyCor(cluster));
    ASSERT_TRUE(run.RunUntil([&] { return m.DestoryCoring(); }, 30));
    engine::Destroy(cluster[2].get());  // the last one to pop vanishes before its turn
    // 90 frames are 1.5 s, enough for the remaining pops and the delayed clear after them.
    run.Step(90);
    EXPECT_FALSE(m.DestoryCoring());
    EXPECT_FALSE(m.IsNeedDelay());

    // A sequence whose bubble is destroyed while it schedules does not keep the drop step waiting.
    ball* doomed = BallIn(0, 0) ? BallIn(0, 0)->GetComponent<ball>() : engine::FindObjectOfType<ball>();
    ASSERT_TRUE(doomed);
    doomed->StartCoroutine(doomed->DestroyCor({doomed->gameObject()}));
    // No frame has run since StartCoroutine, so the delay flag must be raised in the part of
    // DestroyCor that runs immediately.
    EXPECT_TRUE(m.IsNeedDelay());
    engine::Destroy(doomed->gameObject());
    run.Step();
    EXPECT_FALSE(m.IsNeedDelay());

    // An empty group never raises the flag.
    host = nullptr;
    ball* other = engine::FindObjectOfType<ball>();
    ASSERT_TRUE(other);
    other->StartCoroutine(other->DestroyCor({}));
    run.Step(10);
    EXPECT_FALSE(m.DestoryCoring());
    EXPECT_FALSE(m.IsNeedDelay());
}

TEST(HandOver, ASettledShotWaitsForPlay) {
    LevelScene run(0, 5, kTwoBluesVertical);
    ASSERT_TRUE(run.UntilPlaying());
    mainscript& m = *mainscript::Instance;
    for (GameState held : {GameState::Pause, GameState::BlockedGame}) {
        GamePlay::GameStatus(held);
        // The bubble is handed over directly, without a shot. The second round needs it still to
        // be in its cell: a null here would fail the check that checkBall is kept.
        m.checkBall = BallIn(0, 1);
        run.Step(3);
        EXPECT_TRUE(m.checkBall) << EnumName(held);
        GamePlay::GameStatus(GameState::Playing);
        run.Step();
        EXPECT_FALSE(m.checkBall);
    }
}

TEST(HandOver, AMissReRegistersTheCellsHalfASecondLater) {
    // A blue in play far off, so that the blue shot keeps its colour.
    LevelScene run(0, 5, "2 2 2 2 2 2 2 2 2 2 1\n");
    ASSERT_TRUE(run.UntilPlaying());
    ASSERT_TRUE(run.LoadCatapult(BallColor::blue));
    mainscript& m = *mainscript::Instance;
    run.Shoot(0.3f, 3);  // straight above the launcher does not aim
    // dropDownTime holds the moment at which the cells are due, and 0 means that nothing is
    // pending. It is copied before stepping on because it goes back to 0 once handled.
    ASSERT_TRUE(run.RunUntil([&] { return m.dropDownTime != 0; }, 200));
    float due = m.dropDownTime;
    EXPECT_EQ(m.bounceCounter, 0);
    EXPECT_NEAR(due - engine::Time::time(), 0.5f, 0.02f);
    // 32 frames are about 0.53 s, just past the half second. The exact comparison of heights below
    // then requires the bubble to sit on its cell, not merely near it.
    run.Step(32);
    EXPECT_EQ(m.dropDownTime, 0);
    EXPECT_EQ(BallIn(0, 0)->transform()->position().y, CheckFallBall::Instance().Cell(0, 0)->transform()->position().y);
}

TEST(GameStatus, TheSetterAndItsSideEffects) {
    LevelScene run(0, 5, kTwoBluesVertical);
    ASSERT_TRUE(run.UntilPlaying());
    struct Case {
        GameState from, set, stored;
    };
    const std::vector<Case> cases = {
        {GameState::Pause, GameState::Tutorial, GameState::Playing},
        {GameState::Playing, GameState::Tutorial, GameState::Tutorial},
        {GameState::Tutorial, GameState::Tutorial, GameState::Tutorial},
        {GameState::Playing, GameState::PreTutorial, GameState::PreTutorial},
    };
    Object* banner = engine::Find("Canvas")->Find("PreTutorial");
    for (const Case& k : cases) {
        // Writing the field directly sets the starting state without the setter's side effects, so
        // only the second assignment is under test.
        GamePlay::Instance->gameStatus = k.from;
        GamePlay::GameStatus(k.set);
        EXPECT_EQ(GamePlay::GameStatus(), k.stored) << EnumName(k.from) << " + " << EnumName(k.set);
    }
    EXPECT_FALSE(banner->activeSelf());  // PreTutorial from Playing shows no banner

    // Two waits after a closed panel: each gives Playing a second later.
    GamePlay::Instance->gameStatus = GameState::Pause;
    // The waits start at frames 0 and 30 and fall due at about 60 and 90. The check at frame 62
    // sees the first one. Pause is then forced, and the check at frame 92 sees the second one give
    // Playing again, so neither wait cancels the other.
    GamePlay::GameStatus(GameState::WaitAfterClose);
    run.Step(30);
    GamePlay::GameStatus(GameState::WaitAfterClose);
    run.Step(32);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    GamePlay::Instance->gameStatus = GameState::Pause;
    run.Step(30);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);

    // The lose sequence with moves left opens no panel: the map's panel stays on top.
    GamePlay::GameStatus(GameState::GameOver);
    run.Step(10);
    EXPECT_EQ(TopPanel(), "MainMenuPanel(Clone)");

    // Won: the win mark shows in place of the target counter's text.
    Object* target = engine::Find("Canvas")->Find("Target");
    auto* counter = target->GetComponent<engine::Text>();
    // The object may have no Text of its own, and without one there would be nothing to see being
    // switched off.
    if (!counter) counter = target->AddComponent<engine::Text>();
    GamePlay::GameStatus(GameState::Win);
    EXPECT_TRUE(target->Find("WinIcon")->activeSelf());
    EXPECT_FALSE(counter->enabled());
    EXPECT_FALSE(engine::Find("CanvasMoves")->Find("Target")->GetComponent<engine::Text>()->enabled())
        << "the HUD's target text too";
}

TEST(WinSequence, BonusShotsThenTheBetterResultIsStored) {
    struct Case {
        int storedStars, storedScore;
        int expectStars, expectScore;  // -1: the level's own
    };
    // The first case stores nothing better, so the level's own result must be written. The second
    // stores 3 stars and 5000 points, which a weaker result must not overwrite.
    const std::vector<Case> cases = {{0, 0, -1, -1}, {3, 5000, 3, 5000}};
    for (const Case& k : cases) {
        LevelScene run(3, 10, kTwoBlues);
        engine::Settings::SetInt("Level.005.StarsCount", k.storedStars);
        engine::Settings::SetInt("Score5", k.storedScore);
        ASSERT_TRUE(run.UntilPlaying());
        ASSERT_TRUE(run.LoadCatapult(BallColor::blue));
        run.Shoot(-2.5f, 5.2f);
        ASSERT_TRUE(run.RunUntil([] { return GamePlay::GameStatus() == GameState::Win; }, 300));
        float winAt = engine::Time::time();
        // Capture begins only after Win has been entered, so the check at the end sees just what a
        // second entry would log.
        engine::LogCapture log;
        ASSERT_TRUE(run.RunUntil([] { return LevelData::LimitAmount() == 0; }, 400));
        // Ten moves less the one shot leave nine. Nine ticks have eight gaps, so after the initial
        // second the count cannot reach zero before 1.0 + 0.4 = 1.4 s.
        EXPECT_GE(engine::Time::time() - winAt, 1.0f + 8 * 0.05f - 1e-3f);  // 9 ticks, 0.05 s apart
        ASSERT_TRUE(run.RunUntil([] { return TopPanel() == "GameCountPanel(Clone)"; }, 1200));
        int score = mainscript::Score();
        EXPECT_GT(score, 3 * 40);  // the bonus bubbles scored in the pot too
        EXPECT_EQ(engine::Settings::GetInt("Score5"), k.expectScore < 0 ? score : k.expectScore);
        EXPECT_EQ(engine::Settings::GetInt("Level.005.StarsCount"), k.expectStars < 0 ? mainscript::Instance->stars : k.expectStars);
        // Entering Win again starts nothing.
        GamePlay::Instance->gameStatus = GameState::Playing;
        GamePlay::GameStatus(GameState::Win);
        run.Step();
        EXPECT_FALSE(log.Contains("WinAction"));
    }
}

TEST(WinSequence, AScoreExactlyOnAThresholdEarnsThatStarShownAndStored) {
    struct Case {
        int onThreshold;  // 2 or 3: the final score is exactly that threshold
    };
    for (const Case& k : {Case{2}, Case{3}}) {
        SCOPED_TRACE(k.onThreshold);
        LevelScene run(3, 10, kTwoBlues);
        ASSERT_TRUE(run.UntilPlaying());
        ASSERT_TRUE(run.LoadCatapult(BallColor::blue));
        run.Shoot(-2.5f, 5.2f);
        ASSERT_TRUE(run.RunUntil([] { return GamePlay::GameStatus() == GameState::Win; }, 300));
        // This has to happen before the bonus countdown starts, a second after the win. Otherwise
        // the score would grow past the thresholds set from it below.
        LevelData::LimitAmount(0);  // no bonus bubbles: the score stays where it is
        const int score = mainscript::Score();
        LevelData::star1 = 1;
        // For case 2 the thresholds are 1, score and score + 1000, which earns two stars. For case
        // 3 they are 1, 2 and score, which earns three. A strict comparison would lose one star in
        // either case.
        LevelData::star2 = k.onThreshold == 2 ? score : 2;
        LevelData::star3 = k.onThreshold == 3 ? score : score + 1000;
        ASSERT_TRUE(run.RunUntil([] { return TopPanel() == "GameCountPanel(Clone)"; }, 1200));
        // If the score had moved, it would no longer lie on the threshold and the star checks
        // would prove nothing.
        ASSERT_EQ(mainscript::Score(), score);
        EXPECT_EQ(mainscript::Instance->stars, k.onThreshold);
        EXPECT_EQ(engine::Settings::GetInt("Level.005.StarsCount"), k.onThreshold);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(mainscript::Instance->starsObject[static_cast<size_t>(i)]->activeSelf(), i < k.onThreshold) << i;
    }
}

TEST(WinSequence, ABubbleThatNeverLeavesDoesNotHoldTheResultBack) {
    LevelScene run(3, 2, kTwoBlues);
    ASSERT_TRUE(run.UntilPlaying());
    // A bare object with the Ball tag and no ball component: nothing moves or removes it, so a
    // wait for tagged bubbles can end only by its time limit.
    engine::Ref<Object> stuck = engine::CreateObject("stuck");
    stuck->SetTag("Ball");
    CleanBallData::UIBallNumber(0);
    run.Step();
    ASSERT_EQ(GamePlay::GameStatus(), GameState::Win);
    int frames = static_cast<int>((2 + 1 + GamePlay::kMaxFallWait + 1) * 60);
    EXPECT_TRUE(run.RunUntil([] { return TopPanel() == "GameCountPanel(Clone)"; }, frames));
    // The reference still being valid shows that the panel opened despite the bubble, not because
    // something had destroyed it.
    EXPECT_TRUE(stuck);
}

TEST(NextLevel, NothingOfTheLastLevelBlocksTheNext) {
    {
        // The inner block ends this scene before the next is built. doubleScore, StopControl and
        // waitForAnim are reached through their classes, not through an object of the scene, so
        // its end alone does not reset them.
        LevelScene run(0, 5, kTwoBluesVertical);
        ASSERT_TRUE(run.UntilPlaying());
        mainscript::Instance->DestoryCoring(true);
        mainscript::doubleScore = 2;
        mainscript::StopControl = true;
        MGameSwitch::IsBanGameingClickShot(true);
        MGameSwitch::GetGameLogicActiveStatue(false);
        MGameSwitch::LeadManager::IsBanChangeBall(true);
        Grid::waitForAnim = true;
        AddElement::Instance().IsPlayEffectAnimation(true);
    }
    LevelScene next(0, 5, kTwoBluesVertical);
    ASSERT_TRUE(next.UntilPlaying());
    EXPECT_EQ(mainscript::doubleScore, 1);
    EXPECT_FALSE(mainscript::Instance->DestoryCoring());
    ASSERT_TRUE(next.LoadCatapult(BallColor::red));
    // The pointer is taken before the shot because the catapult may hold another ball afterwards.
    ball* shot = next.Catapult()->GetComponent<ball>();
    next.Shoot(0.3f, 3);  // straight above the launcher does not aim
    EXPECT_TRUE(shot->launched);
    // A launch alone would not reveal a leftover flag that stalls the turn later, so the whole
    // turn has to run to its end.
    EXPECT_TRUE(next.UntilTurnEnds());
}

}  // namespace
