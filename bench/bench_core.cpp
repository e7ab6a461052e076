// Frame cost of the engine core: a frame of 2,000 objects with 4,000 components (half of them with
// an Update), and starting and finishing 1,000 routines. Aim: a frame under 0.2 ms.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"

using namespace engine;

namespace {
struct Mover : Component {
    float v = 0;
    void Update() override { v += 1; }
};
struct Idle : Component {};

struct Runner : Component {
    int done = 0;
    Routine Short() {
        co_await NextFrame();
        ++done;
    }
};

void BM_Frame2000Objects(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Engine eng;
    for (int i = 0; i < 2000; ++i) {
        Object* o = CreateObject("o" + std::to_string(i));
        o->AddComponent<Mover>();
        o->AddComponent<Idle>();
    }
    eng.Step();
    for (auto _ : state) eng.Step();
    state.SetLabel("2000 objects, 4000 components");
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

void BM_Start1000Routines(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Engine eng;
    Object* o = CreateObject("r");
    auto* r = o->AddComponent<Runner>();
    eng.Step();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) r->StartCoroutine(r->Short());
        eng.Step();  // every one finishes here
    }
    benchmark::DoNotOptimize(r->done);
}
BENCHMARK(BM_Start1000Routines)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
