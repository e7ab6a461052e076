// The level's HUD on the real level scene: its texts follow the moves, the score, the target,
// the level, lives, gems and the boost stock; the bar follows the displayed score and its stars
// light when their flights arrive; the target banner and the target icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/rect_transform.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "field/CleanBallData.h"
#include "field/LevelData.h"
#include "play/PeopleContranl.h"
#include "play/ProgressBarScript.h"
#include "play/TargetBannerContral.h"
#include "play/TargetIcon.h"
#include "progress/InitScript.h"
#include "progress/mFunctionManager.h"
#include "support/level_scene.h"

using engine::Object;
using testsupport::LevelScene;

namespace {

// One row of eleven bubbles in the colours 1, 2 and 3. It ends in a newline, so it can stand alone
// as a field or be appended to a level header.
const std::string kRow = "1 1 1 2 2 2 3 3 3 1 1\n";
// A Rounded field: the centre bubble (7) with a ring.
const std::string kRounded = testsupport::Rows({"0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0",
                                                "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 2 7 3 0 0 0 0"});

// Gives null when the path leads nowhere or the object there carries no text. The canvas itself is
// not checked, so a level scene has to be open before the call.
engine::Text* HudText(const std::string& path) {
    Object* o = engine::Find("CanvasMoves")->Find(path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

// A missing object, a missing text and one switched off anywhere up its hierarchy all read
// "(hidden)", so a single string comparison covers both the text and its visibility.
std::string Shown(const std::string& path) {
    engine::Text* t = HudText(path);
    return t && t->gameObject()->activeInHierarchy() ? t->text : "(hidden)";
}

// Matches by substring, so a folder or a suffix in the recorded clip name does not matter. The
// count runs over the whole record, which is why a caller that wants one frame's sounds clears the
// record first.
int Played(const std::string& clip) {
    const auto& played = engine::Audio::Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const engine::PlayRecord& r) {
        return r.clip.find(clip) != std::string::npos;
    }));
}

}  // namespace

TEST(Hud, TheTargetTextFollowsTheModesTarget) {
    struct Case {
        int mode;
        std::string rows;
        std::string atStart;
        int collected;
        std::string after;
    };
    const Case cases[] = {
        {0, kRow, "0-6", 7, "6-6"},     // more than six top stars still reads 6-6
        {1, kRounded, "0", 2, "1-1"},   // the start text stays until the centre bubble is freed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        LevelScene run(k.mode, 20, k.rows);
        ASSERT_TRUE(run.UntilPlaying());
        EXPECT_EQ(Shown("Target"), k.atStart);
        // The count is handed over directly instead of being played for; the text is compared one
        // frame later, after the HUD has had its update.
        mainscript::Instance->TargetCounter1(k.collected);
        run.Step();
        EXPECT_EQ(Shown("Target"), k.after);
    }
    // CleanAllBall: the bubbles left.
    LevelScene run(3, 20, kRow);
    ASSERT_TRUE(run.UntilPlaying());
    // The field holds eleven bubbles, so a text of 17 can only come from the number set here.
    CleanBallData::UIBallNumber(17);
    run.Step();
    EXPECT_EQ(Shown("Target"), "17");
}

// The three cases share one level, and their order matters: white at 6, red at 5, then white again
// at 3 because the state is Win. The last step shows that the colour is taken back, not just left
// unset.
TEST(Hud, TheMovesTurnRedAndAlertWithFiveLeftInPlay) {
    LevelScene run(0, 20, kRow);
    ASSERT_TRUE(run.UntilPlaying());
    engine::Text* moves = HudText("Moves");
    struct Case {
        float moves;
        GameState state;
        bool red;
    };
    for (const Case& k : {Case{6, GameState::Playing, false}, Case{5, GameState::Playing, true},
                          Case{3, GameState::Win, false}}) {
        SCOPED_TRACE(k.moves);
        // Without this the alert of the case with 5 moves would still be counted in the Win case,
        // which expects none.
        engine::Audio::ClearPlayed();
        LevelData::LimitAmount(k.moves);
        GamePlay::Instance->gameStatus = k.state;
        run.Step();
        EXPECT_EQ(moves->text, std::to_string(static_cast<int>(k.moves)));
        EXPECT_EQ(moves->color() != engine::Color::White(), k.red);
        EXPECT_EQ(Played("alert_show"), k.red ? 1 : 0);
    }
    const auto& asked = PeopleContranl::Instance().requested;
    // The list of requests is not cleared between the cases, so this is the total for the whole
    // run.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), PeopleStatue::Sad), 1) << "the character is made sad once";
}

