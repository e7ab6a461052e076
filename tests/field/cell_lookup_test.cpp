// The field answers its grid questions without the world's queries: the cells a circle reaches at
// each radius of the landing search and the widening search itself (by arithmetic on the cells'
// boxes), the cell under a point (the cells are query-only colliders), and the chain step of a
// colour match (its own search of the bubbles). On every shipped level and on random fields of
// every mode, the field as laid out, turned and shifted, and with some or all of its cells
// switched off, the answers are the same, in the same order, as those of the world's queries with
// the cells and bubbles as colliders in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "field/ClusterSearch.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/HexGrid.h"
#include "field/LevelData.h"
#include "field/ball.h"
#include "support/level_scene.h"

namespace {

using engine::Object;
using engine::Vec2;

// A field to check: one of the game's levels, or rows of cell codes in a mode.
struct Field {
    std::string name;
    int shipped = 0;
    int mode = 0;
    std::string rows;
};

// A random field: Vertical and CleanAllBall, rows hanging from a full top row (with six of its
// cells free a Vertical level is won at once); Rounded, a blob of rings about its centre bubble. Each other cell is taken with
// the chance `density` (in percent), mostly by a colour, else by a random colour, stone, misty,
// lightning, bomb or (most often of these) soap bubble.
std::string RandomRows(uint32_t seed, ModeGame mode, int density) {
    std::mt19937 rng(seed);
    const bool rounded = mode == ModeGame::Rounded;
    const int rows = rounded ? 7 + static_cast<int>(rng() % 5) : 4 + static_cast<int>(rng() % 12);
    const int centreRow = rows / 2, centreCol = HexGrid::kColumns / 2;
    const float reach = 0.7f + static_cast<float>(rng() % 3) * 0.67f;
    std::vector<std::string> lines;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < HexGrid::kColumns; ++c) {
            int code = 0;
            const bool inside = !rounded || HexGrid::CellDistance(r, c, centreRow, centreCol) <= reach;
            if (rounded && r == centreRow && c == centreCol) {
                code = static_cast<int>(BallColor::centerball);
            } else if (inside && static_cast<int>(rng() % 100) < (rounded || r > 0 ? density : 100)) {
                const int pick = static_cast<int>(rng() % 20);
                code = pick < 12 ? 1 + pick % 5
                       : pick == 12 ? static_cast<int>(BallColor::random)
                       : pick == 13 ? static_cast<int>(BallColor::stone)
                       : pick == 14 ? static_cast<int>(BallColor::bluemisty) + static_cast<int>(rng() % 5)
                       : pick == 15 ? static_cast<int>(BallColor::lightning)
                       : pick == 16 ? static_cast<int>(BallColor::bomb)
                                    : static_cast<int>(BallColor::soap);
            }
            line += (c ? " " : "") + std::to_string(code);
        }
        lines.push_back(line);
    }
    return testsupport::Rows(lines);
}

std::vector<Field> Fields() {
    std::vector<Field> fields;
    for (int level = 1; level <= 90; ++level) fields.push_back({"level " + std::to_string(level), level, 0, ""});
    for (uint32_t seed : {11u, 12u})
        for (ModeGame mode : {ModeGame::Vertical, ModeGame::Rounded, ModeGame::CleanAllBall})
            for (int density : {25, 95}) {
                std::string rows = RandomRows(seed, mode, density);
                fields.push_back({"random " + std::string(EnumName(mode)) + " seed " + std::to_string(seed) +
                                      " density " + std::to_string(density) + ":\n" + rows,
                                  0, static_cast<int>(mode), rows});
            }
    return fields;
}

// How cells are asked for: the circle query at one radius, the widening landing search from a
// radius (the cells found and the radius reached) and the cell under a point.
struct CellQuestions {
    std::function<std::vector<Object*>(Vec2, float)> circle;
    std::function<std::vector<Object*>(Vec2, float, float*)> search;
    std::function<Object*(Vec2)> point;
};

// The answers about random points of the field (the box about its cells, one unit wider), at the
// radii the landing search steps through and a few others, and the widening search from a point
// near a random cell (where a shot stops; not with every cell off, where it would run to its end),
// one line per point.
std::string CellsFound(const CellQuestions& ask, uint64_t seed, const std::vector<Vec2>& cells, bool search) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (Vec2 p : cells) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::ostringstream out;
    auto ids = [&](const std::vector<Object*>& found) {
        for (Object* c : found) out << " " << c->id();
    };
    std::vector<float> radii;
    for (float r = 0.2f; r <= 2.0f; r += 0.1f) radii.push_back(r);
    for (float r : {0.0f, 0.05f, 3.3f, 7.5f}) radii.push_back(r);
    for (int n = 0; n < 40; ++n) {
        const Vec2 at{uni(left - 1, right + 1), uni(bottom - 1, top + 1)};
        for (float r : radii) {
            out << r << ":";
            ids(ask.circle(at, r));
            out << ";";
        }
        Object* under = ask.point(at);
        out << " point " << (under ? under->id() : 0);
        const Vec2 near = cells[rng() % cells.size()] + Vec2{uni(-1, 1), uni(-1, 1)};
        if (search) {
            float reached = 0;
            const std::vector<Object*> found = ask.search(near, 0.2f, &reached);
            out << " search " << reached << ":";
            ids(found);
        }
        out << "\n";
    }
    return out.str();
}

