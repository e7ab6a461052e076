// A headless engine with the game registered, and the level scene opened on a level: either a
// shipped level or a level text written into a scratch resource folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/GameBallPositionData.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/creatorBall.h"
#include "play/GamePlay.h"
#include "progress/GetGameData.h"
#include "progress/UIManager.h"
#include "game/game.h"

class LevelScene {
public:
    /// An engine on the shipped resources, or on a scratch folder holding `text` as "Levels/<level>".
    explicit LevelScene(std::optional<std::string> text = std::nullopt, int level = 1,
                        engine::Platform platform = engine::Platform::Android)
        : level_(level) {
        LevelData::Reset();
        MGameSwitch::Reset();
        GameBallPositionData::Reset();
        GetGameData::Reset();
        UIManager::Reset();
        engine::Physics2D::ResetSettings();
        engine::EngineConfig cfg;
        cfg.platform = platform;
        if (text) {
            dir_ = std::filesystem::temp_directory_path() /
                   ("bubble-field-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
            std::filesystem::create_directories(dir_ / "Levels");
            std::filesystem::create_directory_symlink(std::filesystem::path(BUBBLE_RESOURCE_DIR) / "Sprites", dir_ / "Sprites");
            std::ofstream(dir_ / "Levels" / (std::to_string(level) + ".txt")) << *text;
            cfg.resourceDir = dir_.string();
        }
        engine_ = std::make_unique<engine::Engine>(cfg);
        game::RegisterGame();
    }
    ~LevelScene() {
        engine_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    /// Loads "game" on the level; after it the scene exists and its Start has not run yet.
    void Load() {
        engine::Settings::SetInt("OpenLevel", level_);
        engine::SceneManager::LoadScene("game");
        engine_->Step();
    }
    /// Loads the scene and runs its first frame (the field is built).
    void Open() {
        Load();
        engine_->Step();
    }
    void Run(int frames) { engine_->Run(frames); }
    /// Runs until the level's opening has brought it to Playing; false when it did not in 5 s.
    bool UntilPlaying() {
        for (int i = 0; i < 300; ++i) {
            if (GamePlay::GameStatus() == GameState::Playing) return true;
            engine_->Step();
        }
        return false;
    }
    engine::Engine& engine() { return *engine_; }
    creatorBall* builder() { return creatorBall::Instance; }

private:
    static inline int counter_ = 0;
    int level_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};