TEST(Hud, FewMovesMakeTheCharacterSadAgainOnceAnotherLookHasPlayed) {
    // Starting with five moves puts the level at the alert limit from its first playing frame, so
    // the first sad request has been made by the time play begins.
    LevelScene run(0, 5, kRow);
    ASSERT_TRUE(run.UntilPlaying());
    auto sad = [] {
        const auto& asked = PeopleContranl::Instance().requested;
        return std::count(asked.begin(), asked.end(), PeopleStatue::Sad);
    };
    EXPECT_EQ(sad(), 1);
    run.Step(240);
    EXPECT_EQ(sad(), 1) << "the sad look stays the last one";
    // The joy replaces sad as the latest look, which is what lets the low moves ask again. The
    // wait is bounded at 600 frames, ten seconds, because a polite request may first have to let
    // the running animation finish.
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Like, nullptr);
    EXPECT_TRUE(run.RunUntil([&] { return sad() == 2; }, 600));
}

TEST(Hud, TheScoreRollsUpAndTheBarFollowsWhatIsShown) {
    LevelScene run(0, 20, kRow);
    ASSERT_TRUE(run.UntilPlaying());
    ProgressBarScript* bar = ProgressBarScript::Instance.get();
    ASSERT_TRUE(bar);
    // With the third threshold at 4000 the bar should stand at 0.9 * shown / 4000 of its width: a
    // displayed score of 1000 gives 0.225.
    LevelData::star3 = 4000;
    struct Case {
        int jump, fewestFrames, mostFrames;
    };
    // A jump of 1000 has to roll over several frames, while 120 is small enough to appear in a
    // single one. The second jump starts from the first one's target.
    for (const Case& k : {Case{1000, 6, 18}, Case{120, 1, 1}}) {
        SCOPED_TRACE(k.jump);
        const int target = mainscript::Score() + k.jump;
        mainscript::score = target;
        int frames = 0;
        // The limit of 40 lies well above the longest roll accepted, so a score that sticks fails
        // the checks below instead of hanging the test.
        while (Shown("Score") != std::to_string(target) && frames < 40) {
            run.Step();
            ++frames;
            const int shown = std::stoi(Shown("Score"));
            EXPECT_LE(shown, target);
            EXPECT_EQ(mFunctionManager::GetMscore(), shown);
            // The bar never runs ahead of the score shown.
            EXPECT_LE(bar->slider->value(), bar->maxWidth * 0.9f * static_cast<float>(shown) / 4000 + 1e-6f);
        }
        EXPECT_GE(frames, k.fewestFrames);
        EXPECT_LE(frames, k.mostFrames);
        // During the roll the bar may lag behind the text; one more frame must bring it level
        // exactly.
        run.Step();
        EXPECT_FLOAT_EQ(bar->slider->value(), bar->maxWidth * 0.9f * static_cast<float>(target) / 4000);
    }
    // A fraction above one is held at the full width, so the bar cannot grow past its frame.
    bar->UpdateDisplay(1.5f);
    EXPECT_TRUE(bar->IsFull());
    EXPECT_FLOAT_EQ(bar->slider->value(), bar->maxWidth);
    bar->UpdateDisplay(0);
    EXPECT_FLOAT_EQ(bar->slider->value(), 0);
}

