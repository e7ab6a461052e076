// The services a level uses from progress, rewards and analytics: delayed actions on the hub,
// the score cache, the panel stack, the collect counters, the screen fit and the boost buttons.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "field/GameBallPositionData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "online/mServerDataList.h"
#include "play/mainscript.h"
#include "progress/BasePanel.h"
#include "progress/GameScreenFit.h"
#include "progress/GetGameData.h"
#include "progress/InitScript.h"
#include "progress/MGameDataInfo.h"
#include "progress/UIManager.h"
#include "progress/loadingPanel.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"
#include "services/MUmengManage.h"
#include "support/level_scene.h"

namespace {

using testsupport::LevelScene;

using engine::Object;

TEST(DelayedAction, RunsOnceOnALaterFrameUnlessItsHostIsGone) {
    LevelScene scene;
    scene.Open();
    int ran = 0;
    Object* host = engine::CreateObject("host");
    auto* c = host->AddComponent<BasePanel>();
    // Even a delay of 0 waits for the next frame, so a caller can finish its own work before the
    // action runs.
    c->StartCoroutine(mFunctionManager::IE_delayAction([&ran] { ++ran; }, 0));
    EXPECT_EQ(ran, 0);  // never inside the starting call
    scene.Run(1);
    EXPECT_EQ(ran, 1);
    scene.Run(5);
    EXPECT_EQ(ran, 1);

    c->StartCoroutine(mFunctionManager::IE_delayAction([&ran] { ++ran; }, 1.0f));
    // Eighteen frames are 0.3 s of the 1 s delay. The 60 frames after the destruction pass the due
    // time, and the count staying at 1 shows that the action ended with its host.
    scene.Run(18);
    engine::Destroy(host);  // the host closes at 0.3 s
    scene.Run(60);
    EXPECT_EQ(ran, 1);

    // On the hub the action outlives a scene load.
    mFunctionManager* hub = mFunctionManager::Instance();
    // The delay is 30 frames and the scene load falls inside it. The action still runs within the
    // next 40 frames because the hub object is kept across loads.
    hub->StartCoroutine(mFunctionManager::IE_delayAction([&ran] { ++ran; }, 0.5f));
    engine::SceneManager::LoadScene("game");
    scene.Run(40);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(mFunctionManager::Instance(), hub);
    engine::Destroy(hub->gameObject());
    scene.Run(1);
    // Destroying the hub is not final: the next call of Instance() must give a usable hub again,
    // not null.
    EXPECT_NE(mFunctionManager::Instance(), nullptr);
}

TEST(ScoreCache, RecordsPlaysAndNewBests) {
    LevelScene scene;
    MGameDataInfo::SetScoreForLevel(7, 500);
    MGameDataInfo::SetStarForLvel(7, 1);
    // The cache has an entry for each of levels 1 to 99, so level 100 gives null and callers must
    // check for it.
    EXPECT_EQ(GetGameData::Dic_LevelScoreData().size(), 99u);
    EXPECT_EQ(GetGameData::GETScoreDataFromDic(100), nullptr);
    EXPECT_EQ(GetGameData::GETScoreDataFromDic(7)->MaxScore, 500);

    // The win stored a better score and stars itself, then records the play.
    engine::Settings::SetInt(MGameDataInfo::ScoreKey(7), 900);
    MGameDataInfo::SetStarForLvel(7, 2);
    // The settings already hold 900 when this is called. The push must still count 900 as a new
    // best, which works only if it compares with the 500 in the cache and not with the stored
    // score.
    GetGameData::PushScoreDataToDic(7, 900, 2);
    // The pointer is kept across the next push and read again after it, so a push has to update
    // the entry in place and not replace it.
    GetGameData::LevelScore* e = GetGameData::GETScoreDataFromDic(7);
    EXPECT_EQ(engine::Settings::GetInt("hasNewScore"), 1);
    EXPECT_EQ(e->MaxScore, 900);
    EXPECT_EQ(e->MaxStar, 2);
    EXPECT_EQ(e->NowScore, 900);
    EXPECT_EQ(MGameDataInfo::GetStarForLevel(7), 2);
    EXPECT_EQ(MGameDataInfo::GetBestScoreForLevel(7), 900);  // the score key keeps the score

    // A lower play: no new best.
    GetGameData::PushScoreDataToDic(7, 300, 1);
    // A play without a new best removes the key instead of storing 0, so its mere presence can be
    // tested. NowScore takes the lower 300 while MaxScore keeps 900.
    EXPECT_FALSE(engine::Settings::HasKey("hasNewScore"));
    EXPECT_EQ(e->MaxScore, 900);
    EXPECT_EQ(e->NowScore, 300);
    // The level number is padded to three digits, and longer numbers are written out whole. Saved
    // stars are found by this exact text, so changing the format would lose them.
    EXPECT_EQ(MGameDataInfo::StarsKey(7), "Level.007.StarsCount");
    EXPECT_EQ(MGameDataInfo::StarsKey(1234), "Level.1234.StarsCount");
}

TEST(ScoreCache, WinModeScoreOfTheLevelBeingPlayed) {
    LevelScene scene(std::nullopt, 12);
    scene.Open();
    // -1 stands for the level being played, here 12; another number names its level directly.
    EXPECT_EQ(GetGameData::WinModeScore(-1), GetGameData::GETScoreDataFromDic(12));
    EXPECT_EQ(GetGameData::WinModeScore(3), GetGameData::GETScoreDataFromDic(3));
}

TEST(ScoreCache, MusicAndSoundDefaults) {
    LevelScene scene;
    // With nothing stored both switches read as on; only a stored 0 turns them off.
    EXPECT_TRUE(GetGameData::GetMusicStatue());
    EXPECT_TRUE(GetGameData::GetSoundStatue());
    engine::Settings::SetInt("Sound", 0);
    engine::Settings::SetInt("Music", 0);
    EXPECT_FALSE(GetGameData::GetSoundStatue());
    EXPECT_FALSE(GetGameData::GetMusicStatue());
}

TEST(ObjectNames, FirstNameIsKeptPerObject) {
    LevelScene scene;
    Object* a = engine::CreateObject("ball12");
    EXPECT_EQ(GetGameData::GetObjectNameFormDic_mainscript(a), "ball12");
    // The name is remembered at the first request, so later renames are not seen. The second
    // object gets its own name, which shows that the memory is per object.
    a->SetName("renamed");
    EXPECT_EQ(GetGameData::GetObjectNameFormDic_mainscript(a), "ball12");
    Object* b = engine::CreateObject("ball13");
    EXPECT_EQ(GetGameData::GetObjectNameFormDic_mainscript(b), "ball13");
}

class PanelStack : public ::testing::Test {
protected:
    void SetUp() override {
        // Only this panel gets its real component, because one test needs its timed load. The
        // others are plain BasePanels, which is enough to watch pausing and resuming.
        engine::Templates::Register("UIPanel/loadingPanel", [] {
            Object* o = engine::CreateObject("loadingPanel");
            o->AddComponent<loadingPanel>();
            return o;
        });
        // Each factory captures `n` by value because the loop variable changes; the pointer stays
        // valid since it refers to a string literal.
        for (const char* n : {"MainMenuPanel", "ShopPanel", "LivePanel"})
            engine::Templates::Register(std::string("UIPanel/") + n, [n] {
                Object* o = engine::CreateObject(n);
                o->AddComponent<BasePanel>();
                return o;
            });
        // The stack hangs its panels under the object of this name, so it must exist before the
        // first push.
        engine::CreateObject("UIManage");
    }
    LevelScene scene;  // the shipped panel table
    UIManager& ui() { return UIManager::Instance(); }
};

TEST_F(PanelStack, PushPauseResumeAndPop) {
    ui().PushPanel(UIPanelType::MainMenuPanel);
    BasePanel* a = ui().GetPanel(UIPanelType::MainMenuPanel);
    ui().PushPanel(UIPanelType::ShopPanel);
    BasePanel* b = ui().GetPanel(UIPanelType::ShopPanel);
    // A paused panel stays on the stack but is hidden and takes no input.
    EXPECT_EQ(a->GetCanvasGroup()->alpha, 0);
    EXPECT_FALSE(a->GetCanvasGroup()->interactable);
    EXPECT_TRUE(b->GetCanvasGroup()->blocksRaycasts);
    EXPECT_EQ(ui().GetOpeningPanel(), "ShopPanel(Clone)");
    EXPECT_EQ(b->transform()->parent()->gameObject()->name(), "UIManage");
    EXPECT_EQ(ui().GetPeekPanel(), b);
    ui().PopPanel(true);
    EXPECT_EQ(a->GetCanvasGroup()->alpha, 1);
    EXPECT_EQ(ui().GetPeekPanel(), nullptr);  // one panel open

    ui().PushPanel(UIPanelType::ShopPanel);
    ui().PopPanel(false);
    EXPECT_EQ(a->GetCanvasGroup()->alpha, 0);  // stays hidden until resumed
    // The hidden panel is still an entry, so it takes this second pop to empty the stack.
    ui().PopPanel(false);
    EXPECT_EQ(ui().GetOpeningPanel(), "");
    ui().PopPanel(true);  // empty stack: nothing
    EXPECT_EQ(ui().StackCount(), 0u);
}

TEST_F(PanelStack, SameKeptPanelTwiceAndGonePanels) {
    ui().PushPanel(UIPanelType::MainMenuPanel);
    ui().PushPanel(UIPanelType::MainMenuPanel);
    // There is one cached object but two entries, so a kept panel pushed twice needs two pops.
    EXPECT_EQ(ui().StackCount(), 2u);
    ui().PopPanel(true);
    EXPECT_EQ(ui().StackCount(), 1u);
    ui().DestroyPanel(UIPanelType::RatePanel);  // not cached: nothing

    // A panel that destroyed its own object drops off the stack; the next push makes it anew.
    ui().PushPanel(UIPanelType::LivePanel);
    BasePanel* lives = ui().GetPanel(UIPanelType::LivePanel);
    // The object goes without a pop, leaving its entry to the stack to drop. The push after it
    // makes a new panel, and the count is 2, the map's panel and the new one, not 3.
    engine::Destroy(lives->gameObject());
    scene.Run(1);
    EXPECT_EQ(ui().GetOpeningPanel(), "MainMenuPanel(Clone)");
    ui().PushPanel(UIPanelType::LivePanel);
    EXPECT_NE(ui().GetPanel(UIPanelType::LivePanel), nullptr);
    EXPECT_EQ(ui().StackCount(), 2u);
}

TEST_F(PanelStack, LoadingPanelLoadsTheLevelTwoSecondsLater) {
    // The panels live under this object, so it has to survive the load that the test triggers.
    engine::DontDestroyOnLoad(engine::Find("UIManage"));
    Object* shot = engine::CreateObject("ball1");
    engine::DontDestroyOnLoad(shot);  // outlives the load: only the reset forgets it
    GameBallPositionData::Instance().ShotBall = shot;
    loadingPanel::NextLoadType = loadingPanel::LoadpanelType::game;
    ui().PushPanel(UIPanelType::loadingPanel);
    // 110 frames are 1.83 s, just short of the 2 s wait. The further 15 bring it to 2.08 s, so the
    // load must fall between the two checks.
    scene.Run(110);
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "game");
    EXPECT_EQ(ui().StackCount(), 1u);
    scene.Run(15);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "game");
    EXPECT_EQ(ui().StackCount(), 0u);  // the loading panel took itself off on the way
    EXPECT_EQ(GameBallPositionData::Instance().ShotBall.get(), nullptr);
}

