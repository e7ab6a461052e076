// A level of the real "game" scene run headless from a level text of the test's own: the text is
// written as "Levels/<level>" into a fresh resource folder, the scene is opened as if the level
// had been chosen on the map, and the run can shoot at world points through the scripted input.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/CheckFallBall.h"
#include "field/CheckMeshMove.h"
#include "field/CleanBallData.h"
#include "field/ColorBallScript.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "field/GameBallPositionData.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "play/AudioManager.h"
#include "play/DrawLine.h"
#include "play/GamePlay.h"
#include "play/ScriptedRun.h"
#include "play/mainscript.h"
#include "progress/GetGameData.h"
#include "progress/UIManager.h"
#include "game/game.h"

namespace testsupport {

inline std::string TempFolder(const std::string& name) {
    static int count = 0;
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("bubble-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p / "Levels");
    return p.string();
}

/// Puts the process-wide holders back to their start-up values.
inline void ResetStatics() {
    MGameSwitch::Reset();
    LevelData::Reset();
    GameBallPositionData::Reset();
    CleanBallData::CleanBallNumber();
    UIManager::Reset();
    GetGameData::Reset();
    AudioManager::Reset();
    engine::Audio::ClearPlayed();
    DrawLine::DrawLineUp = false;
    mainscript::score = 0;
}

class LevelRun {
public:
    /// `rows` are the level's rows of cell codes, top first.
    LevelRun(int mode, int moves, const std::string& rows, int level = 5, uint64_t seed = 3) {
        ResetStatics();
        dir_ = TempFolder("level");
        std::ofstream(dir_ + "/Levels/" + std::to_string(level) + ".txt")
            << "MODE " << mode << "\nSIZE 11/70\nLIMIT 0/" << moves << "\nCOLOR LIMIT 3\nSTARS 100/200/300\n" << rows;
        Open(level, seed);
    }
    /// One of the game's own levels.
    explicit LevelRun(int shippedLevel, uint64_t seed = 3) {
        ResetStatics();
        dir_ = TempFolder("level");
        std::string name = "/Levels/" + std::to_string(shippedLevel) + ".txt";
        std::filesystem::copy_file(std::string(BUBBLE_SOURCE_DIR) + "/resources" + name, dir_ + name);
        Open(shippedLevel, seed);
    }
    void Open(int level, uint64_t seed) {
        // Everything of the game's own resources but its levels.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(BUBBLE_SOURCE_DIR) + "/resources"))
            if (entry.path().filename() != "Levels")
                std::filesystem::create_symlink(entry.path(), dir_ + "/" + entry.path().filename().string());
        engine::EngineConfig cfg;
        cfg.resourceDir = dir_;
        cfg.seed = seed;
        engine_ = std::make_unique<engine::Engine>(cfg);
        engine::Input::Reset();
        game::RegisterGame();
        game::OpenFirstScene(level);
    }
    ~LevelRun() {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    /// Steps until `done` holds; false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine_->Step();
        }
        return done();
    }
    bool UntilPlaying() {
        // The launcher bubble has also finished its move into the launcher (0.3 s), and a field
        // that scrolls has made its first move.
        return RunUntil(
            [&] {
                return GamePlay::GameStatus() == GameState::Playing && Catapult() &&
                       Catapult()->GetComponent<ball>()->newBall && ScrollSettled();
            },
            400);
    }
    /// No field scroll is due: the watcher (when the mode has one) has checked once and rests.
    static bool ScrollSettled() {
        engine::Object* fall = engine::Find("StartFallMesh");
        CheckMeshMove* scroll = fall ? fall->GetComponent<CheckMeshMove>() : nullptr;
        ModeGame mode = LevelData::Mode();
        if (!scroll) return mode != ModeGame::Vertical && mode != ModeGame::CleanAllBall;
        bool checked = scroll->IsCountLowestHeight || !CheckFallBall::Instance().CheckLowestLineStatue();
        return checked && !CheckMeshMove::GetMeshMovestatue();
    }
    /// Press and release at a world point: the shot goes off in the frame of the release.
    void Shoot(float wx, float wy) {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({wx, wy, 0});
        engine::Input::FeedPointerDown({s.x, s.y});
        Step();
        engine::Input::FeedPointerUp({s.x, s.y});
        Step();
    }
    /// Waits for a loaded launcher and gives its bubble the colour.
    bool LoadCatapult(BallColor color) {
        if (!RunUntil([&] { return Catapult() && Catapult()->GetComponent<ball>()->newBall; }, 300)) return false;
        Catapult()->GetComponent<ColorBallScript>()->SetColor(color);
        return true;
    }
    engine::Object* Catapult() {
        mainscript* ms = mainscript::Instance.get();
        Grid* g = ms ? ms->GetBoxCatapult_Grid() : nullptr;
        return g ? g->Busy() : nullptr;
    }
    /// The shot has been handed over, matched and its drop step has ended.
    bool UntilTurnEnds(int maxFrames = 400) {
        return RunUntil(
            [&] {
                mainscript* ms = mainscript::Instance.get();
                return ms && !ms->newBall && !ms->newBall2 && !ms->checkBall && !ms->DestoryCoring();
            },
            maxFrames);
    }

private:
    std::string dir_;
    std::unique_ptr<engine::Engine> engine_;
};

/// `n` rows of 11 codes, every code `code`, then empty rows to fill `total`.
inline std::string Rows(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace testsupport