// The field's own answers.
CellQuestions FieldQuestions(creatorBall* builder, ball* shot) {
    return {[=](Vec2 at, float r) { return builder->CellsOverlapping(at, r); },
            [=](Vec2 at, float r, float* reached) { return shot->GetCenterPointNearMeshs(at, r, reached); },
            [=](Vec2 at) {
                engine::Collider2D* c = engine::Physics2D::OverlapPoint(at, static_cast<int>(GameLayers::Mask(GameLayers::Mesh)));
                return c ? c->gameObject() : nullptr;
            }};
}

// The same questions put to the physics world.
CellQuestions WorldQuestions() {
    const int mask = static_cast<int>(GameLayers::Mask(GameLayers::Mesh));
    auto circle = [=](Vec2 at, float r) {
        std::vector<Object*> out;
        for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, r, mask))
            if (!c->gameObject()->destroying()) out.push_back(c->gameObject());
        return out;
    };
    return {circle,
            [=](Vec2 at, float r, float* reached) {
                // A Rounded shot settles between two cells: it needs two.
                const size_t need = LevelData::Mode() == ModeGame::Rounded ? 2 : 1;
                for (; r <= 50.0f; r += 0.1f)
                    if (std::vector<Object*> found = circle(at, r); found.size() >= need) {
                        *reached = r;
                        return found;
                    }
                *reached = r;
                return std::vector<Object*>{};
            },
            [=](Vec2 at) {
                engine::Collider2D* c = engine::Physics2D::OverlapPoint(at, mask);
                return c ? c->gameObject() : nullptr;
            }};
}

// The chain step of a colour match as the world answers it: the bubbles whose colliders on the
// "Ball" layer overlap the circle of radius 1.0 about X, of X's tag and within 1.0 of it, each
// followed at once by its own chain (depth first, in the order of the query).
void WorldChain(Object* x, std::vector<Object*>& chain) {
    const engine::Vec3 at = x->transform()->position();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, 1.0f, static_cast<int>(GameLayers::Mask(GameLayers::Ball)))) {
        Object* y = c->gameObject();
        if (y->destroying() || y->tag() != x->tag() || engine::Vec3::Distance(at, y->transform()->position()) > 1.0f ||
            std::find(chain.begin(), chain.end(), y) != chain.end())
            continue;
        chain.push_back(y);
        WorldChain(y, chain);
    }
}

// The chain of every bubble of the field, by the match's own search or by the world's queries,
// one line a bubble.
std::string ChainsFound(creatorBall* builder, bool world) {
    std::ostringstream out;
    for (Object* cell : builder->GetGameMesh()) {
        Grid* g = cell ? GameBallPositionData::Instance().GetMeshGrid(cell) : nullptr;
        Object* x = g ? g->Busy() : nullptr;
        if (!x || x->layer() != GameLayers::Ball || x->destroying()) continue;
        std::vector<Object*> chain{x};
        if (world) {
            WorldChain(x, chain);
        } else {
            ClusterSearch search = ClusterSearch::OfTag(x->tag());
            search.Mark(x);
            std::vector<engine::Ref<Object>> found;
            search.ChainFrom(x, found);
            for (auto& y : found) chain.push_back(y.get());
        }
        out << x->tag();
        for (Object* y : chain) out << " " << y->id();
        out << "\n";
    }
    return out.str();
}

void SetCellsQueryOnly(creatorBall* builder, bool on) {
    for (const auto& cell : builder->squares)
        if (cell)
            if (auto* box = cell->GetComponent<engine::BoxCollider2D>()) box->SetQueryOnly(on);
}

}  // namespace

