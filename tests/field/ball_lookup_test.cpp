// The field's scans (the cells' re-registration, the neighbour lists) ask which bubbles a circle
// reaches without a physics query per cell and per bubble: on every shipped level and on random
// fields (soap bubbles, Rounded rows), as opened and at frames while shots fly, land, pop and
// fall, the lookup gives the objects the overlap query on the bubbles' layer gives, in the same
// order and as often, about every cell, every bubble and random points.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "field/BallLookup.h"
#include "field/FieldPhysics.h"
#include "field/GameLayers.h"
#include "support/level_scene.h"

namespace {

using engine::Object;
using engine::Vec2;

std::string Ids(const std::vector<Object*>& found) {
    std::string out;
    for (Object* o : found) out += " " + std::to_string(o->id());
    return out;
}

struct Tally {
    int taken = 0, compared = 0;
};

/// The first question the two answer differently, or "".
std::string FirstDifference(creatorBall* builder, std::mt19937& rng, Tally& tally) {
    BallLookup near;
    if (!near.Take(GameLayers::Ball)) return "";
    ++tally.taken;
    const uint32_t mask = GameLayers::Mask(GameLayers::Ball);
    std::vector<std::pair<Vec2, float>> asked;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& ref : builder->squares)
        if (Object* cell = ref.get()) {
            const engine::Vec3 p = cell->transform()->position();
            left = std::min(left, p.x), right = std::max(right, p.x), bottom = std::min(bottom, p.y), top = std::max(top, p.y);
            asked.push_back({p, 0.1f});
            asked.push_back({p, 0.2f});
            if (Grid* g = cell->GetComponent<Grid>())
                if (Object* b = g->Busy()) asked.push_back({b->transform()->position(), 0.5f});
        }
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int n = 0; n < 150; ++n) asked.push_back({{uni(left - 1, right + 1), uni(bottom - 1, top + 1)}, uni(0, 2)});
    for (auto [at, r] : asked) {
        ++tally.compared;
        const std::vector<Object*> lookup = near.Overlapping(at, r), world = FieldPhysics::OverlapCircleAll(at, r, mask);
        if (lookup != world) {
            std::ostringstream out;
            out << "at (" << at.x << ", " << at.y << ") r " << r << ": lookup" << Ids(lookup) << " world" << Ids(world);
            return out.str();
        }
    }
    return "";
}

/// As opened, then every few frames of three shots at cells of the field.
void CompareWhilePlaying(testsupport::LevelScene& scene, uint64_t seed, const std::string& what, Tally& tally) {
    creatorBall* builder = scene.builder();
    ASSERT_NE(builder, nullptr) << what;
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    ASSERT_EQ(FirstDifference(builder, rng, tally), "") << what << " as opened";
    for (int shot = 0; shot < 3; ++shot) {
        std::vector<Object*> cells;
        for (const auto& ref : builder->squares)
            if (Object* cell = ref.get(); cell && cell->GetComponent<Grid>()->Busy()) cells.push_back(cell);
        if (cells.empty() || !scene.UntilPlaying()) return;
        const engine::Vec3 aim = cells[rng() % cells.size()]->transform()->position();
        scene.Shoot(aim.x, aim.y);
        for (int frame = 0; frame < 90; frame += 3) {
            scene.Run(3);
            ASSERT_EQ(FirstDifference(builder, rng, tally), "") << what << " shot " << shot << " frame " << frame;
        }
    }
}

}  // namespace

TEST(BallLookup, TheLookupFindsTheBubblesTheQueryFindsOnEveryShippedLevel) {
    Tally tally;
    for (int level = 1; level <= 90; ++level) {
        testsupport::LevelScene scene(level, 42);
        ASSERT_TRUE(scene.UntilPlaying()) << "level " << level;
        CompareWhilePlaying(scene, static_cast<uint64_t>(level) * 13 + 5, "level " + std::to_string(level), tally);
    }
    // The lookup answered nearly always (a bubble on a body hands the question to the physics).
    EXPECT_GT(tally.taken, 90 * 20);
    EXPECT_GT(tally.compared, 1000000);
}

TEST(BallLookup, TheLookupFindsTheBubblesTheQueryFindsOnRandomFields) {
    std::mt19937 rng(77);
    const int codes[] = {0, 0, 1, 2, 3, 4, 5, 6, 16, 16};  // empty, colours, soap
    Tally tally;
    for (int n = 0; n < 12; ++n) {
        const int mode = n % 3 == 0 ? 1 : n % 3 == 1 ? 0 : 3;  // Rounded, Vertical, CleanAllBall
        const int rows = mode == 1 ? 11 : 4 + static_cast<int>(rng() % 12);
        std::string text;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 11; ++c) text += std::to_string(codes[rng() % 10]) + (c < 10 ? " " : "\n");
        testsupport::LevelScene scene(mode, 20, text, 5, 3 + static_cast<uint64_t>(n));
        ASSERT_TRUE(scene.UntilPlaying()) << "field " << n << ":\n" << text;
        CompareWhilePlaying(scene, 500 + static_cast<uint64_t>(n), "field " + std::to_string(n) + ":\n" + text, tally);
    }
    EXPECT_GT(tally.taken, 12 * 20);
}
