// The stored progress: what a first launch stores, what survives a restart on the same data
// folder, gems, best scores and the score cache, stored dates, and the map's level click.
#include <gtest/gtest.h>

#include <chrono>

#include "ScreensFixture.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "progress/GameStarPanel.h"
#include "progress/GetGameData.h"

namespace {

using screens_test::GameRun;

// Adds one for each form field named "coin" in the recorded requests, since the comparison counts
// as 0 or 1. It counts fields, so it equals the number of uploads as long as a request carries
// one.
int CoinUploads() {
    int n = 0;
    for (const auto& r : mServer::Requests())
        for (const auto& [k, v] : r.form) n += k == "coin";
    return n;
}

// Each GameRun lives in its own block, so the first is destroyed before the second opens the same
// folder. What the second run finds of the 25 gems and two stars has therefore come through the
// store.
TEST(StoredProgress, AFirstLaunchAndARestartOnTheSameFolder) {
    const std::string folder = screens_test::DataFolder("data");
    {
        GameRun run(folder);
        run.Open();
        ASSERT_TRUE(run.Tap("startScreen/Play"));
        ASSERT_TRUE(run.RunUntil([] { return GameRun::Scene() == "map"; }, 200));
        run.Step();
        EXPECT_EQ(engine::Settings::GetInt("Lifes"), 5);
        EXPECT_EQ(engine::Settings::GetInt("Lauched"), 1);
        EXPECT_TRUE(InitScript::FirstTime);
        EXPECT_EQ(MGameDataInfo::GetGem(), 0);
        EXPECT_EQ(CoinUploads(), 1) << "the first launch sends its gems once";
        // The first entry takes the player into level 1 by itself.
        ASSERT_TRUE(run.RunUntil([] { return GameRun::Scene() == "game"; }, 300));
        EXPECT_EQ(engine::Settings::GetString("IsFristEnterGame"), "true");
        EXPECT_EQ(GameRun::Panels(), "MainMenuPanel");
        InitScript::Instance->AddGems(25);
        MGameDataInfo::SetStarForLvel(1, 2);
        run.Step(5);
        // Leaving the map stored when it was left, in the one fixed form.
        engine::Clock::TimePoint left;
        // Only that the text can be read back is checked; the time itself depends on when the test
        // runs.
        EXPECT_TRUE(engine::Clock::FromText(engine::Settings::GetString("DateOfExit"), left))
            << engine::Settings::GetString("DateOfExit");
    }
    {
        GameRun run(folder);
        run.Open();
        ASSERT_TRUE(run.Tap("startScreen/Play"));
        ASSERT_TRUE(run.RunUntil([] { return GameRun::Scene() == "map"; }, 200));
        // The first run allowed 300 steps for the automatic entry into level 1. Waiting 400 here
        // shows the jump is really gone and not just late.
        run.Step(400);
        EXPECT_EQ(GameRun::Scene(), "map") << "no second jump into a level";
        EXPECT_FALSE(InitScript::FirstTime);
        EXPECT_EQ(MGameDataInfo::GetGem(), 25);
        EXPECT_EQ(InitScript::Gems, 25);
        EXPECT_EQ(InitScript::Lifes, 5);
        EXPECT_EQ(MGameDataInfo::GetStarForLevel(1), 2);
        // Level 2 is open because the stars stored for level 1 came back.
        EXPECT_FALSE(LevelsMap::IsLevelLocked(2));
    }
    std::filesystem::remove_all(folder);
}

TEST(StoredProgress, GemsNeverGoNegativeAndMemoryFollowsTheStore) {
    GameRun run;
    run.Open(3);
    run.Step(2);
    InitScript* keeper = InitScript::Instance;
    ASSERT_NE(keeper, nullptr);
    engine::LogCapture log;
    keeper->AddGems(10);
    EXPECT_EQ(MGameDataInfo::GetGem(), 10);
    EXPECT_EQ(InitScript::Gems, 10);
    // Reads the last field of the newest request, so nothing else may be sent between AddGems and
    // this line.
    EXPECT_EQ(mServer::Requests().back().form.back().second, "10") << "the count goes to the server";

    MGameDataInfo::GetGem(-5);
    // Taking 30 from 10 would leave -20. The change is refused as a whole, not cut down to zero,
    // so both the store and the memory still hold 10.
    keeper->AddGems(-30);
    EXPECT_EQ(MGameDataInfo::GetGem(), 10);
    EXPECT_EQ(InitScript::Gems, 10);
    EXPECT_TRUE(log.Contains("no game server set")) << "no server: the upload is skipped and logged";
}

// Two refusals fall close together and must share one opening of the shop. A second opening would
// show as another ShopPanel in the panel list.
TEST(StoredProgress, ARefusedSpendOpensTheShopOnce) {
    GameRun run;
    run.Open(3);
    run.Step(2);
    InitScript* keeper = InitScript::Instance;
    keeper->AddGems(5);
    EXPECT_FALSE(keeper->SpendGems(10));
    EXPECT_NE(UIManager::Instance().CurrentToast(), nullptr);
    run.Step(20);
    EXPECT_FALSE(keeper->SpendGems(10)) << "refused again within the second";
    run.Step(45);
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel ShopPanel");
    // Runs well past the point where the second refusal, made 20 steps after the first, would have
    // opened a shop of its own.
    run.Step(60);
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel ShopPanel") << "the shop opened once";
    EXPECT_TRUE(keeper->SpendGems(3));
    // 5 - 3 = 2, so neither refused spend took gems.
    EXPECT_EQ(MGameDataInfo::GetGem(), 2);
}

TEST(ScoreRecords, ANewBestByAnyPathIsKnownToTheCache) {
    GameRun run;
    // The order matters: the better score is already in the store when PushScoreDataToDic runs, so
    // comparing with the store could no longer reveal a record. The result is read from the
    // "hasNewScore" flag, which has to be right after a lower score too.
    auto win = [](int level, int score, int stars) {
        // What the level's win does: store the better result itself, then record the play.
        if (MGameDataInfo::GetBestScoreForLevel(level) < score)
            engine::Settings::SetInt(MGameDataInfo::ScoreKey(level), score);
        if (MGameDataInfo::GetStarForLevel(level) < stars) MGameDataInfo::SetStarForLvel(level, stars);
        GetGameData::PushScoreDataToDic(level, score, stars);
        return engine::Settings::GetInt("hasNewScore", 0) == 1;
    };
    // Stored before FristUpdateGameData, so that the cache starts out knowing 500 as the best for
    // level 7.
    MGameDataInfo::SetScoreForLevel(7, 500);
    GetGameData::FristUpdateGameData();
    EXPECT_TRUE(win(7, 900, 2)) << "above the stored best";
    EXPECT_EQ(GetGameData::GETScoreDataFromDic(7)->MaxScore, 900);
    EXPECT_FALSE(win(7, 600, 1)) << "below it";
    EXPECT_EQ(GetGameData::GETScoreDataFromDic(7)->MaxScore, 900);
    // The lower play replaces NowScore but leaves MaxScore at 900.
    EXPECT_EQ(GetGameData::GETScoreDataFromDic(7)->NowScore, 600);
    EXPECT_EQ(MGameDataInfo::GetStarForLevel(7), 2);

    // The account sync raises the stored best: a later lower win is no record.
    MGameDataInfo::SetScoreForLevel(7, 1500);
    // The best was raised to 1500 with no new call to FristUpdateGameData, so the cache has to
    // learn of it in another way. If it still held 900, this 1000 would pass for a record.
    EXPECT_FALSE(win(7, 1000, 3));
    EXPECT_EQ(GetGameData::GETScoreDataFromDic(7)->MaxScore, 1500);
    // Stars are kept apart from the score: three beat the stored two although 1000 is no record.
    EXPECT_EQ(MGameDataInfo::GetStarForLevel(7), 3);

    // A level the cache does not hold gets an entry, and its score counts as new.
    EXPECT_EQ(GetGameData::GETScoreDataFromDic(120), nullptr);
    EXPECT_TRUE(win(120, 300, 1));
    ASSERT_NE(GetGameData::GETScoreDataFromDic(120), nullptr);
    EXPECT_EQ(MGameDataInfo::GetBestScoreForLevel(120), 300);

    // No win above scored 1500, so a match shows that the best is sent, not the points of the
    // play. Fields 1 and 2 of the form are compared as level and score.
    bool uploaded = false;
    for (const auto& r : mServer::Requests())
        if (r.path == ":80/song/record") uploaded |= r.form[1].second == "7" && r.form[2].second == "1500";
    EXPECT_TRUE(uploaded) << "a recorded play goes to the account server";
}

TEST(ScoreRecords, UploadListsOfAFreshInstall) {
    GameRun run;
    std::string zeros = "0";
    // One zero in front plus a hundred from the loop make 101 entries, the same length as the list
    // checked below.
    for (int i = 1; i <= 100; ++i) zeros += ",0";
    EXPECT_EQ(MGameDataInfo::Get_Level_Data(true), zeros);
    EXPECT_EQ(MGameDataInfo::GetLevelDataList(false).size(), 101u);
    // Compares pointers: WinModeScore must return what the cache lookup returns, not a copy.
    EXPECT_EQ(GetGameData::WinModeScore(5), GetGameData::GETScoreDataFromDic(5));
}

// The run member is built before SetUp, so the game's store is there when SetUp writes to it.
class LevelClick : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this flag the map would take the player into level 1 by itself, as on a first
        // launch, and the panel checks would fail.
        engine::Settings::SetString("IsFristEnterGame", "true");
        engine::SceneManager::LoadScene("map");
        run.Step(3);
        ASSERT_EQ(GameRun::Panels(), "MainMenuPanel");
    }
    GameRun run;
};

