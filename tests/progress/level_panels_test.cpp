// The level start and result panels: what they show, the star reveal, the new-record effect and
// the ways out (Play, close, next, the back key).
#include "MapFixture.h"

#include "engine/camera.h"  // before button.h, whose event types need it
#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/text.h"
#include "play/mainscript.h"
#include "progress/GameCountPanel.h"
#include "progress/GameStarPanel.h"
#include "progress/InitScript.h"
#include "progress/loadingPanel.h"
#include "services/SDKManager.h"

namespace {

std::string TextAt(BasePanel* p, const char* path) {
    engine::Object* o = p->gameObject()->Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

// A star counts as lit only if it shows the star_on sprite; with any other picture it is unlit.
bool Lit(BasePanel* p, const std::string& path) {
    auto* img = p->gameObject()->Find(path)->GetComponent<engine::Image>();
    return img->sprite == engine::Sprite::Load("Sprites/UI/star_on");
}

}  // namespace

TEST_F(MapFixture, TheStartPanelShowsTheChosenLevelItsModeAndItsBestStars) {
    Open();
    struct Case {
        int level, stars;
        ModeGame mode;
        const char* tip;
    };
    const Case cases[] = {{7, 2, ModeGame::Vertical, "clear+the+top"},
                          {12, 0, ModeGame::Rounded, "clear+the+cake"},
                          {30, 3, ModeGame::CleanAllBall, "clear+all+bubbles"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Level, stars and mode are all set before the push, so they are in place whenever the
        // panel reads them.
        engine::Settings::SetInt("OpenLevel", c.level);
        MGameDataInfo::SetStarForLvel(c.level, c.stars);
        LevelData::Mode(c.mode);
        UIManager::Instance().PushPanel(UIPanelType::GameStarPanel);
        auto* panel = dynamic_cast<GameStarPanel*>(UIManager::Instance().GetPanel(UIPanelType::GameStarPanel));
        ASSERT_NE(panel, nullptr);
        // Called directly, so the texts and pictures can be checked without running a frame.
        panel->PanelSetting();
        EXPECT_EQ(TextAt(panel, "Panel/Main/Image/Text"), "Level " + std::to_string(c.level));
        EXPECT_EQ(TextAt(panel, "Panel/Main/Text_tip"), c.tip);
        // The pictures are indexed by the number of the mode, so their order has to follow the
        // order of the ModeGame values.
        EXPECT_EQ(panel->tipPic->sprite, panel->midModeIMG[static_cast<size_t>(c.mode)]);
        // Stars fill from the left: with 2 earned, star0 and star1 are lit and star2 is not.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Lit(panel, "Panel/Main/stars/star" + std::to_string(i)), i < c.stars) << i;
        // Closes the panel so that the next case opens it for its own level.
        UIManager::Instance().PopPanel(true);
    }
}

TEST_F(MapFixture, PlayLeavesTheStartPanelForTheLoadingPanel) {
    Open();
    InitScript::Lifes = 5;
    UIManager& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::GameStarPanel);
    Run(2);  // its buttons are wired when it starts
    engine::Object* play = ui.GetPanel(UIPanelType::GameStarPanel)->gameObject()->Find("Panel/Main/Btn");
    // No frame runs after the click, so the change of panels has to happen within the click
    // itself.
    play->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(ui.GetOpeningPanel(), "loadingPanel(Clone)");
    EXPECT_EQ(loadingPanel::NextLoadType, loadingPanel::LoadpanelType::game);
    EXPECT_EQ(ui.StackCount(), 1u) << "the start panel is closed, not paused";
}

// Opens the result panel without playing a level: a switched-off mainscript only supplies the
// number of stars.
class ResultPanel : public MapFixture {
protected:
    /// Opens the result panel of a won level 4 with `stars` earned in this run.
    GameCountPanel* Win(int stars, bool newRecord) {
        Open();
        engine::Settings::SetInt("OpenLevel", 4);
        engine::Object* host = engine::CreateObject("Main Camera_level");
        auto* level = host->AddComponent<mainscript>();
        // Switched off before a frame runs, so no level logic works on this bare object. Instance
        // is then set by hand, and before the push, so that the panel finds these stars.
        level->SetEnabled(false);
        level->stars = stars;
        mainscript::Instance = level;
        // The key is written only for a record and not cleared otherwise, so a test that sets it
        // has to delete it again.
        if (newRecord) engine::Settings::SetInt("hasNewScore", 1);
        UIManager::Instance().PushPanel(UIPanelType::GameCountPanel);
        return dynamic_cast<GameCountPanel*>(UIManager::Instance().GetPanel(UIPanelType::GameCountPanel));
    }
};

TEST_F(ResultPanel, RevealsTheStarsOfTheRunTheMiddleOneLargest) {
    for (int stars : {1, 2, 3}) {
        SCOPED_TRACE(stars);
        GameCountPanel* panel = Win(stars, false);
        ASSERT_NE(panel, nullptr);
        // Three seconds are enough for the whole reveal, so the scales read below are the final
        // ones.
        Run(60 * 3);
        for (int i = 0; i < 3; ++i) {
            float scale = panel->gameObject()->Find("Panel/Main/stars/star_" + std::to_string(i))->transform()->localScale().x;
            // The unearned case comes first, so with 1 star the middle one is 0 and not 1. With 2
            // stars the scales are 0.8, 1 and 0.
            float want = i >= stars ? 0.0f : i == 1 ? 1.0f : 0.8f;
            EXPECT_FLOAT_EQ(scale, want) << "star " << i;
        }
        // Drops the panels of this pass, so the next Win starts from an empty stack.
        UIManager::Reset();
    }
}

TEST_F(ResultPanel, ShowsTheNewRecordOnlyForANewBestTwoAndAHalfSecondsIn) {
    for (bool record : {false, true}) {
        SCOPED_TRACE(record);
        GameCountPanel* panel = Win(3, record);
        engine::Object* fx = panel->gameObject()->Find("Panel/Main/Vfx_NewRecord");
        // Two and a half seconds are 150 frames. The checks stand at 148 and 152, two frames
        // either side, so an effect that comes early or late fails.
        Run(148);
        EXPECT_FALSE(fx->activeSelf());
        Run(4);
        EXPECT_EQ(fx->activeSelf(), record);
        EXPECT_EQ(panel->isNewRecord, record);
        engine::Settings::DeleteKey("hasNewScore");
        UIManager::Reset();
    }
}

TEST_F(ResultPanel, CloseAndTheBackKeyLeaveForTheMapOnlyCloseAsksForAnAd) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "close button");
        GameCountPanel* panel = Win(2, false);
        Run(2);
        int ads = SDKManager::IntersitialRequests();
        // Set to game first, so that finding map afterwards proves this way out has set it. The ad
        // count is also compared with its value before the click, not with a fixed number.
        loadingPanel::NextLoadType = loadingPanel::LoadpanelType::game;
        // The back key is played by calling the panel's own method for it, while the close button
        // goes through its click event.
        if (back)
            panel->ButtonCloseLogic();
        else
            panel->gameObject()->Find("Panel/Main/CloseBtn")->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(loadingPanel::NextLoadType, loadingPanel::LoadpanelType::map);
        EXPECT_EQ(SDKManager::IntersitialRequests(), ads + (back ? 0 : 1));
        // This reference turns false once the object is destroyed, which a plain pointer could not
        // tell. The 20 frames, a third of a second, cover the fade.
        engine::Ref<engine::Object> gone = panel->gameObject();
        Run(20);
        EXPECT_FALSE(gone) << "destroyed after its fade";
        EXPECT_EQ(UIManager::Instance().GetOpeningPanel(), "loadingPanel(Clone)");
        UIManager::Reset();
    }
}

