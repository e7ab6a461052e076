// The panels that end or rescue a level: five more moves for gems or a rewarded video, the fail
// panel's one life, and the quit question.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/settings.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "play/GamePlay.h"
#include "progress/InitScript.h"
#include "progress/UIManager.h"
#include "progress/loadingPanel.h"
#include "rewards/DailyData.h"
#include "services/SDKManager.h"
#include "support/level_scene.h"

namespace {

using engine::Settings;
using testsupport::LevelScene;
using Video = SDKManager::VideoOutcome;

// At 60 frames a second 2.3 s is 138 frames, so 140 leaves two to spare. A smaller number would
// read the moves before the flight has delivered them.
constexpr int kFlight = 140;  // the +5 flight, 2.3 s, and a frame
const std::string kField = "1 1 0 0 0 0 3 3 3 3 3\n";

std::string Top() { return UIManager::Instance().GetOpeningPanel(); }

// A level whose moves have just run out, with the continue panel open.
struct OutOfMoves {
    // Lives and gems go both to the static fields and to the stored settings, so the two agree
    // whichever one a panel reads. Setting the limit to 0 only takes effect in the frames that
    // follow, hence the three steps before the checks. The checks are EXPECT because a gtest
    // ASSERT cannot be used in a constructor.
    explicit OutOfMoves(int lives = 3, int gems = 0) : run(0, 5, kField, 20) {
        EXPECT_TRUE(run.UntilPlaying());
        InitScript::Lifes = lives;
        Settings::SetInt("Lifes", lives);
        InitScript::Gems = gems;
        Settings::SetInt("Gems", gems);
        LevelData::LimitAmount(0);
        run.Step(3);
        EXPECT_EQ(GamePlay::GameStatus(), GameState::GameOver);
        EXPECT_EQ(Top(), "ContinuePanel(Clone)");
    }
    // The path is looked up under whatever panel is on top at that moment, so the same call
    // reaches the fail panel once the continue panel has given way to it. A failed ASSERT leaves
    // only this function, not the test that called it.
    void Click(const std::string& path) {
        engine::Object* panel = engine::Find(Top());
        ASSERT_NE(panel, nullptr) << Top();
        engine::Object* button = panel->Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<engine::Button>()->onClick.Invoke();
        run.Step();
    }
    LevelScene run;
};

// 100 gems is exactly the price, as the next test shows with 99. The gems go at the click, while
// the moves come only when the flight ends.
TEST(ContinuePanel, FiveMovesForGems) {
    OutOfMoves level(3, 100);
    level.Click("Panel/btn_buyBubble");
    EXPECT_EQ(Settings::GetInt("Gems"), 0);
    level.Click("Panel/btn_buyBubble");  // the +5 is on its way: not paid again
    EXPECT_EQ(Settings::GetInt("Gems"), 0);
    // Two clicks have run only two frames, so the gems are gone and the moves are still 0.
    EXPECT_EQ(LevelData::LimitAmount(), 0);
    level.run.Step(kFlight);
    EXPECT_EQ(LevelData::LimitAmount(), 5);
    EXPECT_NE(Top(), "ContinuePanel(Clone)");
    EXPECT_TRUE(MGameSwitch::GetGameLogicActiveStatue());
    level.run.Step(61);  // a second after the panel closed, the level plays on
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    EXPECT_EQ(InitScript::Lifes, 3);
}

TEST(ContinuePanel, TooFewGemsBuyNothing) {
    OutOfMoves level(3, 99);
    level.Click("Panel/btn_buyBubble");
    level.run.Step(kFlight);
    EXPECT_EQ(Settings::GetInt("Gems"), 99);
    EXPECT_EQ(LevelData::LimitAmount(), 0);
    // The coin shop opens over the offer, which waits underneath.
    EXPECT_EQ(Top(), "ShopPanel(Clone)");
    // The name on top and the panel on top are asked for separately, so this checks that both
    // speak of the shop.
    EXPECT_EQ(UIManager::Instance().GetPeekPanel(), UIManager::Instance().CachedPanel(UIPanelType::ShopPanel));
    EXPECT_NE(UIManager::Instance().CachedPanel(UIPanelType::ContinuePanel), nullptr);
}

TEST(ContinuePanel, RewardedVideoPaysOnALaterFrameAndOnlyWhenWatched) {
    struct Case {
        Video video;
        float moves;
    };
    // Each outcome gets a level of its own, and the one expected request in every pass means the
    // count starts from 0 each time. A video that is not ready still counts as a request.
    for (Case c : {Case{Video::NotReady, 0}, Case{Video::Closed, 0}, Case{Video::Rewarded, 5}}) {
        OutOfMoves level;
        SDKManager::ScriptVideos(c.video);
        level.Click("Panel/btn_watch");
        level.run.Step(kFlight);
        EXPECT_EQ(LevelData::LimitAmount(), c.moves) << static_cast<int>(c.video);
        // One comparison covers both endings: with no moves won the offer must still be on top,
        // and with five it must be gone.
        EXPECT_EQ(Top() == "ContinuePanel(Clone)", c.moves == 0) << static_cast<int>(c.video);
        EXPECT_EQ(SDKManager::VideoRequests(), 1);
    }
}

TEST(FailPanel, DecliningCostsOneLifeOnceAndNoneWhileUnlimited) {
    struct Case {
        const char* what;
        int lives;
        bool unlimited;
        int after;
        loadingPanel::LoadpanelType replay;
    };
    using L = loadingPanel::LoadpanelType;
    // Replay leads back into the game if a life is left after the loss or lives are unlimited,
    // otherwise to the map. With 3 lives the loss leaves 2 and the game loads; with 1 it leaves 0
    // and the same button loads the map. With 0 the count stays at 0.
    const Case cases[] = {{"three lives", 3, false, 2, L::game},
                          {"unlimited lives", 3, true, 3, L::game},
                          {"the last life", 1, false, 0, L::map},
                          {"none left", 0, false, 0, L::map}};
    for (const Case& c : cases) {
        OutOfMoves level(c.lives);
        // The 30 is in minutes. It has to be saved before the close button is clicked, because the
        // life is charged as the fail panel opens.
        if (c.unlimited) DailyData::SaveLimtType(BubbleRewardType::LimitEnergy, 30);
        level.Click("Panel/CloseBtn");
        EXPECT_EQ(Top(), "GameFaildPanel(Clone)") << c.what;
        EXPECT_EQ(InitScript::Lifes, c.after) << c.what;
        // Entered again (a second push of the open panel): the loss is paid already.
        UIManager::Instance().PushPanel(UIPanelType::GameFaildPanel);
        level.run.Step();
        // The first check read the field and this one reads the stored value, so a loss paid twice
        // or never saved would show up.
        EXPECT_EQ(Settings::GetInt("Lifes"), c.after) << c.what;
        level.Click("Panel/Main/RePlayBtn");
        EXPECT_EQ(loadingPanel::NextLoadType, c.replay) << c.what;
    }
}

// Yes goes through the fail panel and pays its one life there, 3 to 2, while No only closes the
// question and switches the game logic back on.
TEST(QuitPanel, YesIsALossNoPlaysOn) {
    LevelScene run(0, 5, kField, 20);
    ASSERT_TRUE(run.UntilPlaying());
    InitScript::Lifes = 3;
    auto click = [&](const char* path) {
        engine::Find(Top())->Find(path)->GetComponent<engine::Button>()->onClick.Invoke();
        run.Step();
    };
    UIManager::Instance().PushPanel(UIPanelType::GameQuitPanel);
    run.Step();
    EXPECT_FALSE(MGameSwitch::GetGameLogicActiveStatue());
    click("Panel/Btn_No");
    EXPECT_TRUE(MGameSwitch::GetGameLogicActiveStatue());
    EXPECT_NE(Top(), "GameQuitPanel(Clone)");
    EXPECT_EQ(InitScript::Lifes, 3);

    // The question is pushed again after No has closed it, so this also covers a second opening in
    // the same level.
    UIManager::Instance().PushPanel(UIPanelType::GameQuitPanel);
    run.Step();
    click("Panel/Btn_Yes");
    EXPECT_EQ(Top(), "GameFaildPanel(Clone)");
    EXPECT_EQ(InitScript::Lifes, 2);
}

}  // namespace
