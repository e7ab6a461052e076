// From the start of the game to the first drawn frame of its start screen: a fresh engine, the
// game registered, the start scene built and one frame drawn offscreen, as `bubble` does before
// a player sees anything. Aim: under 100 ms.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "game/game.h"
#include "shared/ProcessState.h"

namespace {

void BM_StartToFirstStartScreenFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        ProcessState::ResetAll();
        engine::Engine eng(engine::EngineConfig{});
        game::RegisterGame();
        game::OpenFirstScene(0);
        eng.Step();  // the start scene is built at the end of this frame
        engine::Renderer::Get()->SetDrawOffscreen(true);
        eng.Step();  // its first frame, drawn
        benchmark::DoNotOptimize(engine::Renderer::Get());
    }
}
BENCHMARK(BM_StartToFirstStartScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
