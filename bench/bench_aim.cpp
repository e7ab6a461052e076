// Cost of an aiming frame: the touch held on a shipped level's full field, the aiming line cast,
// classified, reflected off the side wall and the landing cell searched, every frame. The touch
// moves a little each frame so the dots are laid again too. Aim: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/game.h"
#include "play_level.h"

namespace {

void BM_AimingFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng;
    benchplay::LoadLevel(90);
    eng.Run(120);
    const bool wall = state.range(0) == 1;
    engine::Vec3 at = wall ? engine::Vec3{-3.5f, -1.5f, 0} : engine::Vec3{0.4f, 2, 0};
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(at);
    engine::Input::FeedPointerDown({s.x, s.y});
    eng.Step();
    float wiggle = 0;
    for (auto _ : state) {
        wiggle = wiggle > 0 ? -1.0f : 1.0f;
        engine::Input::FeedPointerMove({s.x + wiggle, s.y});
        eng.Step();
    }
}
BENCHMARK(BM_AimingFrame)->Arg(0)->Arg(1)->ArgName("wall")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
