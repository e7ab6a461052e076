// A level played headless by the level player from its opening to its end: shots, pops, falls and
// the win's bonus bubbles, drawing off. Counted in frames per second of play, the player's aiming
// included. Aim: 5,000 frames per second or more.
#include <benchmark/benchmark.h>

#include "LevelPlayer.h"
#include "engine/log.h"

namespace {

void PlayLevel(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const int level = static_cast<int>(state.range(0));
    int64_t frames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        LevelPlayer::Result r = LevelPlayer::PlayLevel(BUBBLE_RESOURCE_DIR, level, seed++);
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        frames += r.frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
// A Vertical level with stones and soap, a Rounded one and a CleanAll one with every special.
BENCHMARK(PlayLevel)->Arg(35)->Arg(44)->Arg(88)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
