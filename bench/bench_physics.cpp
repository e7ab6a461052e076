// Physics cost on a full field: 781 cell colliders, 400 bubbles and one shot in flight.
// Aims: a step under 0.3 ms, a query under 10 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/scene.h"

using namespace engine;

namespace {
// Measures physics steps and spatial queries on one field that is built on first use and shared by
// all the benchmarks here. Each benchmark fetches it before its timed loop, so the building isn't
// counted, but whatever one leaves behind, such as the shot's position, is what the next starts
// from. The stepping benchmarks call the physics system directly and not a whole engine frame; the
// query benchmarks take one step first and then repeat a single query.
constexpr int kBall = 9, kMesh = 10, kShot = 17;

struct Field {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Rigidbody2D* shot = nullptr;
    Transform* meshes = nullptr;
    PhysicsSystem* physics = nullptr;

    // The engine is a member with an initialiser, so it exists before this body creates its first
    // object. The cells and the bubbles' parent hang under `meshes`, so moving that one transform
    // carries them all; the walls and the shot are created without a parent and stay put.
    Field() {
        Physics2D::ResetSettings();
        LayerMask::SetLayerName(kBall, "Ball");
        LayerMask::SetLayerName(kMesh, "Mesh");
        Physics2D::IgnoreLayerCollision(kShot, kMesh);
        Object* field = CreateObject("-Meshes");
        meshes = field->transform();
        Object* balls = CreateObject("-Ball", meshes);
        for (int r = 0; r < 71; ++r)
            for (int c = 0; c < 11; ++c) {
                // Odd rows are shifted by 0.33, about half a cell, for the staggered layout: row
                // 1, column 0 lies at (-3.02, 3.42).
                const Vec3 at(-3.35f + c * 0.67f + (r % 2) * 0.33f, 4 - r * 0.58f, 0);
                Object* cell = CreateObject("mesh", meshes);
                cell->SetLayer(kMesh);
                cell->transform()->SetPosition(at);
                cell->transform()->SetLocalScale({0.67f, 0.58f, 1});
                cell->AddComponent<BoxCollider2D>();
                // Fills from the top: 36 full rows make 396 bubbles, and row 36 gets the last 4.
                if (r * 11 + c < 400) {
                    Object* ball = CreateObject("ball", balls->transform());
                    ball->SetLayer(kBall);
                    ball->transform()->SetPosition(at);
                    ball->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
                }
            }
        auto wall = [](Vec2 at, Vec2 size) {
            Object* w = CreateObject("wall");
            w->transform()->SetPosition(at);
            auto* b = w->AddComponent<BoxCollider2D>();
            b->SetSize(size);
            b->SetMaterial({0, 1});
        };
        wall({-4, -20}, {0.2f, 60});
        wall({4, -20}, {0.2f, 60});
        wall({0, -30}, {8, 0.2f});
        Object* s = CreateObject("shot");
        s->SetLayer(kShot);
        // Starts in the open space between the lowest bubbles, in row 36 at y = -16.88, and the
        // bottom wall at y = -30.
        s->transform()->SetPosition({0.1f, -25});
        auto* c = s->AddComponent<CircleCollider2D>();
        c->SetRadius(0.3f);
        c->SetMaterial({0, 1});
        shot = s->AddComponent<Rigidbody2D>();
        shot->SetGravityScale(0);
        shot->SetBullet(true);
        shot->SetVelocity({9, 17});
        physics = engine->GetSystem<PhysicsSystem>();
        // One full frame runs over the new objects before any direct physics step or query is
        // timed.
        engine->Step();
    }
    void Step() {
        physics->PhysicsStep();
        // Keep it flying at shot speed, as the game does.
        Vec2 v = shot->velocity();
        // Only the speed is restored, the direction is kept: (6, 8) has length 10 and becomes
        // (10.8, 14.4).
        if (v.Length() < 15) shot->SetVelocity(v.Normalized() * 18);
    }
};

Field& TheField() {
    static Field f;
    return f;
}

void BM_PhysicsStep(benchmark::State& state) {
    Field& f = TheField();
    for (auto _ : state) f.Step();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// A step while the whole field slides or turns: every collider follows its moved parent.
void BM_PhysicsStepFieldMoving(benchmark::State& state) {
    Field& f = TheField();
    float t = 0;
    for (auto _ : state) {
        // Time advances by a fixed sixtieth per iteration, not by the clock, so the motion is the
        // same on a fast or slow machine: up to 0.1 up and down and 2 either way in rotation.
        t += 1.0f / 60;
        f.meshes->SetLocalPosition({0, 0.1f * std::sin(t), 0});
        f.meshes->SetLocalRotation(2 * std::sin(t));
        f.Step();
    }
    // The field is shared, so it is put back for the benchmarks that follow.
    f.meshes->SetLocalPosition({});
    f.meshes->SetLocalRotation(0);
}
BENCHMARK(BM_PhysicsStepFieldMoving)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleAll(benchmark::State& state) {
    Field& f = TheField();
    // The moving benchmark resets the parent without stepping afterwards, so a step is taken
    // before the queries begin.
    f.Step();
    const int mask = LayerMask::GetMask({"Ball"});
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapCircleAll({0.3f, -5}, 1.0f, mask));
}
BENCHMARK(BM_OverlapCircleAll)->Unit(benchmark::kMicrosecond);

void BM_LinecastAll(benchmark::State& state) {
    Field& f = TheField();
    f.Step();
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::LinecastAll({0, -25}, {2.5f, 25}));
}
BENCHMARK(BM_LinecastAll)->Unit(benchmark::kMicrosecond);

// The aiming line's cast in play: the cells' colliders are off then, so bubbles and walls only.
void BM_LinecastAllBubblesAndWalls(benchmark::State& state) {
    Field& f = TheField();
    f.Step();
    // Every layer bit except bit 10 is set, so the shot's own layer is still included.
    const int mask = ~(1 << kMesh);
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::LinecastAll({0, -25}, {2.5f, 25}, mask));
}
BENCHMARK(BM_LinecastAllBubblesAndWalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