TEST_F(ResultPanel, NextGoesOnFromTheLevelPlayedAndStaysOnTheLast) {
    struct Case {
        int played, opened, lastBefore;
    };
    // A second Next goes on from the level just played, not from the one first chosen on the map.
    const Case cases[] = {{4, 5, 4}, {5, 6, 5}, {90, 90, 90}};
    // Next takes the level from OpenLevel and adds one, but stops at 90. The remembered level has
    // no such stop: from 90 the game opens 90 again while LastOpenLevel becomes 91.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        GameCountPanel* panel = Win(1, false);
        // Has to come after Win, which writes 4 to the same key. The panel is already open by
        // then, so Next must read the level when it is clicked.
        engine::Settings::SetInt("OpenLevel", c.played);
        MGameDataInfo::LastOpenLevel(c.lastBefore);
        Run(2);
        panel->gameObject()->Find("Panel/Main/NextBtn")->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(engine::Settings::GetInt("OpenLevel", 0), c.opened);
        EXPECT_EQ(InitScript::openLevel, c.opened);
        EXPECT_EQ(MGameDataInfo::LastOpenLevel(), c.lastBefore + 1) << "rises even past the last level";
        EXPECT_EQ(loadingPanel::NextLoadType, loadingPanel::LoadpanelType::game);
        UIManager::Reset();
    }
}
