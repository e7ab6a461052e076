// The colours in play: the scan of the field at the end of every frame, the recolouring of the
// launcher bubbles against it, and the colour weights that the launcher draws with.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "field/CheckFallBall.h"
#include "field/GameWeight.h"
#include "support/level_scene.h"

using engine::Object;
using testsupport::LevelScene;

namespace {

Object* BallIn(int r, int c) { return CheckFallBall::Instance().Cell(r, c)->GetComponent<Grid>()->Busy(); }

std::map<int, BallColor> Colours(std::initializer_list<BallColor> in) {
    std::map<int, BallColor> out;
    for (BallColor c : in) out.emplace(static_cast<int>(out.size()), c);
    return out;
}

TEST(ColoursInPlay, TheScanFollowsTheCellsFromTwoSecondsOn) {
    // Green, red and blue in cell order; the stone and the bomb are no colours.
    LevelScene run(3, 5, "0 2 3 8 15 0 0 0 0 0 0\n3 1 0 0 0 0 0 0 0 0 0\n");
    run.Step(60);
    EXPECT_TRUE(mainscript::colorsDict.empty()) << "nothing scanned in the first 2 s";
    run.Step(65);
    EXPECT_EQ(mainscript::colorsDict, Colours({BallColor::green, BallColor::red, BallColor::blue}));
    // A bubble that has started to fall counts no more, though it is still on screen.
    Object* blue = BallIn(1, 1);
    blue->GetComponent<ball>()->StartFall();
    run.Step();
    EXPECT_EQ(mainscript::colorsDict, Colours({BallColor::green, BallColor::red}));
    // A tag is read once a level: a bubble re-tagged later still counts as what it was.
    BallIn(0, 1)->SetTag("yellow");
    run.Step();
    EXPECT_EQ(mainscript::colorsDict, Colours({BallColor::green, BallColor::red}));
    // Between changes the scan keeps its answer; a bubble gone and a cell emptied are seen at once.
    run.Step(10);
    EXPECT_EQ(mainscript::colorsDict, Colours({BallColor::green, BallColor::red}));
    engine::Destroy(BallIn(0, 1));
    run.Step(2);  // gone from the end of the frame, after that frame's scan
    EXPECT_EQ(mainscript::colorsDict, Colours({BallColor::red}));
    CheckFallBall::Instance().Cell(0, 2)->GetComponent<Grid>()->CleanBusy();
    CheckFallBall::Instance().Cell(1, 0)->GetComponent<Grid>()->CleanBusy();
    run.Step();
    EXPECT_TRUE(mainscript::colorsDict.empty());
    EXPECT_EQ(mainscript::GetBallColorType("no such tag"), BallColor::violetmisty);
}

TEST(ColoursInPlay, ACellThatTakesAnotherBubbleCountsThatOnesColour) {
    // Green, red; then the first cell holds the red bubble too, then a green one again.
    LevelScene run(3, 5, "2 3 0 0 0 0 0 0 0 0 0\n2 0 0 0 0 0 0 0 0 0 0\n");
    run.Step(125);
    ASSERT_EQ(mainscript::colorsDict, Colours({BallColor::green, BallColor::red}));
    Grid* first = CheckFallBall::Instance().Cell(0, 0)->GetComponent<Grid>();
    first->Busy(BallIn(0, 1));
    run.Step();
    EXPECT_EQ(mainscript::colorsDict, Colours({BallColor::red, BallColor::green}));
    first->Busy(BallIn(1, 0));
    run.Step();
    EXPECT_EQ(mainscript::colorsDict, Colours({BallColor::green, BallColor::red}));
}

TEST(ColoursInPlay, ALauncherBubbleOfAColourGoneFromTheFieldIsRecoloured) {
    LevelScene run(3, 5, "1 1 2 2 0 0 0 0 0 0 0\n");
    ASSERT_TRUE(run.UntilPlaying());
    run.Step(125);
    ASSERT_EQ(mainscript::colorsDict, Colours({BallColor::blue, BallColor::green}));
    mainscript* ms = mainscript::Instance.get();
    Object* shot = ms->GetBoxCatapult_Grid()->Busy();
    Object* next = ms->GetBoxSecond_Grid()->Busy();
    ASSERT_TRUE(shot && next);
    shot->GetComponent<ColorBallScript>()->SetColor(BallColor::green);
    next->GetComponent<ColorBallScript>()->SetColor(BallColor::violet);
    run.Step();
    EXPECT_EQ(shot->GetComponent<ColorBallScript>()->mainColor, BallColor::green) << "still in play: kept";
    const BallColor now = next->GetComponent<ColorBallScript>()->mainColor;
    EXPECT_TRUE(now == BallColor::blue || now == BallColor::green) << EnumName(now);
    EXPECT_EQ(next->tag(), EnumName(now));
}

TEST(ColoursInPlay, AFieldWithoutColoursLeavesTheLauncherAlone) {
    LevelScene run(0, 5, "8 8 8 8 8 8 8 8 8 8 8\n");
    ASSERT_TRUE(run.UntilPlaying());
    mainscript* ms = mainscript::Instance.get();
    Object* shot = ms->GetBoxCatapult_Grid()->Busy();
    shot->GetComponent<ColorBallScript>()->SetColor(BallColor::violet);
    run.Step(125);
    EXPECT_TRUE(mainscript::colorsDict.empty());
    EXPECT_EQ(shot->GetComponent<ColorBallScript>()->mainColor, BallColor::violet);
}

TEST(ColoursInPlay, TheSecondSlotWeighsEachColourItHandsOut) {
    LevelScene run(3, 5, "1 2 3 4 5 0 0 0 0 0 0\n");
    mainscript* ms = nullptr;
    ASSERT_TRUE(run.RunUntil([&] { return (ms = mainscript::Instance.get()) && ms->GetBoxSecond_Grid()->Busy(); }, 300));
    const BallColor first = ms->GetBoxSecond_Grid()->Busy()->GetComponent<ColorBallScript>()->mainColor;
    GameWeight& weights = GameWeight::Instance();
    ASSERT_EQ(weights.Dic_TypeWeight.size(), 5u);
    for (const auto& [kind, weight] : weights.Dic_TypeWeight)
        EXPECT_EQ(weight, EnumName(kind) == EnumName(first) ? 80 : 105) << EnumName(kind);
}

}  // namespace