TEST(CellLookup, TheFieldAnswersAsTheWorldsQueriesOnShippedAndRandomFields) {
    int index = 0;
    for (const Field& f : Fields()) {
        ++index;
        auto scene = f.shipped ? std::make_unique<testsupport::LevelScene>(f.shipped, 42)
                               : std::make_unique<testsupport::LevelScene>(f.mode, 30, f.rows);
        ASSERT_TRUE(scene->UntilPlaying()) << f.name;
        creatorBall* builder = scene->builder();
        ASSERT_NE(builder, nullptr) << f.name;
        ASSERT_NE(scene->Catapult(), nullptr) << f.name;
        const CellQuestions field = FieldQuestions(builder, scene->Catapult()->GetComponent<ball>());
        // The field's answers, and the world's with the cells query-only (as the game keeps them)
        // and as plain colliders: all the same.
        auto compare = [&](const std::string& when, bool anyCell) {
            std::vector<Vec2> cells;
            for (const auto& cell : builder->squares)
                if (cell) cells.emplace_back(cell->transform()->position());
            const uint64_t seed = static_cast<uint64_t>(index) * 7 + 1;
            const std::string own = CellsFound(field, seed, cells, anyCell);
            const std::string queryOnly = CellsFound(WorldQuestions(), seed, cells, anyCell);
            SetCellsQueryOnly(builder, false);
            const std::string world = CellsFound(WorldQuestions(), seed, cells, anyCell);
            SetCellsQueryOnly(builder, true);
            EXPECT_EQ(own, world) << f.name << "\n" << when;
            EXPECT_EQ(queryOnly, world) << f.name << "\n" << when;
            EXPECT_EQ(world.find(": ") != std::string::npos, anyCell) << f.name << "\n" << when;
        };
        builder->EnableGridColliders();
        Object* meshes = engine::Find(scene_names::kMeshes);
        ASSERT_NE(meshes, nullptr);
        // As laid out, then turned and shifted as a Rounded field turns and a field scrolls.
        for (float turn : {0.0f, 37.5f, -120.0f}) {
            meshes->transform()->SetRotation(turn);
            meshes->transform()->SetPosition(meshes->transform()->position() + engine::Vec3{0.0f, 0.29f, 0});
            const std::string chains = ChainsFound(builder, false);
            ASSERT_EQ(chains, ChainsFound(builder, true)) << f.name << "\nturned " << turn;
            // A shipped level is no field of lone bubbles: some bubble leads a chain (a tag and two ids).
            if (f.shipped) {
                ASSERT_TRUE(std::regex_search(chains, std::regex("^\\w+ \\d+ \\d+", std::regex::multiline))) << f.name;
            }
            compare("turned " + std::to_string(turn), true);
            if (HasFailure()) return;
        }
        for (size_t i = 0; i < builder->squares.size(); i += 3)
            if (Object* cell = builder->squares[i].get()) cell->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
        compare("every third cell off", true);
        builder->OffGridColliders();
        compare("every cell off", false);
        if (HasFailure()) return;
    }
}

// Circles that only just reach a box's corner, or only just miss it, from outside along the
// diagonal: the field finds the cells the world finds, the field as laid out and turned.
TEST(CellLookup, CirclesGrazingTheBoxesCornersFindWhatTheWorldFinds) {
    testsupport::LevelScene scene(1, 42);
    ASSERT_TRUE(scene.UntilPlaying());
    creatorBall* builder = scene.builder();
    ASSERT_NE(scene.Catapult(), nullptr);
    const CellQuestions field = FieldQuestions(builder, scene.Catapult()->GetComponent<ball>()), world = WorldQuestions();
    Object* meshes = engine::Find(scene_names::kMeshes);
    ASSERT_NE(meshes, nullptr);
    builder->EnableGridColliders();
    int grazed = 0;
    for (float turn : {0.0f, 37.5f}) {
        meshes->transform()->SetRotation(turn);
        for (size_t i = 0; i < builder->squares.size(); i += 7) {
            Object* cell = builder->squares[i].get();
            auto* box = cell ? cell->GetComponent<engine::BoxCollider2D>() : nullptr;
            if (!box) continue;
            const Vec2 mid = cell->transform()->TransformPoint({box->offset().x, box->offset().y, 0});
            const Vec2 h = box->size() * 0.5f;
            for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
                const Vec2 corner = cell->transform()->TransformPoint({box->offset().x + c.x, box->offset().y + c.y, 0});
                const Vec2 out = (corner - mid) * (1.0f / std::sqrt((corner - mid).x * (corner - mid).x + (corner - mid).y * (corner - mid).y));
                for (float r : {0.05f, 0.3f})
                    for (float gap : {-0.004f, 0.004f, 0.02f}) {
                        const Vec2 at = corner + out * (r + 0.01f + gap);
                        const std::vector<Object*> own = field.circle(at, r), seen = world.circle(at, r);
                        ASSERT_EQ(own, seen) << "cell " << i << " turned " << turn << " r " << r << " gap " << gap;
                        grazed += std::find(seen.begin(), seen.end(), cell) != seen.end();
                    }
            }
        }
    }
    EXPECT_GT(grazed, 100);  // the circles that do reach the corner find its cell
}
