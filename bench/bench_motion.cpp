// A frame of a field in motion, headless (logic and physics, no drawing): the Rounded field of
// level 84 turning after a landing, its bubbles righted each frame, and the 15-row Vertical field
// of level 90 scrolling, its cells and bubbles carried along. Aim: each under 0.3 ms.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/CheckMeshMove.h"
#include "field/LockLevelRounded.h"
#include "game/game.h"
#include "play/GamePlay.h"
#include "shared/SceneNames.h"
#include "play_level.h"

namespace {

bool OpenAndPlay(engine::Engine& eng, int level) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    benchplay::LoadLevel(level);
    for (int i = 0; i < 900 && GamePlay::GameStatus() != GameState::Playing; ++i) eng.Step();
    eng.Run(130);  // past the first scroll check
    return GamePlay::GameStatus() == GameState::Playing;
}

void BM_TurningRoundedFieldFrame(benchmark::State& state) {
    engine::Engine eng;
    if (!OpenAndPlay(eng, 84) || !LockLevelRounded::Instance) {
        state.SkipWithError("level 84 did not open");
        return;
    }
    LockLevelRounded* turn = LockLevelRounded::Instance.get();
    for (auto _ : state) {
        // Always well short of its target: every frame is a frame of the turn.
        turn->newRot = turn->transform()->rotation() - 20;
        eng.Step();
    }
}
BENCHMARK(BM_TurningRoundedFieldFrame)->Unit(benchmark::kMicrosecond);

void BM_ScrollingVerticalFieldFrame(benchmark::State& state) {
    engine::Engine eng;
    engine::Object* fall = nullptr;
    CheckMeshMove* scroll = nullptr;
    if (OpenAndPlay(eng, 90)) fall = engine::Find(scene_names::kStartFallMesh);
    if (fall) scroll = fall->GetComponent<CheckMeshMove>();
    if (!scroll) {
        state.SkipWithError("level 90 has no field scroll");
        return;
    }
    scroll->checkTime = 1e9f;  // the moves are the benchmark's: up and down by 0.4 in turn
    engine::Object* lowest = engine::CreateObject("lowest");
    bool up = true;
    for (auto _ : state) {
        if (!CheckMeshMove::GetMeshMovestatue()) {
            state.PauseTiming();
            lowest->transform()->SetPosition({0, up ? 0.5f : 1.3f, 0});
            scroll->MoveMeshed(lowest, 1);
            up = !up;
            state.ResumeTiming();
        }
        eng.Step();
    }
}
BENCHMARK(BM_ScrollingVerticalFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
