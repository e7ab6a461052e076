// Time to draw one offscreen frame of 900 sprites and 40 texts (a full field of bubbles and a
// busy HUD).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"

using namespace engine;

// Draws a synthetic scene whose sprite and label counts come from the benchmark's two arguments.
// It writes its own picture into a temporary folder, points the engine's resources there and
// builds the scene; one untimed draw then precedes the timed ones. The frames are drawn by calling
// the renderer directly, without stepping the engine.
static void BM_RenderFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "bench-render";
    std::filesystem::create_directories(dir / "Sprites");
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before Sprite::Load asks for it.
    std::ofstream(dir / "Sprites/ball.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='67' height='67'><circle cx='33.5' cy='33.5' r='32' "
           "fill='#3080ff' stroke='#103060' stroke-width='3'/></svg>";
    EngineConfig cfg;
    cfg.resourceDir = dir.string();
    Engine eng(cfg);

    Object* cam = CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto ball = Sprite::Load("Sprites/ball");
    for (int i = 0; i < state.range(0); ++i) {
        Object* o = CreateObject("ball");
        // Eleven to a row, with rows 0.12 apart so that neighbouring rows overlap: sprite 899 is
        // in column 8 of row 81, at (2.01, 5.22).
        o->transform()->SetPosition({-3.35f + (i % 11) * 0.67f, -4.5f + (i / 11) * 0.12f, 0});
        o->AddComponent<SpriteRenderer>()->sprite = ball;
    }
    Object* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < state.range(1); ++i) {
        Object* o = CreateObject("Label", canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {300, 40};
        // Two columns, 60 between rows: label 39 lands at (180, 540).
        rt->SetAnchoredPosition({-180.0f + (i % 2) * 360, -600.0f + (i / 2) * 60});
        auto* t = o->AddComponent<Text>();
        t->text = "Score " + std::to_string(1000 * i);
        t->fontSize = 28;
    }
    auto* renderer = eng.GetSystem<Renderer>();
    renderer->DrawFrame();  // warm the caches
    for (auto _ : state) {
        renderer->DrawFrame();
        benchmark::ClobberMemory();
    }
    // Each run of the benchmark writes the folder afresh, so it can be removed here.
    std::filesystem::remove_all(dir);
}
// Args: sprites, texts. The first is the frame we track; the others split its cost.
BENCHMARK(BM_RenderFrame)->Args({900, 40})->Args({900, 0})->Args({0, 40})->Args({0, 0})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
