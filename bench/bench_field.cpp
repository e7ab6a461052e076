// Cost of a level start and of a frame of the level scene: the largest shipped level (90) read,
// its 781 cells and its bubbles built; then one frame of the built field. Aim: a level start
// under 20 ms, so the field is there within the first frames, and a frame under 1 ms.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/game.h"

namespace {

void OpenLevel(int level) {
    engine::Settings::SetInt("OpenLevel", level);
    engine::SceneManager::LoadScene("game");
}

void BM_LevelStart(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng;
    game::RegisterGame();
    for (auto _ : state) {
        OpenLevel(90);
        eng.Step();  // the scene is built at the end of this frame
        eng.Step();  // its Start builds the field
    }
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

void BM_FieldFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng;
    game::RegisterGame();
    OpenLevel(90);
    eng.Run(3);
    for (auto _ : state) eng.Step();
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
