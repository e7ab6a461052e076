// The field's scans (the cells' re-registration, the neighbour lists) ask which bubbles a circle
// reaches without a physics query per cell and per bubble: on every shipped level and on random
// fields (soap bubbles, Rounded rows), as opened and at frames while shots fly, land, pop and
// fall, the lookup gives the objects the overlap query on the bubbles' layer gives, in the same
// order and as often, about every cell, every bubble and random points. That holds for a lookup
// taken afresh and for one kept from take to take (which works out only what changed), also
// after each way a bubble's shape can change between two takes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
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
#include "play/mainscript.h"
#include "progress/GetGameData.h"
#include "shared/SceneNames.h"
#include "support/level_scene.h"

namespace {

using engine::Object;
using engine::Vec2;
using testsupport::Ids;

struct Tally {
    int taken = 0, compared = 0;
};

/// What the field's scans ask a lookup they keep: every cell at 0.1 and every seated bubble at 0.5,
/// all at once, take after take (the answers kept between them stand only where nothing changed).
std::string ScansDiffer(creatorBall* builder, BallLookup& scans) {
    if (!scans.Take(GameLayers::Ball)) return "the scans' lookup refuses";
    const uint32_t mask = GameLayers::Mask(GameLayers::Ball);
    std::vector<Vec2> cells, bubbles;
    for (const auto& ref : builder->squares)
        if (Object* cell = ref.get()) {
            cells.push_back(cell->transform()->position());
            if (Object* b = cell->GetComponent<Grid>()->Busy(); b && b->layer() == GameLayers::Ball) bubbles.push_back(b->transform()->position());
        }
    for (const auto& [points, r] : {std::pair{&cells, 0.1f}, std::pair{&bubbles, 0.5f}}) {
        scans.AskEach(*points, r);
        for (size_t i = 0; i < points->size(); ++i) {
            const Vec2 at = (*points)[i];
            const std::vector<Object*> world = FieldPhysics::OverlapCircleAll(at, r, mask), kept = scans.Each(i);
            std::vector<Object*> asKept;
            for (Object* o : scans.EachAsKept(i))
                if (!o->destroying()) asKept.push_back(o);
            if (kept != world || asKept != world) {
                std::ostringstream out;
                out << "scan at (" << at.x << ", " << at.y << ") r " << r << ": kept" << Ids(kept) << " as kept" << Ids(asKept)
                    << " world" << Ids(world);
                return out.str();
            }
        }
    }
    return "";
}

/// The first question the lookups (one taken afresh, `kept` taken again, `scans` asked as the
/// field's scans ask) and the physics query answer differently, or "".
std::string FirstDifference(creatorBall* builder, BallLookup& kept, std::mt19937& rng, Tally& tally, BallLookup* scans = nullptr) {
    BallLookup near;
    const bool fresh = near.Take(GameLayers::Ball);
    if (kept.Take(GameLayers::Ball) != fresh) return fresh ? "the kept lookup refuses" : "the kept lookup answers";
    if (!fresh) return "";
    if (scans)
        if (std::string d = ScansDiffer(builder, *scans); !d.empty()) return d;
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
    for (Object* o : engine::AllObjects())  // also those away from the cells
        if (o->layer() == GameLayers::Ball && !o->destroying()) asked.push_back({o->transform()->position(), 0.5f});
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int n = 0; n < 150; ++n) asked.push_back({{uni(left - 1, right + 1), uni(bottom - 1, top + 1)}, uni(0, 2)});
    for (int n = 0; n < 30; ++n) asked.push_back({{uni(left - 1, right + 1), uni(bottom - 1, top + 1)}, 0.8f});
    // The kept lookup also answers the questions of one radius all at once.
    std::map<float, std::vector<size_t>> byRadius;
    for (size_t i = 0; i < asked.size(); ++i) byRadius[asked[i].second].push_back(i);
    std::vector<std::vector<Object*>> batched(asked.size());
    for (const auto& [r, which] : byRadius) {
        std::vector<Vec2> points;
        for (size_t i : which) points.push_back(asked[i].first);
        kept.AskEach(points, r);
        for (size_t k = 0; k < which.size(); ++k) batched[which[k]] = kept.Each(k);
    }
    for (size_t i = 0; i < asked.size(); ++i) {
        const auto [at, r] = asked[i];
        ++tally.compared;
        const std::vector<Object*> lookup = near.Overlapping(at, r), world = FieldPhysics::OverlapCircleAll(at, r, mask);
        const std::vector<Object*> again = kept.Overlapping(at, r);
        if (lookup != world || again != world || batched[i] != world) {
            std::ostringstream out;
            out << "at (" << at.x << ", " << at.y << ") r " << r << ": lookup" << Ids(lookup) << " kept" << Ids(again)
                << " all at once" << Ids(batched[i]) << " world" << Ids(world);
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
    BallLookup kept, scans;
    ASSERT_EQ(FirstDifference(builder, kept, rng, tally, &scans), "") << what << " as opened";
    for (int shot = 0; shot < 3; ++shot) {
        std::vector<Object*> cells;
        for (const auto& ref : builder->squares)
            if (Object* cell = ref.get(); cell && cell->GetComponent<Grid>()->Busy()) cells.push_back(cell);
        if (cells.empty() || !scene.UntilPlaying()) return;
        const engine::Vec3 aim = cells[rng() % cells.size()]->transform()->position();
        scene.Shoot(aim.x, aim.y);
        for (int frame = 0; frame < 90; frame += 3) {
            scene.Run(3);
            ASSERT_EQ(FirstDifference(builder, kept, rng, tally, &scans), "") << what << " shot " << shot << " frame " << frame;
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

// Between two takes of the kept lookup, each change a bubble's shapes can see: the kept answers
// stay those of the physics query (and a body on the layer hands the questions to it).
TEST(BallLookup, AKeptLookupFollowsEveryChangeOfTheBubblesBetweenTakes) {
    testsupport::LevelScene scene(1, 42);
    ASSERT_TRUE(scene.UntilPlaying());
    creatorBall* builder = scene.builder();
    std::vector<Object*> balls;
    for (const auto& ref : builder->squares)
        if (Object* cell = ref.get())
            if (Object* b = cell->GetComponent<Grid>()->Busy()) balls.push_back(b);
    ASSERT_GT(balls.size(), 12u);
    Object* a = balls[3];
    Object* b = balls[7];
    engine::Transform* field = a->transform()->parent();
    ASSERT_NE(field, nullptr);
    auto circle = [](Object* o) { return o->GetComponent<engine::CircleCollider2D>(); };
    auto box = [](Object* o) { return o->GetComponent<engine::BoxCollider2D>(); };
    engine::Rigidbody2D* body = nullptr;
    Object* made = nullptr;
    Object* outside = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a bubble moved", [&] { a->transform()->Translate({0.21f, -0.13f, 0}); }},
        {"the field moved", [&] { field->Translate({0.05f, 0.4f, 0}); }},
        {"the field turned", [&] { field->SetLocalRotation(17); }},
        {"a bubble grew", [&] { b->transform()->SetLocalScale({1.6f, 1.6f, 1}); }},
        {"a bubble shrank to nothing", [&] { b->transform()->SetLocalScale({0, 0, 1}); }},
        {"a circle switched off", [&] { circle(a)->SetEnabled(false); }},
        {"a circle switched on", [&] { circle(a)->SetEnabled(true); }},
        {"a circle's radius", [&] { circle(b)->SetRadius(0.6f); }},
        {"a box's size", [&] { box(a)->SetSize({0.9f, 0.3f}); }},
        {"a box's offset", [&] { box(b)->SetOffset({0.3f, 0.1f}); }},
        {"a bubble hidden", [&] { a->SetActive(false); }},
        {"a bubble shown", [&] { a->SetActive(true); }},
        {"a bubble off the layer", [&] { b->SetLayer(GameLayers::Falling); }},
        {"a bubble back on the layer", [&] { b->SetLayer(GameLayers::Ball); }},
        {"a bubble destroyed", [&] { engine::Destroy(balls[10]); }},
        {"the frame ended", [&] { scene.Step(); }},
        {"a new bubble", [&] {
             Object* n = engine::CreateObject("ball", field);
             n->SetLayer(GameLayers::Ball);
             n->AddComponent<engine::CircleCollider2D>()->SetRadius(0.35f);
             n->transform()->SetPosition(balls[11]->transform()->position());
         }},
        {"two bubbles freed and one made in one frame", [&] {
             engine::Destroy(balls[8]);
             engine::Destroy(balls[9]);
             Object* n = engine::CreateObject("ball", field);
             n->SetLayer(GameLayers::Ball);
             n->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
             n->transform()->SetPosition(balls[8]->transform()->position());
             scene.Step();
         }},
        {"new bubbles beyond all the others", [&] {
             // Beyond the squares the kept lookup laid out: on every side.
             const engine::Vec3 at = balls[2]->transform()->position();
             for (const Vec2 off : {Vec2{9, 0}, Vec2{-9, 0}, Vec2{0, 12}, Vec2{0, -12}}) {
                 Object* n = engine::CreateObject("ball");
                 n->SetLayer(GameLayers::Ball);
                 n->AddComponent<engine::CircleCollider2D>()->SetRadius(0.35f);
                 n->transform()->SetPosition({at.x + off.x, at.y + off.y, 0});
             }
         }},
        {"a bubble made on another layer", [&] {
             Object* n = engine::CreateObject("ball", field);
             n->SetLayer(GameLayers::Falling);
             n->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
             n->transform()->SetPosition(balls[5]->transform()->position());
             made = n;
         }},
        {"that bubble onto the layer, another off it", [&] {
             made->SetLayer(GameLayers::Ball);
             balls[6]->SetLayer(GameLayers::Falling);
         }},
        {"a bubble outside the field", [&] {
             Object* n = engine::CreateObject("ball");
             n->SetLayer(GameLayers::Ball);
             n->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
             n->transform()->SetPosition(balls[4]->transform()->position());
             outside = n;
         }},
        {"the field moved, the bubble outside it put where it stood", [&] {
             outside->transform()->SetPosition(outside->transform()->position());
             field->Translate({0.02f, -0.3f, 0});
         }},
        {"a body on the field", [&] {
             body = field->gameObject()->AddComponent<engine::Rigidbody2D>();
             // The world takes the body in now (the lookup, refusing, asks it nothing).
             engine::Physics2D::SyncTransforms();
         }},
        {"the body gone", [&] {
             engine::Destroy(body);
             scene.Step();
         }},
        {"a bubble nudged a hair while the field moved", [&] {
             b->transform()->Translate({3e-5f, -2e-5f, 0});
             field->Translate({-0.25f, 0.6f, 0});
         }},
        {"a bubble moved while the field moved", [&] {
             a->transform()->Translate({-0.3f, 0, 0});
             field->Translate({0.1f, 0.1f, 0});
         }},
    };
    std::mt19937 rng(5);
    Tally tally;
    BallLookup kept, scans;
    ASSERT_EQ(FirstDifference(builder, kept, rng, tally, &scans), "") << "as opened";
    for (const auto& [what, change] : changes) {
        change();
        ASSERT_EQ(FirstDifference(builder, kept, rng, tally, &scans), "") << what;
    }
    EXPECT_GE(tally.taken, static_cast<int>(changes.size()) - 1);  // all but the one with a body
}

// Objects are made on the default layer without a change of layer: a kept lookup of that layer
// finds those made since its last take, and forgets those freed, in its answers kept as well.
TEST(BallLookup, AKeptLookupOfTheDefaultLayerFindsTheObjectsMadeSince) {
    testsupport::LevelScene scene(1, 42);
    ASSERT_TRUE(scene.UntilPlaying());
    const std::vector<Vec2> points = {{0, 0}, {0.3f, 0.2f}, {1.5f, -0.5f}, {-2, 1}};
    BallLookup kept;
    auto differs = [&](const std::string& what) {
        if (!kept.Take(0)) return what + ": the lookup refuses";
        kept.AskEach(points, 0.2f);
        for (size_t i = 0; i < points.size(); ++i) {
            const std::vector<Object*> world = FieldPhysics::OverlapCircleAll(points[i], 0.2f, 1u), lookup = kept.Each(i);
            if (lookup != world) return what + " at point " + std::to_string(i) + ": lookup" + Ids(lookup) + " world" + Ids(world);
        }
        return std::string();
    };
    ASSERT_EQ(differs("as opened"), "");
    std::vector<Object*> made;
    for (const Vec2 at : {points[0], points[2], points[3]}) {
        Object* o = engine::CreateObject("ring");
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
        o->transform()->SetPosition({at.x + 0.1f, at.y, 0});
        made.push_back(o);
        ASSERT_EQ(differs("one more made"), "");
    }
    engine::Destroy(made[1]);
    scene.Step();
    ASSERT_EQ(differs("one freed"), "");
}

// The neighbour lists the level controller refreshes after each landing hold, for every seated
// bubble, the first eight objects the overlap query finds within 0.5 of it.
TEST(BallLookup, EveryNeighbourListIsTheFirstEightTheQueryFinds) {
    for (int level : {1, 90}) {
        testsupport::LevelScene scene(level, 42);
        ASSERT_TRUE(scene.UntilPlaying()) << "level " << level;
        creatorBall* builder = scene.builder();
        std::mt19937 rng(9);
        int compared = 0;
        for (int shot = 0; shot < 4; ++shot) {
            std::vector<Object*> seated;
            for (const auto& ref : builder->squares)
                if (Object* cell = ref.get())
                    if (Object* b = cell->GetComponent<Grid>()->Busy(); b && b->layer() == GameLayers::Ball) seated.push_back(b);
            ASSERT_FALSE(seated.empty());
            mainscript::Instance->connectNearBallsGlobal();
            for (Object* b : seated) {
                ball* bc = b->GetComponent<ball>();
                if (!bc || GetGameData::GetObjectNameFormDic_mainscript(b).find(scene_names::kBallFace) != std::string::npos) continue;
                std::vector<Object*> world = FieldPhysics::OverlapCircleAll(b->transform()->position(), 0.5f, GameLayers::Mask(GameLayers::Ball));
                if (world.size() > 8) world.resize(8);
                std::vector<Object*> list;
                for (const auto& ref : bc->nearBalls) list.push_back(ref.get());
                ASSERT_EQ(Ids(list), Ids(world)) << "level " << level << " shot " << shot << " bubble " << b->id();
                EXPECT_EQ(bc->countNEarBalls, static_cast<int>(world.size()));
                ++compared;
            }
            if (!scene.UntilPlaying()) break;
            const engine::Vec3 aim = seated[rng() % seated.size()]->transform()->position();
            scene.Shoot(aim.x, aim.y);
            scene.Run(60);
        }
        EXPECT_GT(compared, 100) << "level " << level;
    }
}