TEST(Hud, TheStarMarkersSitAtTheirThresholdsAndLightWhenTheirFlightArrives) {
    // The third threshold sits at 1/1.1 of the width, measured from the bar's centre. For a width
    // of 1100 and thresholds 500 of 1000: 1100 * 500 / 1100 = 500, less half the width, gives -50.
    EXPECT_FLOAT_EQ(ProgressBarScript::MarkerX(1100, 500, 1000), 500 - 550);
    EXPECT_FLOAT_EQ(ProgressBarScript::MarkerX(1100, 1000, 1000), 1000 - 550);
    EXPECT_TRUE(std::isfinite(ProgressBarScript::MarkerX(1100, 500, 0))) << "a level without a third threshold";

    LevelScene run(0, 20, kRow);  // thresholds 100, 200, 300
    ASSERT_TRUE(run.UntilPlaying());
    Object* bar = ProgressBarScript::Instance->gameObject();
    const float w = bar->GetComponent<engine::RectTransform>()->rect().w;
    // 330 is the third threshold, 300, times 1.1, the same scale as in MarkerX.
    EXPECT_NEAR(bar->Find("Star1")->transform()->localPosition().x, w * 100 / 330 - w / 2, 1e-3);
    mainscript* ms = mainscript::Instance.get();
    engine::Ref<Object> effect;
    ms->PopupScore(200, {});  // two thresholds in one frame
    run.Step();
    EXPECT_EQ(ms->stars, 2);
    for (Object* o : engine::AllObjects())
        if (o->name().rfind("Star_Effects_02_UI", 0) == 0) effect = o;
    ASSERT_TRUE(effect) << "a star sets off";
    // Flights last 2 s, or 120 frames. Counting the frame after the score, the checks fall at
    // frames 61, 111 and 123, so the last two close in on the arrival from both sides.
    run.Step(60);  // halfway
    EXPECT_FALSE(ms->starsObject[0]->activeSelf());
    run.Step(50);
    EXPECT_FALSE(ms->starsObject[1]->activeSelf()) << "not before 2 s";
    run.Step(12);
    EXPECT_TRUE(ms->starsObject[0]->activeSelf());
    EXPECT_TRUE(ms->starsObject[1]->activeSelf());
    EXPECT_FALSE(ms->starsObject[2]->activeSelf());
    // The reference turns false once its object is destroyed, so this checks the removal and not
    // just that the star is hidden.
    EXPECT_FALSE(effect) << "the flown star is gone";
    EXPECT_EQ(Played("clearTop"), 2);
}

TEST(Hud, StarMarkersOfCloseThresholdsDoNotStack) {
    // On the plain scale, 8540 * 1.1 = 9394, the stars would stand only 290 / 9394 and 400 / 9394
    // of the bar apart, about 3% and 4% of its width.
    LevelScene run("MODE 0\nSIZE 11/1\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 7850/8140/8540\n" + kRow, 5);
    run.Open();
    run.Step(2);
    Object* bar = ProgressBarScript::Instance->gameObject();
    const float w = bar->GetComponent<engine::RectTransform>()->rect().w;
    float x[3];
    for (int k = 0; k < 3; ++k) x[k] = bar->Find("Star" + std::to_string(k + 1))->transform()->localPosition().x;
    const float star = bar->Find("Star3")->GetComponent<engine::RectTransform>()->rect().w;
    EXPECT_NEAR(x[2], w / 1.1f - w / 2, 1e-3) << "the third star keeps its place";
    // Neighbours must be at least one star's width apart. As the third star stays fixed, the room
    // has to be made by moving the lower two to the left.
    EXPECT_GE(x[2] - x[1], star - 1e-3);
    EXPECT_GE(x[1] - x[0], star - 1e-3);
}

TEST(Hud, AStarFlightEndsAtItsTargetAndWithoutAnActionToo) {
    LevelScene run(0, 20, kRow);
    ASSERT_TRUE(run.UntilPlaying());
    Object* target = engine::CreateObject("target");
    target->transform()->SetPosition({1.5f, 4, 0});
    int arrived = 0;
    mFunctionManager::PeopleContral_playStartFly(target, [&] { ++arrived; });
    // A flight with no action must still run to its end and remove its star, just like the one
    // beside it.
    mFunctionManager::PeopleContral_playStartFly(target, nullptr);
    const auto& asked = PeopleContranl::Instance().requested;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), PeopleStatue::Reward), 2) << "the character hands out the star";
    std::vector<engine::Ref<Object>> effects;
    for (Object* o : engine::AllObjects())
        if (o->name().rfind("Star_Effects_02_UI", 0) == 0) effects.emplace_back(o);
    ASSERT_EQ(effects.size(), 2u);
    // 117 frames is 1.95 s, just short of the 2 s flight: the star must already be within 0.1 of
    // the target while the action has not run. Six more frames take it past the end.
    run.Step(117);
    EXPECT_EQ(arrived, 0);
    ASSERT_TRUE(effects[0]);
    const engine::Vec3 at = effects[0]->transform()->position();
    EXPECT_NEAR(at.x, 1.5f, 0.1f);
    EXPECT_NEAR(at.y, 4, 0.1f);
    run.Step(6);
    EXPECT_EQ(arrived, 1);
    for (auto& e : effects) EXPECT_FALSE(e);
}

