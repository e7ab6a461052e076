// The field's cells answer the landing searches as query-only colliders: on every shipped level,
// the field as laid out and turned, the cells found about any point at any search radius are the
// same, in the same order, as when the cells are colliders in the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "engine/collider.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "field/GameLayers.h"
#include "support/level_scene.h"

namespace {

// The cells found about random points of the field, at the radii the landing search steps
// through, one line per point.
std::string CellsFound(uint64_t seed, float left, float right, float bottom, float top) {
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    const int mask = static_cast<int>(GameLayers::Mask(GameLayers::Mesh));
    std::ostringstream out;
    for (int n = 0; n < 60; ++n) {
        const engine::Vec2 at{uni(left, right), uni(bottom, top)};
        for (float r = 0.2f; r <= 2.0f; r += 0.1f) {
            out << r << ":";
            for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, r, mask)) out << " " << c->id();
            out << ";";
        }
        out << " point " << (engine::Physics2D::OverlapPoint(at, mask) ? engine::Physics2D::OverlapPoint(at, mask)->id() : 0)
            << "\n";
    }
    return out.str();
}

void SetCellsQueryOnly(creatorBall* builder, bool on) {
    for (const auto& cell : builder->squares)
        if (cell)
            if (auto* box = cell->GetComponent<engine::BoxCollider2D>()) box->SetQueryOnly(on);
}

}  // namespace

TEST(CellLookup, QueryOnlyCellsAreFoundAsWorldCellsOnEveryShippedLevel) {
    for (int level = 1; level <= 90; ++level) {
        testsupport::LevelScene scene(level, 42);
        ASSERT_TRUE(scene.UntilPlaying()) << "level " << level;
        creatorBall* builder = scene.builder();
        ASSERT_NE(builder, nullptr) << "level " << level;
        builder->EnableGridColliders();
        engine::Object* field = engine::Find(scene_names::kMeshes);
        ASSERT_NE(field, nullptr);
        // As laid out, then turned and shifted as a Rounded field turns and a field scrolls.
        for (float turn : {0.0f, 37.5f, -120.0f}) {
            field->transform()->SetRotation(turn);
            field->transform()->SetPosition(field->transform()->position() + engine::Vec3{0.0f, 0.29f, 0});
            float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
            for (const auto& cell : builder->squares)
                if (cell) {
                    engine::Vec3 p = cell->transform()->position();
                    left = std::min(left, p.x), right = std::max(right, p.x);
                    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
                }
            SetCellsQueryOnly(builder, true);
            const std::string queryOnly = CellsFound(level * 7 + 1, left - 1, right + 1, bottom - 1, top + 1);
            SetCellsQueryOnly(builder, false);
            const std::string world = CellsFound(level * 7 + 1, left - 1, right + 1, bottom - 1, top + 1);
            ASSERT_EQ(queryOnly, world) << "level " << level << " turned " << turn;
            ASSERT_NE(world.find(": "), std::string::npos) << "level " << level << ": no cell found at all";
        }
        builder->OffGridColliders();
        SetCellsQueryOnly(builder, true);
    }
}
