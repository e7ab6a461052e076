// The bubble rules (the hit wobble, the bomb's area, the cloud and light reactions) ask which
// objects a circle reaches through the field's bubble lookup where it can answer: the answer is
// the physics query's, object for object and in its order, for every mask (only the bubbles'
// layer alone goes to the lookup), on played fields and after bubbles were switched off,
// destroyed or moved off the layer, and while a body on the field makes the lookup refuse. While
// bubbles only go (an effect's strike and explosions), one take answers every question as well.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/physics2d.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "field/BallLookup.h"
#include "field/FieldPhysics.h"
#include "field/GameLayers.h"
#include "field/ball.h"
#include "support/level_scene.h"

namespace {

using engine::Object;
using engine::Vec2;
using testsupport::Ids;

std::vector<Object*> Seated(creatorBall* builder) {
    std::vector<Object*> out;
    for (const auto& ref : builder->squares)
        if (Object* cell = ref.get())
            if (Object* b = cell->GetComponent<Grid>()->Busy()) out.push_back(b);
    return out;
}

/// The first question asked through `near` that the physics query answers differently, or "".
std::string FirstDifference(creatorBall* builder, BallLookup& near) {
    using GameLayers::Mask;
    const uint32_t masks[] = {Mask(GameLayers::Ball),
                              Mask(GameLayers::Mesh),
                              Mask(GameLayers::Ball) | Mask(GameLayers::Mesh),
                              Mask(GameLayers::Ball) | Mask(GameLayers::Falling),
                              Mask(GameLayers::Falling),
                              0};
    // About the bubbles, as the rules ask.
    std::vector<Vec2> points;
    for (Object* b : Seated(builder)) points.push_back(b->transform()->position());
    for (const Vec2& at : points)
        for (float r : {0.5f, 1.0f, 2.0f})
            for (uint32_t mask : masks) {
                const std::vector<Object*> asked = FieldPhysics::OverlapCircleAll(at, r, mask, &near);
                const std::vector<Object*> world = FieldPhysics::OverlapCircleAll(at, r, mask);
                if (asked != world) {
                    std::ostringstream out;
                    out << "at (" << at.x << ", " << at.y << ") r " << r << " mask " << mask << ": asked" << Ids(asked)
                        << " world" << Ids(world);
                    return out.str();
                }
            }
    return "";
}

struct Field {
    const char* what;
    std::function<std::unique_ptr<testsupport::LevelScene>()> open;
};

const Field kPlayedFields[] = {
    {"level 90", [] { return std::make_unique<testsupport::LevelScene>(90, 42); }},
    {"a Rounded field with soap",
     [] {
         std::string rows;
         for (int r = 0; r < 11; ++r) rows += r % 3 ? "1 2 3 16 4 5 1 2 16 3 4\n" : "2 0 1 3 5 16 4 0 2 1 3\n";
         return std::make_unique<testsupport::LevelScene>(1, 20, rows, 5, 7);
     }},
};

}  // namespace

TEST(FieldPhysics, AskedThroughTheLookupTheQueryAnswersStandOnPlayedFields) {
    for (const Field& field : kPlayedFields) {
        std::unique_ptr<testsupport::LevelScene> scene = field.open();
        ASSERT_TRUE(scene->UntilPlaying()) << field.what;
        creatorBall* builder = scene->builder();
        std::mt19937 rng(11);
        BallLookup near;
        ASSERT_EQ(FirstDifference(builder, near), "") << field.what << " as opened";
        for (int shot = 0; shot < 3 && scene->UntilPlaying(); ++shot) {
            std::vector<Object*> seated = Seated(builder);
            ASSERT_FALSE(seated.empty()) << field.what;
            const engine::Vec3 aim = seated[rng() % seated.size()]->transform()->position();
            scene->Shoot(aim.x, aim.y);
            for (int frame = 0; frame < 60; frame += 4) {
                scene->Run(4);
                ASSERT_EQ(FirstDifference(builder, near), "") << field.what << " shot " << shot << " frame " << frame;
            }
        }
    }
}

TEST(FieldPhysics, AskedThroughTheLookupTheQueryAnswersStandAfterEachChangeOfTheBubbles) {
    testsupport::LevelScene scene(1, 42);
    ASSERT_TRUE(scene.UntilPlaying());
    creatorBall* builder = scene.builder();
    std::vector<Object*> balls = Seated(builder);
    ASSERT_GT(balls.size(), 12u);
    engine::Transform* field = balls[0]->transform()->parent();
    ASSERT_NE(field, nullptr);
    engine::Rigidbody2D* body = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a circle switched off", [&] { balls[2]->GetComponent<engine::CircleCollider2D>()->SetEnabled(false); }},
        {"a box switched off", [&] { balls[2]->GetComponent<engine::BoxCollider2D>()->SetEnabled(false); }},
        {"a bubble being destroyed", [&] { engine::Destroy(balls[5]); }},
        {"a bubble off the layer", [&] { balls[8]->SetLayer(GameLayers::Falling); }},
        {"a bubble hidden", [&] { balls[9]->SetActive(false); }},
        {"the frame ended", [&] { scene.Step(); }},
        {"a body on the field", [&] {
             body = field->gameObject()->AddComponent<engine::Rigidbody2D>();
             engine::Physics2D::SyncTransforms();
         }},
        {"the body gone", [&] {
             engine::Destroy(body);
             scene.Step();
         }},
    };
    BallLookup near;
    for (const auto& [what, change] : changes) {
        change();
        ASSERT_EQ(FirstDifference(builder, near), "") << what;
    }
}

TEST(FieldPhysics, WhileBubblesOnlyGoOneTakeAnswersAsTheQuery) {
    // As a strike's line falls and a bomb's area pops: one take inside the scope (at its first
    // question, or made by the caller and told to it), and every question after each way of
    // going answered as the physics query answers it then.
    for (const bool told : {false, true}) {
        for (const Field& field : kPlayedFields) {
            std::unique_ptr<testsupport::LevelScene> scene = field.open();
            ASSERT_TRUE(scene->UntilPlaying()) << field.what;
            creatorBall* builder = scene->builder();
            std::vector<Object*> balls = Seated(builder);
            ASSERT_GT(balls.size(), 30u) << field.what;
            auto each = [&](size_t from, size_t to, const std::function<void(ball*)>& act) {
                for (size_t i = from; i < to; ++i)
                    if (ball* b = balls[i]->GetComponent<ball>()) act(b);
            };
            const std::vector<std::pair<std::string, std::function<void()>>> changes = {
                {"a line fallen", [&] { each(0, 12, [](ball* b) { b->StartFall(0.5f); }); }},
                {"an area popped", [&] { each(14, 20, [](ball* b) { b->OverrideGrowUp(1.0f, false); }); }},
                {"a bubble being destroyed", [&] { engine::Destroy(balls[22]); }},
                {"a bubble hidden", [&] { balls[24]->SetActive(false); }},
            };
            BallLookup near;
            FieldPhysics::OnlyLeaving leaving;
            if (told) {
                ASSERT_TRUE(near.Take(GameLayers::Ball)) << field.what;
                leaving.Taken(near);
            }
            ASSERT_EQ(FirstDifference(builder, near), "") << field.what << " as opened";
            for (const auto& [what, change] : changes) {
                change();
                ASSERT_EQ(FirstDifference(builder, near), "") << field.what << ": " << what << (told ? " (take told)" : "");
            }
        }
    }
}
