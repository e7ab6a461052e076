// A headless engine with the whole game registered and the process-wide holders of the screens
// put back to their start, on a data folder of its own (so two fixtures on one folder are two runs
// of the game), with helpers to tap the screen and to find what is shown.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/game.h"
#include "online/mServer.h"
#include "progress/InitScript.h"
#include "progress/LevelsMap.h"
#include "progress/MGameDataInfo.h"
#include "progress/MapCamera.h"
#include "progress/ScreenState.h"
#include "progress/UIManager.h"
#include "progress/loadingPanel.h"
#include "progress/mUGUIContranl.h"
#include "support/level_scene.h"

namespace screens_test {

/// A fresh data folder; the same name twice within a test gives the same folder.
inline std::string DataFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("bubble-screens-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
    return p.string();
}

/// One run of the game: an engine on `dataDir` (in memory when empty).
class GameRun {
public:
    explicit GameRun(const std::string& dataDir = "") {
        testsupport::ResetProcessState();
        if (!dataDir.empty()) std::filesystem::create_directories(dataDir);
        engine::EngineConfig cfg;
        cfg.dataDir = dataDir;
        engine_ = std::make_unique<engine::Engine>(cfg);
        game::RegisterGame();
    }
    ~GameRun() { engine_.reset(); }

    void Open(int level = 0) {
        game::OpenFirstScene(level);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine_->Step();
        }
        return done();
    }
    /// A tap at a point of the screen (pixels, origin bottom left): down, then up a frame later.
    void TapAt(engine::Vec2 at) {
        engine::Input::FeedPointerDown(at);
        Step();
        engine::Input::FeedPointerUp(at);
        Step();
    }
    /// Taps the centre of the button whose path ends with `suffix`, as the state lists it; false
    /// when no such button can be tapped now.
    bool Tap(const std::string& suffix) {
        for (const auto& b : progress::TappableButtons()) {
            std::string path = b["path"];
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                TapAt({b["sx"].get<float>(), engine::Camera::kScreenHeight - b["sy"].get<float>()});
                return true;
            }
        }
        return false;
    }
    void BackKey() {
        engine::Input::FeedKeyTap(engine::Key::Escape);
        Step();
    }
    static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }
    /// The open panels, bottom first, joined by " ".
    static std::string Panels() {
        std::string out;
        for (UIPanelType t : UIManager::Instance().OpenPanels()) out += (out.empty() ? "" : " ") + EnumName(t);
        return out;
    }
    engine::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace screens_test