// One star on level 4 opens level 5, while level 7 stays locked because level 6 has none.
TEST_F(LevelClick, OpensTheStartPanelOfAnOpenLevelOnly) {
    MGameDataInfo::SetStarForLvel(4, 1);
    struct Case {
        int level;
        int lives;
        const char* panels;
        int openLevel;  // stored "OpenLevel" afterwards
        const char* what;
    };
    const Case cases[] = {
        {5, 5, "MainMenuPanel GameStarPanel", 5, "an open level"},
        {7, 5, "MainMenuPanel", 0, "a locked level opens nothing and stores nothing"},
        {95, 5, "MainMenuPanel", 0, "above the last level"},
        {1, 0, "MainMenuPanel LivePanel", 0, "no life left: the lives panel"},
    };
    // The rows share one running map. Each clears the stored and the remembered level first, and
    // pops the panels down to the main menu at the end, so no row sees the result of the one
    // before.
    for (const Case& c : cases) {
        engine::Settings::DeleteKey("OpenLevel");
        MGameDataInfo::LastOpenLevel(0);
        InitScript::Lifes = c.lives;
        LevelsMap::_instance->SkipLevel(c.level, 0);
        EXPECT_EQ(GameRun::Panels(), c.panels) << c.what;
        EXPECT_EQ(engine::Settings::GetInt("OpenLevel", 0), c.openLevel) << c.what;
        // The row without lives expects 1: the clicked level is remembered in memory even though
        // "OpenLevel" is not stored.
        EXPECT_EQ(MGameDataInfo::LastOpenLevel(), c.lives > 0 ? c.openLevel : 1) << c.what;
        while (UIManager::Instance().StackCount() > 1) UIManager::Instance().PopPanel(true);
    }
}