TEST_F(PanelStack, TableRows) {
    EXPECT_EQ(ui().panelPathDict().size(), 19u);
    engine::LogCapture log;
    // Three kinds of bad table are refused, each with one logged error: a type name in the wrong
    // case, a type that already has a row, and text that is not JSON.
    EXPECT_FALSE(ui().ReadPanelTable(R"({"infoList":[{"panelTypeString":"mainmenupanel","path":"x"}]})"));
    EXPECT_FALSE(ui().ReadPanelTable(R"({"infoList":[{"panelTypeString":"ShopPanel","path":"y"}]})"));
    EXPECT_FALSE(ui().ReadPanelTable("not json"));
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST(CollectCounters, TagsKindsAndCommit) {
    LevelScene scene;
    GameTypeCollect& collect = GameTypeCollect::Instance();
    // Passing false clears the running counts, so the test starts from zero.
    collect.IsUpdateLocalCollectData(false);
    using K = GameTypeCollect::GameCollectType;
    const std::pair<const char*, K> tags[] = {{"blue", K::blueball},     {"green", K::greenball}, {"red", K::redball},
                                              {"violet", K::violetball}, {"yellow", K::yellowball},
                                              {"centerball", K::centerball}, {"stone", K::stone},  {"soap", K::soap}};
    for (auto [tag, kind] : tags) {
        collect.UpdateCollectType(tag, 2, true);
        EXPECT_EQ(collect.RunningCount(kind), 2) << tag;
    }
    // Tags must match whole and in the same case: "bluemisty" adds nothing to the misty count and
    // "bomb" nothing to the bomb count, although both kinds exist.
    for (const char* other : {"bluemisty", "bomb", "lightning", "Ball", "Blue"}) collect.UpdateCollectType(other, 5, true);
    EXPECT_EQ(collect.RunningCount(K::misty), 0);
    EXPECT_EQ(collect.RunningCount(K::bomb), 0);
    collect.UpdateCollectType(K::Prop_FireBall, 1, true);
    // The last argument gives the direction: true adds the amount and false takes it back, so the
    // count returns to 0.
    collect.UpdateCollectType(K::Prop_FireBall, 1, false);
    EXPECT_EQ(collect.RunningCount(K::Prop_FireBall), 0);

    engine::Settings::SetInt("GameTypeCollect:redball", 10);
    // Committing adds the running count to the stored total: 10 + 2 = 12. Since the running counts
    // stay, a second commit without a clear would add the same 2 again.
    collect.IsUpdateLocalCollectData(true);
    EXPECT_EQ(engine::Settings::GetInt("GameTypeCollect:redball"), 12);
    EXPECT_EQ(collect.RunningCount(K::redball), 2);  // committing keeps the running counts
    collect.IsUpdateLocalCollectData(false);
    EXPECT_EQ(collect.RunningCount(K::redball), 0);
}

TEST(ScreenFit, CamerasPotsAndLimits) {
    LevelScene scene;
    scene.Load();
    auto* fit = engine::Find("Main Camera_ball")->GetComponent<GameScreenFit>();
    // The shipped table fits the 720 x 1280 screen.
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 7.0f);
    EXPECT_FLOAT_EQ(GameScreenFit::GetTopBorederMinHeight(), -0.3f);
    // The table is replaced by two entries that differ in size, camera kind and follow flag, so
    // each call of Fit below shows which entry it took.
    fit->ScreenDataManager = {{1080, 2160, 8, GameScreenFit::CameraType::Camera_ball, false, -0.5f},
                              {720, 1280, 6.8f, GameScreenFit::CameraType::MainCamera, true, -0.48f}};
    ASSERT_TRUE(fit->Fit(720, 1280));
    EXPECT_NEAR(GameScreenFit::GetFireballshotLimit(), 5.5f, 1e-5);
    EXPECT_NEAR(engine::Find("MainCameraObject/Cups")->transform()->position().y, -5.35f, 1e-5);
    EXPECT_NEAR(engine::Find("MainCameraObject/Background/BG")->transform()->position().y, 0, 1e-5);
    EXPECT_FLOAT_EQ(GameScreenFit::GetTopBorederMinHeight(), -0.48f);
    // The quarter is a quarter of a unit, not of the size: the entry's 8 becomes 7.75 for the main
    // camera, while the UI camera gets the full 8.
    ASSERT_TRUE(fit->Fit(1080, 2160));  // not following: the main camera a quarter smaller
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 7.75f);
    EXPECT_FLOAT_EQ(engine::Find("Main Camera_UI")->GetComponent<engine::Camera>()->orthographicSize, 8);
    // A screen without an entry returns false and keeps the values of the last fit, so the limit
    // is still -0.5 from the 1080 x 2160 entry.
    EXPECT_FALSE(fit->Fit(1536, 2048));  // no entry: nothing changes
    EXPECT_FLOAT_EQ(GameScreenFit::GetTopBorederMinHeight(), -0.5f);
}

