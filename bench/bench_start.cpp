// From the start of the game to the first drawn frame of its start screen: a fresh engine, the
// game registered, the start scene built and one frame drawn offscreen, as `bubble` does before
// a player sees anything; the same for a level opened straight from the command line (level 90,
// the fullest field). Aim: under 100 ms for the start screen, under 120 ms for the level.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "game/game.h"
#include "shared/ProcessState.h"

namespace {

// `level` 0 starts at the start screen.
void StartToFirstFrame(benchmark::State& state, int level) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        ProcessState::ResetAll();
        engine::Engine eng(engine::EngineConfig{});
        game::RegisterGame();
        game::OpenFirstScene(level);
        eng.Step();  // the first scene is built at the end of this frame
        engine::Renderer::Get()->SetDrawOffscreen(true);
        eng.Step();  // its first frame, drawn
        benchmark::DoNotOptimize(engine::Renderer::Get());
    }
}

void BM_StartToFirstStartScreenFrame(benchmark::State& state) { StartToFirstFrame(state, 0); }
BENCHMARK(BM_StartToFirstStartScreenFrame)->Unit(benchmark::kMillisecond);

void BM_StartToFirstLevelFrame(benchmark::State& state) { StartToFirstFrame(state, 90); }
BENCHMARK(BM_StartToFirstLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
