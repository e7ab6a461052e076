// The level map scene's load: building the 90 level buttons with their stars, locks and numbers,
// the path and the background, and the map's first refresh, up to the first frame. Aim: under
// 100 ms.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "game/game.h"

namespace {

void BM_MapSceneLoad(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng(engine::EngineConfig{});
    game::RegisterGame();
    for (int level = 1; level <= 40; ++level) engine::Settings::SetInt("Level." + std::string(level < 10 ? "00" : "0") + std::to_string(level) + ".StarsCount", 3);
    for (auto _ : state) {
        engine::SceneManager::LoadScene("map");
        eng.Step();  // the load takes effect at the end of this frame
        eng.Step();  // the map's first frame
    }
}
BENCHMARK(BM_MapSceneLoad)->Unit(benchmark::kMillisecond);

// The first entry of a run: every picture of the map is read and drawn for the first time.
void BM_MapSceneFirstLoad(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng(engine::EngineConfig{});
    game::RegisterGame();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Sprite::ClearCache();
        state.ResumeTiming();
        engine::SceneManager::LoadScene("map");
        eng.Step();
        eng.Step();
    }
}
BENCHMARK(BM_MapSceneFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
