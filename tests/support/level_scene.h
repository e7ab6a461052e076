// The level scene "game" of the real game run headless, the one fixture of the level tests. Every
// process-wide holder is put back to its start-up state first (ProcessState::ResetAll), then an
// engine is built on the shipped resources or on a scratch folder holding the test's own level.
//
// - `LevelScene()`, `LevelScene(text, level, platform)`: the shipped resources, or `text` written as
//   "Levels/<level>"; the scene loads with Load() or Open().
// - `LevelScene(mode, moves, rows, level, seed)`: a level of the test's own rows (top first), and
//   `LevelScene(shippedLevel, seed)`: one of the game's levels; both open at once, as if the level
//   had been chosen on the map, and the run can shoot at world points through the scripted input.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/CheckMeshMove.h"
#include "field/LevelData.h"
#include "shared/SceneNames.h"
#include "field/ColorBallScript.h"
#include "field/MGameSwitch.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "game/game.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "shared/ProcessState.h"

namespace testsupport {

/// A fresh scratch folder with an empty "Levels" folder in it; every one is removed when the test
/// program ends (by the process that made it, never by a forked child).
inline std::string TempFolder(const std::string& name) {
    struct Made {
        pid_t owner = getpid();
        std::vector<std::filesystem::path> dirs;
        ~Made() {
            if (getpid() != owner) return;
            std::error_code ec;
            for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
        }
    };
    static Made made;
    static int count = 0;
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("bubble-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p / "Levels");
    made.dirs.push_back(p);
    return p.string();
}

/// The game's process-wide holders and the engine's test records back to their start-up state.
inline void ResetProcessState() {
    ProcessState::ResetAll();
    engine::Physics2D::ResetSettings();
    engine::Audio::ClearPlayed();
}

/// The row lines of level rows (blank lines are no rows).
inline int RowCount(const std::string& rows) {
    int n = 0;
    bool blank = true;
    for (char c : rows + "\n") {
        if (c == '\n') {
            n += !blank;
            blank = true;
        } else if (c != ' ' && c != '\r' && c != '\t') {
            blank = false;
        }
    }
    return n;
}

/// The ids of the objects, in their order: for messages that compare two answers.
inline std::string Ids(const std::vector<engine::Object*>& found) {
    std::string out;
    for (engine::Object* o : found) out += " " + std::to_string(o->id());
    return out;
}

/// Lines joined into level rows.
inline std::string Rows(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

class LevelScene {
public:
    /// An engine on the shipped resources, or on a scratch folder holding `text` as "Levels/<level>".
    explicit LevelScene(std::optional<std::string> text = std::nullopt, int level = 1,
                        engine::Platform platform = engine::Platform::Android)
        : level_(level) {
        ResetProcessState();
        engine::EngineConfig cfg;
        cfg.platform = platform;
        if (text) {
            dir_ = TempFolder("field");
            std::filesystem::create_directory_symlink(std::filesystem::path(BUBBLE_RESOURCE_DIR) / "Sprites",
                                                      std::filesystem::path(dir_) / "Sprites");
            std::ofstream(dir_ + "/Levels/" + std::to_string(level) + ".txt") << *text;
            cfg.resourceDir = dir_;
        }
        Start(cfg);
    }
    /// A level of `rows` of cell codes in `mode` with `moves`, opened at once.
    LevelScene(int mode, int moves, const std::string& rows, int level = 5, uint64_t seed = 3) : level_(level) {
        ResetProcessState();
        dir_ = TempFolder("level");
        std::ofstream(dir_ + "/Levels/" + std::to_string(level) + ".txt")
            << "MODE " << mode << "\nSIZE 11/" << RowCount(rows) << "\nLIMIT 0/" << moves
            << "\nCOLOR LIMIT 3\nSTARS 100/200/300\n" << rows;
        OpenWithResources(seed);
    }
    /// One of the game's own levels, opened at once, by a player who has seen its tutorial.
    explicit LevelScene(int shippedLevel, uint64_t seed = 3) : LevelScene(shippedLevel, seed, Seen{true}) {}
    /// The same by a player who has not: the level's tutorial opens.
    struct WithTutorial {};
    LevelScene(int shippedLevel, uint64_t seed, WithTutorial) : LevelScene(shippedLevel, seed, Seen{false}) {}
    ~LevelScene() {
        engine_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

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
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    engine::Engine& engine() { return *engine_; }
    creatorBall* builder() { return creatorBall::Instance; }

    /// Steps until `done` holds; false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine_->Step();
        }
        return done();
    }
    bool UntilPlaying() {
        // The launcher bubble has also finished its move into the launcher (0.3 s), the level's
        // first bubble has been presented (no shot by touch meanwhile) and a field that scrolls
        // has made its first move.
        return RunUntil(
            [&] {
                return GamePlay::GameStatus() == GameState::Playing && Catapult() &&
                       Catapult()->GetComponent<ball>()->newBall && !MGameSwitch::IsBanGameingClickShot() &&
                       MGameSwitch::GetGameLogicActiveStatue() && ScrollSettled();
            },
            600);
    }
    /// No field scroll is due: the watcher (when the mode has one) has made its first check (a
    /// second after it came) and no move is under way.
    bool ScrollSettled() {
        engine::Object* fall = engine::Find(scene_names::kStartFallMesh);
        CheckMeshMove* scroll = fall ? fall->GetComponent<CheckMeshMove>() : nullptr;
        ModeGame mode = LevelData::Mode();
        if (!scroll) return mode != ModeGame::Vertical && mode != ModeGame::CleanAllBall;
        const int64_t now = engine::Engine::Current().frame();
        if (watcherSeen_ < 0) watcherSeen_ = now;
        return now - watcherSeen_ > 62 && !CheckMeshMove::GetMeshMovestatue();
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
    /// The frame in which the field-scroll watcher was first seen.
    int64_t watcherSeen_ = -1;
    void Start(const engine::EngineConfig& cfg) {
        engine_ = std::make_unique<engine::Engine>(cfg);
        engine::Input::Reset();
        game::RegisterGame();
    }
    /// Everything of the game's own resources but its levels, beside the scratch levels.
    void OpenWithResources(uint64_t seed) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(BUBBLE_SOURCE_DIR) + "/resources"))
            if (entry.path().filename() != "Levels")
                std::filesystem::create_symlink(entry.path(), dir_ + "/" + entry.path().filename().string());
        engine::EngineConfig cfg;
        cfg.resourceDir = dir_;
        cfg.seed = seed;
        Start(cfg);
        if (seenTutorial_) MarkTutorialSeen(level_);
        game::OpenFirstScene(level_);
    }

    struct Seen {
        bool seen;
    };
    LevelScene(int shippedLevel, uint64_t seed, Seen seen) : level_(shippedLevel), seenTutorial_(seen.seen) {
        ResetProcessState();
        dir_ = TempFolder("level");
        std::string name = "/Levels/" + std::to_string(shippedLevel) + ".txt";
        std::filesystem::copy_file(std::string(BUBBLE_SOURCE_DIR) + "/resources" + name, dir_ + name);
        OpenWithResources(seed);
    }

public:
    /// The stored mark of a level's tutorial as seen (it then does not open).
    static void MarkTutorialSeen(int level) { engine::Settings::SetString("LeadLevel" + std::to_string(level), "true"); }

private:

    int level_;
    bool seenTutorial_ = false;
    std::string dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
