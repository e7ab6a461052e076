// A shipped full field (level 90) played headless: the frames where a shot lands, the idle
// frames between shots, opening the level in a fresh process state, and one frame drawn on the
// software target mid-play.
// Aims: a landing frame under 0.3 ms (p99 over the shots), an idle frame under 0.02 ms, the open
// under 30 ms, a drawn frame under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/LevelData.h"
#include "game/game.h"
#include "play_level.h"
#include "shared/ProcessState.h"

namespace {

using Clock = std::chrono::steady_clock;

// This thread's processor time: on a shared machine a frame's wall time also counts the moments
// another process had the core, which this leaves out.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Level90 {
    std::unique_ptr<engine::Engine> eng;
    Level90() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        ProcessState::ResetAll();
        eng = std::make_unique<engine::Engine>();
        benchplay::LoadLevel(90);
        benchplay::StepUntilReady(*eng);
        eng->Run(180);  // the opening banner blocks the first shots
        benchplay::StepUntilReady(*eng);
    }
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// One iteration is one shot: the time reported is its slowest frame from the release to the next
// shot allowed (its flight, the frame it lands in, the pops and falls, the field's scroll). The
// level opens again when it is over.
void BM_LandingFrame_Level90(benchmark::State& state) {
    auto level = std::make_unique<Level90>();
    std::vector<double> slowest, slowestCpu;
    int shot = 0;
    for (auto _ : state) {
        if (!benchplay::Ready()) {
            level.reset();
            level = std::make_unique<Level90>();
            if (!benchplay::Ready()) {
                state.SkipWithError("level 90 never lets a shot go");
                return;
            }
        }
        const float moves = LevelData::LimitAmount();
        benchplay::Shoot(*level->eng, benchplay::AimOf(shot++));
        double worst = 0, worstCpu = 0;
        for (int n = 0; n < 2000; ++n) {
            auto t0 = Clock::now();
            const double c0 = ThreadSeconds();
            level->eng->Step();
            worstCpu = std::max(worstCpu, ThreadSeconds() - c0);
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - t0).count());
            if (benchplay::Ready() || GamePlay::GameStatus() != GameState::Playing) break;
        }
        // An aim the launcher refused (too flat) shot nothing, and a shot that ended the level (its
        // panels are built) does not count.
        if (LevelData::LimitAmount() < moves && GamePlay::GameStatus() == GameState::Playing) {
            slowest.push_back(worst);
            slowestCpu.push_back(worstCpu);
        }
        state.SetIterationTime(worst);
    }
    state.counters["p99_ms"] = Percentile(slowest, 0.99) * 1e3;
    state.counters["p50_ms"] = Percentile(slowest, 0.5) * 1e3;
    state.counters["p99_cpu_ms"] = Percentile(slowestCpu, 0.99) * 1e3;
}
BENCHMARK(BM_LandingFrame_Level90)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

void BM_IdleFrame_Level90(benchmark::State& state) {
    Level90 level;
    if (!benchplay::Ready()) {
        state.SkipWithError("level 90 never settles");
        return;
    }
    for (auto _ : state) level.eng->Step();
}
BENCHMARK(BM_IdleFrame_Level90)->Unit(benchmark::kMicrosecond);

// From a fresh engine (nothing loaded, every cache empty) to the first frame of the level run.
void BM_OpenLevel90_FirstInProcess(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        ProcessState::ResetAll();
        engine::Engine eng;
        game::RegisterGame();
        game::OpenFirstScene(90);
        eng.Step();  // the level is built at the end of this frame
        eng.Step();  // its first frame
        benchmark::DoNotOptimize(mainscript::Instance.get());
        state.PauseTiming();
        if (eng.activeScene() != "game") state.SkipWithError("level 90 did not open");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLevel90_FirstInProcess)->Unit(benchmark::kMillisecond);

void BM_DrawnFrame_Level90MidPlay(benchmark::State& state) {
    Level90 level;
    benchplay::Shoot(*level.eng, benchplay::AimOf(0));
    benchplay::StepUntilReady(*level.eng);
    auto* renderer = engine::Renderer::Get();
    renderer->DrawFrame();  // the first draw rasterises at the drawn sizes
    for (auto _ : state) {
        renderer->DrawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawnFrame_Level90MidPlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