TEST(BoostButtons, LookByLevelStockAndFreeFlag) {
    struct Case {
        int level;
        BoostType boost;
        int stock;
        bool free;
        InitScript::BallBoostUIStatue look;
    };
    using L = InitScript::BallBoostUIStatue;
    // The level decides first: five balls are locked at level 12 even with 3 in stock and open at
    // 13, and the fire ball is locked at 17 with 5. Once open, an empty stock shows Add, unless
    // the boost is free, which shows Infinite at stock 0.
    const Case cases[] = {{12, BoostType::FiveBallsBoost, 3, false, L::Lock},
                          {13, BoostType::FiveBallsBoost, 0, false, L::Add},
                          {13, BoostType::FiveBallsBoost, 2, false, L::Use},
                          {8, BoostType::ColorBallBoost, 0, true, L::Infinite},
                          {17, BoostType::FireBallBoost, 5, false, L::Lock}};
    for (const Case& c : cases) {
        LevelScene scene(std::nullopt, c.level);
        scene.Open();
        ASSERT_NE(InitScript::Instance, nullptr);
        // The flag is static and outlives the scene, so every case sets it, also to false;
        // otherwise the free case would leak into the next one.
        MGameSwitch::PropManage::InfiniteColorBall = c.free;
        engine::Settings::SetInt(EnumName(c.boost), c.stock);
        // The stock is read from the settings when the buttons are redrawn, so it has to be stored
        // before this call.
        InitScript::Instance->ReloadBoosts();
        const char* name = c.boost == BoostType::FiveBallsBoost ? "5BallsBoost"
                           : c.boost == BoostType::ColorBallBoost ? "ColorBallBoost" : "FireBallBoost";
        Object* button = engine::Find("Canvas")->Find(name);
        bool shown[4];
        // The looks are children at fixed places: 1 for use, 2 for add, 3 for the lock. Infinite
        // shares child 1 with Use and is told apart by a further child inside it, so reordering
        // the children breaks the buttons.
        for (int i = 0; i < 4; ++i) shown[i] = button->GetChild(i)->activeSelf();
        std::string what = std::string(name) + " level " + std::to_string(c.level);
        EXPECT_EQ(shown[3], c.look == L::Lock) << what;
        EXPECT_EQ(shown[2], c.look == L::Add) << what;
        EXPECT_EQ(shown[1], c.look == L::Use || c.look == L::Infinite) << what;
        EXPECT_EQ(button->GetComponent<engine::Button>()->interactable, c.look != L::Lock) << what;
        if (c.look == L::Infinite) {
            EXPECT_TRUE(button->GetChild(1)->GetChild(1)->activeSelf()) << what;
        }
    }
}

