// A headless engine on the shipped resources with the game registered and a scene of the level
// map under the UI canvas "UIManage", for the map and its panels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "game/game.h"
#include "progress/GetGameData.h"
#include "progress/LevelPanels.h"
#include "progress/LevelsMap.h"
#include "progress/LevelsMapScene.h"
#include "progress/MGameDataInfo.h"
#include "progress/MapCamera.h"
#include "progress/TextureManager.h"
#include "progress/UIManager.h"
#include "progress/WaypointsMover.h"
#include "progress/loadingPanel.h"
#include "support/level_scene.h"

class MapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{});
        game::RegisterGame();
        // The loading panel's own template comes with the scene loading; a bare one will do here.
        if (!engine::Templates::Has("UIPanel/loadingPanel"))
            engine::Templates::Register("UIPanel/loadingPanel", [] {
                engine::Object* o = engine::CreateObject("loadingPanel");
                o->AddComponent<loadingPanel>();
                return o;
            });
        engine::SceneManager::Register("map test", [] {
            engine::Object* canvas = engine::CreateObject("UIManage");
            canvas->AddComponent<engine::Canvas>();
            progress::FillTextureManager(*canvas->AddComponent<TextureManager>());
            progress::BuildLevelsMap();
        });
    }
    void TearDown() override { engine_.reset(); }

    /// Stores the stars of levels 1.. and opens the map.
    void Open(const std::vector<int>& stars = {}) {
        for (size_t i = 0; i < stars.size(); ++i) MGameDataInfo::SetStarForLvel(static_cast<int>(i) + 1, stars[i]);
        engine::SceneManager::LoadScene("map test");
        engine_->Step();
        engine_->Step();
        map = LevelsMap::_instance.get();
        ASSERT_NE(map, nullptr);
    }
    /// Records the levels that the map selects.
    void Listen() {
        LevelsMap::LevelSelected.Add([this](LevelsMap*, const LevelReachedEventArgs& a) { selected.push_back(a.Number); });
    }
    /// Presses and releases the pointer on a world point.
    void TapWorld(engine::Vec3 world) {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        engine::Input::FeedPointerDown({s.x, s.y});
        engine_->Step();
        engine::Input::FeedPointerUp({s.x, s.y});
        engine_->Step();
    }
    void Run(int frames) { engine_->Run(frames); }

    std::unique_ptr<engine::Engine> engine_;
    LevelsMap* map = nullptr;
    std::vector<int> selected;
};
