// A player's first round, headless with scripted taps and keys: from the start screen through the
// map into level 1 (the first visit jumps straight in), a won level, the back key on the result
// panel, and back on the map with level 2 open and its start panel shown, which the back key closes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "play/GamePlay.h"
#include "play/ScriptedRun.h"
#include "progress/LevelsMap.h"
#include "progress/MGameDataInfo.h"
#include "progress/UIManager.h"
#include "support/greedy_player.h"
#include "support/level_scene.h"

namespace {

/// The centre of the button a tap can press now whose path ends with `suffix`, in screen pixels.
std::optional<engine::Vec2> Button(const std::string& suffix) {
    auto state = nlohmann::json::parse(ScriptedRun::StateJson({}));
    for (const auto& b : state["buttons"]) {
        std::string path = b["path"];
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return engine::Vec2{b["sx"].get<float>(), engine::Camera::kScreenHeight - b["sy"].get<float>()};
    }
    return std::nullopt;
}

std::string Scene() { return engine::SceneManager::ActiveSceneName(); }

}  // namespace

TEST(FirstRound, FromTheStartScreenToAWonLevelOneAndBackToTheMapWithLevelTwoOpen) {
    testsupport::LevelScene run;
    testsupport::LevelScene::MarkTutorialSeen(1);  // its own tests tap through it
    engine::SceneManager::LoadScene("loading");
    run.Step(30);
    auto tap = [&](const std::string& suffix) {
        std::optional<engine::Vec2> at;
        ASSERT_TRUE(run.RunUntil([&] { return (at = Button(suffix)).has_value(); }, 600)) << "no " << suffix << ": "
                                                                                           << ScriptedRun::StateJson({});
        engine::Input::FeedPointerDown(*at);
        run.Step(2);
        engine::Input::FeedPointerUp(*at);
        run.Step();
    };

    tap("/Play");
    // The first visit of the map goes on into level 1 by itself.
    ASSERT_TRUE(run.RunUntil([] { return Scene() == "game"; }, 60 * 10)) << ScriptedRun::StateJson({});
    ASSERT_TRUE(run.UntilPlaying());
    testsupport::GreedyPlayer(run).Play(60 * 240);
    ASSERT_EQ(GamePlay::GameStatus(), GameState::Win);

    // The last moves go out as bonus bubbles, the stars are stored, then the result panel opens.
    ASSERT_TRUE(run.RunUntil([] { return UIManager::Instance().GetOpeningPanel() == "GameCountPanel(Clone)"; }, 60 * 30));
    EXPECT_GT(MGameDataInfo::GetStarForLevel(1), 0);
    // The back key on the result panel leaves for the map, as its close button does.
    engine::Input::FeedKeyTap(engine::Key::Escape);
    ASSERT_TRUE(run.RunUntil([] { return Scene() == "map"; }, 60 * 5));
    // Back on the map the next level's start panel opens by itself.
    ASSERT_TRUE(run.RunUntil([] { return UIManager::Instance().GetOpeningPanel() == "GameStarPanel(Clone)"; }, 60 * 4))
        << ScriptedRun::StateJson({});
    EXPECT_EQ(engine::Settings::GetInt("OpenLevel", 0), 2);
    LevelsMap* map = LevelsMap::GetMLevelsMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->GetLevel(2)->IsLocked);
    EXPECT_TRUE(map->GetLevel(3)->IsLocked);
    EXPECT_EQ(map->GetLastestReachedLevel(), 2);

    auto state = nlohmann::json::parse(ScriptedRun::StateJson({}));
    EXPECT_EQ(state["scene"], "map");
    EXPECT_EQ(state["panels"], (nlohmann::json{"MainMenuPanel", "GameStarPanel"})) << "no extra map panel per trip";

    // The back key on the start panel closes it, back to the map and its own panel.
    engine::Input::FeedKeyTap(engine::Key::Escape);
    run.Step(2);
    EXPECT_EQ(UIManager::Instance().GetOpeningPanel(), "MainMenuPanel(Clone)");
}