TEST(BoostButtons, UsingBoostNumber) {
    LevelScene scene;
    scene.Open();
    InitScript* init = InitScript::Instance;
    // With an argument the function arms a boost; without one it returns the armed number, where
    // -1 means none.
    init->UsingBoostTypeNumber(static_cast<int>(BoostType::FireBallBoost));
    EXPECT_EQ(init->UsingBoostTypeNumber(), 2);
    init->UsingBoostTypeNumber(0);  // five moves is never armed
    EXPECT_EQ(init->UsingBoostTypeNumber(), -1);
}

// Only a launched boost bubble is reported, with its kind; a plain shot sends nothing.
TEST(Analytics, ALaunchedBoostIsReportedByKind) {
    struct Case {
        BoostType boost;
        const char* item;  // none: no event
    };
    for (const Case& c : {Case{BoostType::None, nullptr}, Case{BoostType::FireBallBoost, "fireball"},
                          Case{BoostType::ColorBallBoost, "colorball"}}) {
        LevelScene run(3, 5, "1 1 0 0 0 0 0 0 0 0 0\n");
        ASSERT_TRUE(run.UntilPlaying());
        if (c.boost != BoostType::None) {
            // Arming takes two steps: the loaded ball gets its kind, and the main script is told
            // that a boost is loaded. The plain case skips both.
            run.Catapult()->GetComponent<ball>()->SetBoost(c.boost);
            mainscript::Instance->GetBallIsBoost(true);
        }
        // Capturing starts just before the shot, so the log holds only what the shot itself
        // writes.
        engine::LogCapture log;
        run.Shoot(2, 3);
        const auto& sent = MUmengManage::Instance().SentEvents();
        if (!c.item) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        // Stops the test when no event was sent, since the first one is read below.
        ASSERT_EQ(sent.size(), 1u) << c.item;
        EXPECT_EQ(sent[0].item, c.item);
        EXPECT_EQ(sent[0].amount, 1);
        EXPECT_TRUE(log.Contains(std::string("Umeng_Use:") + c.item));
    }
}

TEST(ServerRecord, ReadsTheTextFields) {
    mServerDataList rec;
    ASSERT_TRUE(mServerDataList::FromJson(R"({"user_id":"42","coin":"150","unlockmusic":"0,120,0","is_vip":1})", rec));
    EXPECT_EQ(rec.user_id, "42");
    EXPECT_EQ(rec.coin, "150");
    EXPECT_EQ(rec.unlockmusic, "0,120,0");
    // A field of the wrong type is left empty and does not fail the whole record.
    EXPECT_EQ(rec.is_vip, "");  // not text
    // The top level must be an object; an array is valid JSON but is refused.
    EXPECT_FALSE(mServerDataList::FromJson("[1,2]", rec));
}

}  // namespace
