// The landing search asks which cells a circle reaches without a physics query: on every shipped
// level and on random fields (soap cells, Rounded rows), the field as laid out, turned and shifted,
// the cells the arithmetic finds about any point at any search radius are those the cells'
// colliders give to an overlap query, in the same order; with some colliders switched off too.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "field/GameLayers.h"
#include "support/level_scene.h"

namespace {

using engine::Object;

std::string Ids(const std::vector<Object*>& cells) {
    std::string out;
    for (Object* o : cells) out += " " + std::to_string(o->id());
    return out;
}

/// Both answers about random points over the field's extent (and a little beyond), at the radii
/// the landing search steps through and a few wide ones; the first difference, or "".
std::string FirstDifference(creatorBall* builder, uint64_t seed) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& cell : builder->squares)
        if (cell) {
            engine::Vec3 p = cell->transform()->position();
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    const int mask = static_cast<int>(GameLayers::Mask(GameLayers::Mesh));
    std::vector<float> radii;
    for (float r = 0.2f; r <= 2.0f; r += 0.1f) radii.push_back(r);
    for (float r : {0.0f, 0.05f, 3.3f, 7.5f}) radii.push_back(r);
    for (int n = 0; n < 60; ++n) {
        const engine::Vec2 at{uni(left - 1, right + 1), uni(bottom - 1, top + 1)};
        for (float r : radii) {
            std::vector<Object*> world;
            for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, r, mask))
                if (!c->gameObject()->destroying()) world.push_back(c->gameObject());
            const std::vector<Object*> lookup = builder->CellsOverlapping(at, r);
            if (lookup != world) {
                std::ostringstream out;
                out << "at (" << at.x << ", " << at.y << ") r " << r << ": lookup" << Ids(lookup) << " world" << Ids(world);
                return out.str();
            }
        }
    }
    return "";
}

/// Compares the two as the field stands, turned and shifted as a Rounded field turns and a field
/// scrolls, and with every third cell's collider switched off.
void CompareOnField(creatorBall* builder, uint64_t seed, const std::string& what) {
    builder->EnableGridColliders();
    Object* field = engine::Find(scene_names::kMeshes);
    ASSERT_NE(field, nullptr) << what;
    for (float turn : {0.0f, 37.5f, -120.0f}) {
        field->transform()->SetRotation(turn);
        field->transform()->SetPosition(field->transform()->position() + engine::Vec3{0.0f, 0.29f, 0});
        ASSERT_EQ(FirstDifference(builder, seed + static_cast<uint64_t>(turn * 10)), "") << what << " turned " << turn;
    }
    for (size_t i = 0; i < builder->squares.size(); i += 3)
        if (Object* cell = builder->squares[i].get()) cell->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    ASSERT_EQ(FirstDifference(builder, seed + 1), "") << what << " with some cells off";
    builder->OffGridColliders();
    ASSERT_EQ(FirstDifference(builder, seed + 2), "") << what << " with the cells off";
}

}  // namespace

TEST(CellOverlap, TheLookupFindsTheCellsTheCollidersFindOnEveryShippedLevel) {
    for (int level = 1; level <= 90; ++level) {
        testsupport::LevelScene scene(level, 42);
        ASSERT_TRUE(scene.UntilPlaying()) << "level " << level;
        ASSERT_NE(scene.builder(), nullptr) << "level " << level;
        CompareOnField(scene.builder(), static_cast<uint64_t>(level) * 7 + 1, "level " + std::to_string(level));
    }
}

TEST(CellOverlap, TheLookupFindsTheCellsTheCollidersFindOnRandomFields) {
    std::mt19937 rng(2024);
    const int codes[] = {0, 0, 1, 2, 3, 4, 5, 6, 16, 16};  // empty, colours, soap
    for (int n = 0; n < 12; ++n) {
        const int mode = n % 3 == 0 ? 1 : n % 3 == 1 ? 0 : 3;  // Rounded, Vertical, CleanAllBall
        const int rows = mode == 1 ? 11 : 4 + static_cast<int>(rng() % 12);
        std::string text;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 11; ++c) text += std::to_string(codes[rng() % 10]) + (c < 10 ? " " : "\n");
        }
        testsupport::LevelScene scene(mode, 20, text, 5, 3 + static_cast<uint64_t>(n));
        ASSERT_TRUE(scene.UntilPlaying()) << "field " << n << ":\n" << text;
        ASSERT_NE(scene.builder(), nullptr);
        CompareOnField(scene.builder(), 1000 + static_cast<uint64_t>(n), "field " + std::to_string(n) + ":\n" + text);
    }
}
