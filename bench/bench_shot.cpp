// One shot's work: the match-and-fall pass of a settled shot on a crowded field (the 781-cell grid
// two-thirds full: the cluster of its colour gathered, then the bubbles no longer hanging on
// found), and one whole shot from the release to the next shot allowed, frames run headless.
// Aim: the pass under 0.2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/CheckFallBall.h"
#include "field/ColorBallScript.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "game/game.h"
#include "play_level.h"

namespace {

namespace fs = std::filesystem;

// A level of `rows` full rows of `colours` random colours (1 is one colour: a single cluster).
struct Level {
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
    Level(int rows, int colours, int moves = 40) {
        dir = fs::temp_directory_path() / ("bubble-bench-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Levels");
        for (const auto& entry : fs::directory_iterator(BUBBLE_RESOURCE_DIR))
            if (entry.path().filename() != "Levels") fs::create_symlink(entry.path(), dir / entry.path().filename());
        std::ostringstream text;
        text << "MODE 0\nSIZE 11/" << rows << "\nLIMIT 0/" << moves << "\nCOLOR LIMIT 3\nSTARS 100/200/300\n";
        engine::Random::Seed(11);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 11; ++c) text << (c ? " " : "") << engine::Random::Range(1, colours + 1);
            text << "\n";
        }
        std::ofstream(dir / "Levels/5.txt") << text.str();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::EngineConfig cfg;
        cfg.resourceDir = dir.string();
        eng = std::make_unique<engine::Engine>(cfg);
        benchplay::LoadLevel(5);
        benchplay::StepUntilReady(*eng);
        eng->Run(180);  // the opening banner blocks the first shots
        benchplay::StepUntilReady(*eng);
    }
    ~Level() {
        eng.reset();
        fs::remove_all(dir);
    }
};

void MatchAndFall(benchmark::State& state, int colours) {
    Level level(47, colours);  // 47 x 11 = 517 of 781 cells
    // The shot as if it had just settled in the lowest row that still holds bubbles (the game
    // leaves out the rows that would lie below the pots).
    engine::Object* shot = nullptr;
    for (int row = 46; row >= 0 && !shot; --row)
        if (engine::Object* cell = CheckFallBall::Instance().Cell(row, 5)) shot = cell->GetComponent<Grid>()->Busy();
    if (!shot) {
        state.SkipWithError("no bubble on the field");
        return;
    }
    ball* b = shot->GetComponent<ball>();
    size_t cluster = 0, loose = 0;
    for (auto _ : state) {
        auto c = b->GatherCluster();
        const auto& fall = CheckFallBall::Instance().CheckIndependentList();
        cluster = c.size();
        loose = fall.size();
        benchmark::DoNotOptimize(cluster + loose);
    }
    state.counters["cluster"] = static_cast<double>(cluster);
    state.counters["unattached"] = static_cast<double>(loose);
}

void BM_MatchAndFall_CrowdedField(benchmark::State& state) { MatchAndFall(state, 4); }
void BM_MatchAndFall_CrowdedFieldOneColour(benchmark::State& state) { MatchAndFall(state, 1); }

void BM_WholeShot_ReleaseToNextShot(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>(8, 4);
        if (!benchplay::Ready()) {
            state.SkipWithError("the level never lets a shot go");
            return;
        }
        // Aimed up the middle, held while the aim settles; the release is taken in the next frame.
        const engine::Vec2 aim = benchplay::AimOf(0);
        engine::Input::FeedPointerDown(aim);
        for (int i = 0; i < 4; ++i) level->eng->Step();
        engine::Input::FeedPointerUp(aim);
        state.ResumeTiming();
        int n = 0;
        bool flew = false;
        do {
            level->eng->Step();
            ++n;
            flew = flew || !benchplay::Ready();
        } while ((!flew || !benchplay::Ready()) && n < 2000);
        frames = n;
        state.PauseTiming();
        level.reset();
        if (!flew) {
            state.SkipWithError("the shot never went");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(BM_MatchAndFall_CrowdedField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchAndFall_CrowdedFieldOneColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeShot_ReleaseToNextShot)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