// The same call is made twice, first with the pointer on the shop and then with nothing pressed.
// Only the second may open the start panel, so it is the pointer that blocks it, not the open
// shop.
TEST_F(LevelClick, ATapOverAPanelIsNotForTheMap) {
    UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
    run.Step();
    // The pointer is held on the shop's button while the map hears of a click.
    engine::Input::FeedPointerDown({360, 640});
    // The press has to go through a frame before the map is told of the click.
    run.Step();
    LevelsMap::OnLevelSelected(1);
    engine::Input::FeedPointerUp({10, 10});
    run.Step();
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel ShopPanel");
    run.Step();  // nothing pressed any more
    LevelsMap::OnLevelSelected(1);
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel ShopPanel GameStarPanel");
}

// With the load in SetUp the map is loaded three times. A click handler left over from an earlier
// map would push a further GameStarPanel.
TEST_F(LevelClick, OneClickOneStartPanelAfterReloads) {
    for (int i = 0; i < 2; ++i) {
        engine::SceneManager::LoadScene("map");
        run.Step(3);
    }
    // The keeper outlives the reloads, and the map must not add another beside it.
    EXPECT_EQ(engine::FindObjectsOfType<InitScript>().size(), 1u);
    EXPECT_NE(engine::Find("LevelEditorBase"), nullptr) << "the keeper made the settings holder";
    LevelsMap::OnLevelSelected(1);
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel GameStarPanel");
}

}  // namespace