TEST(Hud, LevelLivesGemsAndTheBoostCountsFollowTheStore) {
    // The colour ball opens at level 8, the fire ball at 18, the five moves at 13.
    struct Case {
        int level;
        std::string colour;  // what the colour ball's count shows
    };
    // At level 20 a stock of 3 shows and a stock of 0 hides; at level 5 both balls are still
    // locked, so their counts stay hidden even with a stock of 3.
    for (const Case& k : {Case{20, "3"}, Case{5, "(hidden)"}}) {
        SCOPED_TRACE(k.level);
        LevelScene run(0, 20, kRow, k.level);
        ASSERT_TRUE(run.UntilPlaying());
        InitScript* init = InitScript::Instance;
        ASSERT_TRUE(init);
        InitScript::Gems = 1250;
        InitScript::SpendLife(1);
        init->ColorBallBoost(3);
        init->FireBallBoost(0);
        run.Step(2);
        EXPECT_EQ(Shown("Level"), std::to_string(k.level));
        EXPECT_EQ(Shown("Gems"), "1250");
        // The expected number is read back from the store, so the check does not depend on how
        // many lives the scene starts with.
        EXPECT_EQ(Shown("Lifes"), std::to_string(InitScript::GetLife()));
        EXPECT_EQ(Shown("BoostCounts/ColorBallBoostCount/ColorBallBoost"), k.colour);
        EXPECT_EQ(Shown("BoostCounts/FireBallBoostCount/FireBallBoost"), "(hidden)");
        Object* button = engine::Find("Canvas")->Find("ColorBallBoost");
        EXPECT_EQ(button->GetComponent<engine::Button>()->interactable, k.level >= 8) << "a locked button stays locked";
        if (k.level < 8) continue;
        init->ColorBallBoost(1);
        run.Step(2);
        EXPECT_EQ(Shown("BoostCounts/ColorBallBoostCount/ColorBallBoost"), "1");
        init->ColorBallBoost(0);
        run.Step(2);
        EXPECT_EQ(Shown("BoostCounts/ColorBallBoostCount/ColorBallBoost"), "(hidden)") << "the add sign instead";
    }
}

TEST(TargetBanner, TheNumberChoosesTheBannerForItsTime) {
    LevelScene run(0, 20, kRow);
    ASSERT_TRUE(run.UntilPlaying());
    auto* banners = engine::Find("GameTargetBanner")->GetComponent<TargetBannerContral>();
    struct Case {
        int number;
        const char* shown;
    };
    // Zero falls back to the first banner, and numbers past the last banner use the third, as 7
    // does.
    for (const Case& k : {Case{0, "TargetBanner1"}, Case{1, "TargetBanner1"}, Case{2, "TargetBanner2"},
                          Case{7, "TargetBanner3"}}) {
        SCOPED_TRACE(k.number);
        engine::Ref<Object> banner = banners->ShowBanner(k.number);
        ASSERT_TRUE(banner);
        // Only the start of the name is compared, as an instance may carry a suffix after its
        // prefab's name.
        EXPECT_EQ(banner->name().rfind(k.shown, 0), 0u) << banner->name();
        EXPECT_NEAR(banner->transform()->localScale().x, 1.06f, 1e-6);
        EXPECT_EQ(banner->Find("Ribbon")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 60);
        // 3.5 s is 210 frames: the banner must still exist at 205 and be destroyed by 217. This
        // also clears it away before the next case shows its own.
        run.Step(205);
        EXPECT_TRUE(banner);
        run.Step(12);
        EXPECT_FALSE(banner) << "gone after 3.5 s";
    }
}
