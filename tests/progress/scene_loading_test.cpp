// From the start screen to the map and between the map and a level: the loading objects, the
// panel stack they leave behind, the back key by the panel on top, and a scripted run of the
// game binary from its start screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ScreensFixture.h"
#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/object.h"
#include "progress/BasePanel.h"
#include "progress/GameRoot.h"

namespace {

using screens_test::GameRun;

int SceneLoads(const std::string& name) {
    static std::map<std::string, int>* counts = nullptr;
    if (!counts) {
        counts = new std::map<std::string, int>();
        engine::SceneManager::AddLoadedListener([](const std::string& scene) { ++(*counts)[scene]; });
    }
    return (*counts)[name];
}

TEST(StartScreen, PlaySpinsASecondThenTheMapLoadsUnderTheFadingScreen) {
    GameRun run;
    engine::Settings::SetString("IsFristEnterGame", "true");  // no jump into level 1
    run.Open();
    ASSERT_EQ(GameRun::Scene(), "loading");
    ASSERT_TRUE(run.Tap("startScreen/Play"));
    auto* loader = engine::Find("Canvas_load")->Find("loadingPanel")->GetComponent<loadingPanel>();
    run.Step(12);  // the 0.2 s fade of the start screen
    EXPECT_TRUE(loader->ableLoading) << "the spinner turns";
    float turned = loader->loadingCircle->transform()->localRotation();
    run.Step(30);
    EXPECT_LT(loader->loadingCircle->transform()->localRotation(), turned);
    EXPECT_EQ(GameRun::Scene(), "loading") << "not before 1 s";
    ASSERT_TRUE(run.RunUntil([] { return GameRun::Scene() == "map"; }, 40));
    EXPECT_NE(engine::Find("Canvas_load"), nullptr) << "the start screen fades out over the map";
    run.Step(60);
    EXPECT_EQ(engine::Find("Canvas_load"), nullptr);
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel");
    EXPECT_EQ(engine::FindObjectsOfType<GameRoot>().size(), 1u);
}

class MapTrips : public screens_test::OnTheMap {
protected:
    /// A level's start panel opened as a tap on its button does, then its Play.
    void PlayLevel(int level) {
        LevelsMap::_instance->SkipLevel(level, 0);
        ASSERT_EQ(GameRun::Panels(), "MainMenuPanel GameStarPanel");
        ASSERT_TRUE(run.Tap("GameStarPanel(Clone)/Panel/Main/Btn"));
        ASSERT_TRUE(run.RunUntil([] { return GameRun::Scene() == "game"; }, 200));
        run.Step(2);
    }
};

TEST_F(MapTrips, ATripToALevelAndBackLeavesTheStackAsItFoundIt) {
    for (int trip = 1; trip <= 2; ++trip) {
        PlayLevel(trip);
        EXPECT_EQ(GameRun::Panels(), "MainMenuPanel") << "the map's panel waits under the level";
        EXPECT_EQ(ui().CachedPanel(UIPanelType::MainMenuPanel)->GetCanvasGroup()->alpha, 0);
        // The level is won: its result panel leaves for the map.
        MGameDataInfo::SetStarForLvel(trip, 3);
        ui().PushPanel(UIPanelType::GameCountPanel);
        run.Step();
        ui().GetPeekPanel()->ButtonCloseLogic();
        ASSERT_TRUE(run.RunUntil([] { return GameRun::Scene() == "map"; }, 200));
        run.Step(95);  // the map's panel, then the next level's start panel
        EXPECT_EQ(GameRun::Panels(), "MainMenuPanel GameStarPanel") << "trip " << trip;
        EXPECT_EQ(engine::Settings::GetInt("OpenLevel"), trip + 1) << "the next level's start panel";
        EXPECT_EQ(engine::FindObjectsOfType<GameRoot>().size(), 1u) << "one canvas";
        ui().PopPanel(true);
    }
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel");
}

TEST_F(MapTrips, APausedAndResumedLoadingPanelLoadsOnce) {
    int before = SceneLoads("map");
    loadingPanel::NextLoadType = loadingPanel::LoadpanelType::map;
    ui().PushPanel(UIPanelType::loadingPanel);
    run.Step(30);
    ui().PushPanel(UIPanelType::ShopPanel);  // over the loading panel: it pauses
    run.Step(10);
    ui().PopPanel(true);  // and resumes
    run.Step(200);
    EXPECT_EQ(SceneLoads("map") - before, 1);
    // The map's panel, and the start panel that the way back to the map opens.
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel GameStarPanel");
}

TEST_F(MapTrips, TheSocialLoadWaitsForTheLoginThenLoadsTheMap) {
    int before = SceneLoads("map");
    loadingPanel::NextLoadType = loadingPanel::LoadpanelType::facebook;
    ui().PushPanel(UIPanelType::loadingPanel);
    run.Step(60 * 4);
    EXPECT_EQ(SceneLoads("map"), before) << "no login, no load";
    loadingPanel::IsAllowSkipMap = true;
    // The next look at the login is at most 0.5 s away.
    ASSERT_TRUE(run.RunUntil([] { return !loadingPanel::IsAllowSkipMap; }, 31));
    EXPECT_EQ(loadingPanel::NextLoadType, loadingPanel::LoadpanelType::map);
    run.Step(118);
    EXPECT_EQ(SceneLoads("map"), before) << "then the 2 s of every load";
    run.Step(3);
    EXPECT_EQ(SceneLoads("map"), before + 1);
}

TEST_F(MapTrips, AnOpenProfileClosesBeforeTheLoad) {
    ui().PushPanel(UIPanelType::Menu_Profile);
    loadingPanel::NextLoadType = loadingPanel::LoadpanelType::game;
    ui().PushPanel(UIPanelType::loadingPanel);
    ASSERT_EQ(GameRun::Panels(), "MainMenuPanel Menu_Profile loadingPanel");
    ASSERT_TRUE(run.RunUntil([] { return GameRun::Scene() == "game"; }, 200));
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel");
}

// --- the back key ---

TEST_F(MapTrips, TheBackKeyIsAnsweredByThePanelOnTop) {
    using T = UIPanelType;
    struct Case {
        const char* scene;
        std::vector<T> pushed;  // over the map's panel
        const char* after;      // the open panels after the key
        const char* what;
    };
    const Case cases[] = {
        {"map", {}, "MainMenuPanel RatePanel", "the map's panel: the rate-and-exit panel"},
        {"game", {}, "MainMenuPanel GameQuitPanel", "in a level: the quit question"},
        {"map", {T::ShopPanel}, "MainMenuPanel", "a panel that closes"},
        {"map", {T::GameStarPanel}, "MainMenuPanel", "the start panel closes"},
        {"map", {T::LivePanel}, "MainMenuPanel", ""},
        {"map", {T::DailyCheckPanel}, "MainMenuPanel", ""},
        {"map", {T::Menu_Profile}, "MainMenuPanel", ""},
        {"game", {T::PropShopPanel}, "MainMenuPanel", "the boost shop closes"},
        {"map", {T::RatePanel}, "MainMenuPanel RatePanel", "the rate panel ignores it"},
        {"map", {T::loadingPanel}, "MainMenuPanel loadingPanel", "loading on the map ignores it"},
    };
    for (const Case& c : cases) {
        if (GameRun::Scene() != c.scene) {
            engine::SceneManager::LoadScene(c.scene);
            run.Step(3);
        }
        loadingPanel::NextLoadType = loadingPanel::LoadpanelType::facebook;  // a loading panel that waits
        for (T t : c.pushed) UIManager::Instance().PushPanel(t);
        run.Step();
        run.BackKey();
        EXPECT_EQ(GameRun::Panels(), c.after) << c.scene << ": " << c.what;
        while (UIManager::Instance().StackCount() > 1) UIManager::Instance().PopPanel(true);
        UIManager::Instance().ResumeTopPanel();
        run.Step(30);
    }
    // No panel at all: nothing happens.
    UIManager::Instance().PopPanel(true);
    run.BackKey();
    EXPECT_EQ(GameRun::Panels(), "");
}

TEST_F(MapTrips, TheBackKeyClosesTheSettingsMenuFirst) {
    engine::Object* menu = engine::CreateObject("MenuSettings", UIManager::Instance().CanvasTranfrom());
    GameRoot::IsOpenSettingpanel(true);
    run.BackKey();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel");
}

// --- the game binary ---

nlohmann::json RunGame(const std::string& dataDir, const std::string& script, int frames) {
    std::string dir = screens_test::DataFolder("script");
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/input.txt") << script;
    std::string cmd = std::string(BUBBLE_BINARY_DIR) + "/app/bubble --headless --data-dir " + dataDir + " --frames " +
                      std::to_string(frames) + " --input " + dir + "/input.txt --state-out " + dir + "/state.json 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir + "/state.json");
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove_all(dir);
    return nlohmann::json::parse(text.str(), nullptr, false);
}

std::string TapOn(const nlohmann::json& state, const std::string& path, int frame) {
    for (const auto& b : state["buttons"])
        if (b["path"] == path) {
            std::string at = " " + std::to_string(b["sx"].get<float>()) + " " + std::to_string(b["sy"].get<float>()) + "\n";
            return std::to_string(frame) + " down" + at + std::to_string(frame + 1) + " up" + at;
        }
    ADD_FAILURE() << "no button " << path;
    return "";
}

TEST(ScriptedRunFromTheStart, TheStartScreenThenTheMap) {
    std::string data = screens_test::DataFolder("data");
    // Without --level a run starts at the start screen.
    nlohmann::json start = RunGame(data, "", 5);
    ASSERT_TRUE(start.is_object());
    EXPECT_EQ(start["scene"], "loading");
    EXPECT_EQ(start["panels"], nlohmann::json::array());
    std::vector<std::string> paths;
    for (const auto& b : start["buttons"]) paths.push_back(b["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas_load/Settings/Music", "Canvas_load/Settings/Sound",
                                               "Canvas_load/startScreen/btn_loginFB", "Canvas_load/startScreen/Play"}))
        << "the start screen offers Play, the login and the two switches, and no developer button";
    EXPECT_EQ(start["gems"], 0);

    // Play, then the first visit takes the player through the map into level 1.
    std::string play = TapOn(start, "Canvas_load/startScreen/Play", 10);
    std::string other = screens_test::DataFolder("other");
    nlohmann::json map = RunGame(other, play, 100);
    EXPECT_EQ(map["scene"], "map");
    EXPECT_EQ(map["panels"], (nlohmann::json{"MainMenuPanel", "loadingPanel"})) << "on its way into level 1";
    std::filesystem::remove_all(other);
    nlohmann::json level = RunGame(data, play, 400);
    EXPECT_EQ(level["scene"], "game");
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["panels"], (nlohmann::json{"MainMenuPanel", "LeadPanel"})) << "level 1's tutorial over it";

    // The next start stays on the map, with its open level's button to tap.
    nlohmann::json again = RunGame(data, play, 200);
    EXPECT_EQ(again["scene"], "map");
    EXPECT_EQ(again["panels"], (nlohmann::json{"MainMenuPanel"}));
    bool levelOne = false;
    for (const auto& b : again["buttons"]) levelOne |= b["path"] == "LevelsMap/Levels/Level01";
    EXPECT_TRUE(levelOne);
    std::filesystem::remove_all(data);
}

}  // namespace
