// The colours in play: the scan of a full field (the largest shipped level, 90) that the level
// controller runs at the end of every frame, once its tags are known. Aim: under 0.2 ms.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "play/mainscript.h"
#include "game/game.h"
#include "play_level.h"

namespace {

void BM_ColoursInPlayScan(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng;
    benchplay::LoadLevel(90);
    eng.Run(3);
    mainscript* ms = mainscript::Instance.get();
    if (!ms) {
        state.SkipWithError("no level controller");
        return;
    }
    ms->OverrideGetColorsInGame();  // the first scan takes the cells and their tags
    for (auto _ : state) {
        ms->OverrideGetColorsInGame();
        benchmark::DoNotOptimize(mainscript::colorsDict.size());
    }
    state.counters["colours"] = static_cast<double>(mainscript::colorsDict.size());
    state.counters["cells"] = static_cast<double>(ms->List_GameBox.size());
}
BENCHMARK(BM_ColoursInPlayScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
