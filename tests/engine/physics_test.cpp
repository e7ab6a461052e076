// 2D physics: rebounds, continuous collision, the layer matrix, buffered callbacks, queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/scene.h"

using namespace engine;

namespace {

/// Writes every contact callback it receives, with the frame, into a shared log.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::vector<Collision2D> enters;
    int stays = 0, exits = 0, triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    Vec2 posAtEnter, bodyAtEnter;
    void Note(const char* what) {
        if (log) log->push_back(std::string(what) + "@" + std::to_string(Engine::Current().frame()));
    }
    void FixedUpdate() override { Note("fixed"); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        enters.push_back(c);
        posAtEnter = transform()->position();
        if (auto* rb = GetComponent<Rigidbody2D>()) bodyAtEnter = rb->position();
        Note("enter");
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D&) override {
        ++exits;
        Note("exit");
    }
    void OnTriggerEnter2D(Collider2D*) override { ++triggerEnters; }
    void OnTriggerStay2D(Collider2D*) override { ++triggerStays; }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExits; }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Physics2D::ResetSettings(); }
    void TearDown() override { Physics2D::ResetSettings(); }

    Object* Ball(Vec2 at, float radius, Vec2 velocity, float gravityScale = 0, int layer = 0) {
        Object* o = CreateObject("ball");
        o->SetLayer(layer);
        o->transform()->SetPosition(at);
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetMaterial({0, 1});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(gravityScale);
        rb->SetVelocity(velocity);
        return o;
    }
    Object* Box(const char* name, Vec2 at, Vec2 size, int layer = 0, PhysicsMaterial2D m = {0, 1}) {
        Object* o = CreateObject(name);
        o->SetLayer(layer);
        o->transform()->SetPosition(at);
        auto* b = o->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        b->SetMaterial(m);
        return o;
    }
    Object* StaticCircle(Vec2 at, float r, int layer = 0) {
        Object* o = CreateObject("cell");
        o->SetLayer(layer);
        o->transform()->SetPosition(at);
        o->AddComponent<CircleCollider2D>()->SetRadius(r);
        return o;
    }

    Engine engine_;
};

TEST_F(PhysicsTest, SideWallRebouncesAShotWithItsSpeed) {
    Box("wall", {3, 0}, {0.2f, 20});
    Object* ball = Ball({0, 0}, 0.35f, {16, 12});  // 20 units/s up and to the right
    auto* rb = ball->GetComponent<Rigidbody2D>();
    int frames = 0;
    while (rb->velocity().x > 0 && frames < 60) {
        engine_.Step();
        ++frames;
    }
    ASSERT_LT(rb->velocity().x, 0) << "never reached the wall";
    EXPECT_NEAR(rb->velocity().Length(), 20, 0.01f);
    EXPECT_NEAR(rb->velocity().x, -16, 0.01f);
    EXPECT_NEAR(rb->velocity().y, 12, 0.01f);
    EXPECT_LT(ball->transform()->position().x, 3 - 0.1f - 0.3f);  // it never went into the wall
}

TEST_F(PhysicsTest, FastSmallBulletStopsAtARowOfCircles) {
    for (int i = -8; i <= 8; ++i) StaticCircle({i * 0.25f, 5}, 0.1f);
    Object* bullet = Ball({0.05f, 0}, 0.05f, {0, 240});  // 4 units per step, far more than its size
    bullet->GetComponent<Rigidbody2D>()->SetBullet(true);
    auto* rec = bullet->AddComponent<Recorder>();
    engine_.Run(10);
    EXPECT_LT(bullet->transform()->position().y, 5);
    ASSERT_EQ(rec->enters.size(), 1u);
    EXPECT_EQ(rec->enters[0].gameObject->name(), "cell");
}

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApartAndRefiltersNextStep) {
    constexpr int kFloor = 9, kBall = 8, kGhost = 13;
    Physics2D::IgnoreLayerCollision(kGhost, kFloor);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kFloor, kGhost));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kFloor, kBall));
    Box("floor", {0, 0}, {10, 1}, kFloor, {0.4f, 0});
    Object* ghost = Ball({-2, 1.5f}, 0.3f, {}, 1, kGhost);
    Object* ball = Ball({2, 1.5f}, 0.3f, {}, 1, kBall);
    ball->GetComponent<Collider2D>()->SetMaterial({0.4f, 0});
    auto* rec = ball->AddComponent<Recorder>();
    engine_.Run(60);
    EXPECT_LT(ghost->transform()->position().y, -1);  // fell through
    EXPECT_NEAR(ball->transform()->position().y, 0.8f, 0.02f);  // rests on the floor
    ASSERT_EQ(rec->enters.size(), 1u);

    ball->SetLayer(kGhost);
    const float before = ball->transform()->position().y;
    engine_.Step();
    EXPECT_EQ(rec->exits, 1);
    EXPECT_LT(ball->transform()->position().y, before);  // no longer held up
}

TEST_F(PhysicsTest, CallbacksArriveAfterTheStepEnterOnceStayPerStep) {
    std::vector<std::string> log;
    Object* floor = Box("floor", {0, 0}, {10, 1}, 0, {0.4f, 0});
    auto* floorRec = floor->AddComponent<Recorder>();
    floorRec->SetEnabled(false);  // disabled components hear contacts too
    Object* ball = Ball({0, 0.9f}, 0.3f, {0, -3}, 1);
    ball->GetComponent<Collider2D>()->SetMaterial({0.4f, 0});
    auto* rec = ball->AddComponent<Recorder>();
    rec->log = &log;
    engine_.Run(5);

    ASSERT_EQ(rec->enters.size(), 1u);
    // The frame's FixedUpdate came first, then the step, then the callback.
    auto enter = std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("enter@", 0) == 0; });
    ASSERT_NE(enter, log.end());
    EXPECT_EQ(*(enter - 1), "fixed@" + enter->substr(6));
    EXPECT_EQ(rec->stays, 5 - std::stoi(enter->substr(6)));
    // The pose handed over is the one after the step.
    EXPECT_EQ(rec->posAtEnter, rec->bodyAtEnter);
    EXPECT_LT(rec->posAtEnter.y, 0.9f);

    const Collision2D& c = rec->enters[0];
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(c.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-4f);  // from the floor toward the ball
    EXPECT_NEAR(c.GetContact(0).point.y, 0.5f, 0.05f);
    ASSERT_EQ(floorRec->enters.size(), 1u);
    EXPECT_NEAR(floorRec->enters[0].GetContact(0).normal.y, -1, 1e-4f);

    // Switching the ball's collider off ends the contact for both sides.
    ball->GetComponent<Collider2D>()->SetEnabled(false);
    engine_.Step();
    EXPECT_EQ(rec->exits, 1);
    EXPECT_EQ(floorRec->exits, 1);
}

TEST_F(PhysicsTest, TriggerReportsEnterStayExit) {
    Object* zone = Box("zone", {0, 3}, {4, 1});
    zone->GetComponent<Collider2D>()->SetTrigger(true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    Object* ball = Ball({0, 0}, 0.2f, {0, 6});  // crosses the zone in about 14 steps
    auto* rec = ball->AddComponent<Recorder>();
    engine_.Run(60);
    EXPECT_EQ(rec->triggerEnters, 1);
    EXPECT_EQ(rec->triggerExits, 1);
    EXPECT_GT(rec->triggerStays, 5);
    EXPECT_EQ(zoneRec->triggerEnters, 1);
    EXPECT_TRUE(rec->enters.empty());  // no collision, and it flew on
    EXPECT_GT(ball->transform()->position().y, 5);
}

TEST_F(PhysicsTest, ColliderMovedOntoARestingBodyIsNoticed) {
    Object* ball = Ball({0, 0}, 0.3f, {});  // a launcher bubble waiting, long enough to doze off
    auto* rec = ball->AddComponent<Recorder>();
    Object* cell = Box("cell", {5, 0}, {0.5f, 0.5f});
    cell->GetComponent<Collider2D>()->SetTrigger(true);
    engine_.Run(120);
    cell->transform()->SetPosition({0.3f, 0});
    engine_.Step();
    EXPECT_EQ(rec->triggerEnters, 1);
}

// A static collider switched off and on (the field's cells, at every landing): off, nothing
// finds or touches it and a body resting on it is let go; on again, it is as it was, or as it
// was changed (moved, resized, made a trigger) while off.
TEST_F(PhysicsTest, AStaticColliderSwitchedOffAndOnIsAsItWasOrAsItWasChanged) {
    Object* cell = Box("cell", {0, 0}, {1, 1});
    auto* box = cell->GetComponent<BoxCollider2D>();
    Object* ball = Ball({0, 0.8f}, 0.3f, {}, 1);  // falls onto the cell and rests there
    auto* rec = ball->AddComponent<Recorder>();
    engine_.Run(30);
    ASSERT_EQ(rec->enters.size(), 1u);
    const float resting = ball->transform()->position().y;

    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.2f).empty());
    engine_.Step();
    EXPECT_EQ(rec->exits, 1);
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    EXPECT_TRUE(box->OverlapPoint({0, 0}));
    engine_.Run(30);
    EXPECT_EQ(rec->enters.size(), 2u);
    EXPECT_NEAR(ball->transform()->position().y, resting, 0.05f);

    // Moved and resized while off: on again, it is where and as large as it is now.
    box->SetEnabled(false);
    cell->transform()->SetPosition({5, 0});
    engine_.Step();
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    box->SetEnabled(false);
    box->SetSize({3, 1});
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({6.3f, 0}), box);

    // Made a trigger while off: a body crossing it is reported, not stopped.
    box->SetEnabled(false);
    box->SetTrigger(true);
    box->SetEnabled(true);
    Object* shot = Ball({5, -2}, 0.2f, {0, 6});
    auto* shotRec = shot->AddComponent<Recorder>();
    engine_.Run(60);
    EXPECT_EQ(shotRec->triggerEnters, 1);
    EXPECT_TRUE(shotRec->enters.empty());
    EXPECT_GT(shot->transform()->position().y, 2);
}

// Query-only colliders answer every query exactly as the same colliders in the world do: two
// copies of a random field of boxes, circles and polygons (scaled, turned, under a moving and
// turning parent, some switched off and on, some resized), one in the world and one query-only,
// asked the same overlaps, points and casts, give the same answers to the last bit.
TEST_F(PhysicsTest, QueryOnlyCollidersAnswerQueriesAsTheWorldWould) {
    constexpr int kWorld = 3, kQueryOnly = 4, kCount = 150;
    std::mt19937 rng(7);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    struct Copy {
        Object* field;
        std::vector<Collider2D*> colliders;
    };
    Copy copies[2];
    for (int k = 0; k < 2; ++k) {
        copies[k].field = CreateObject("field");
        copies[k].field->transform()->SetPosition({0.3f, -0.2f});
    }
    for (int i = 0; i < kCount; ++i) {
        const int kind = i % 3;
        const Vec2 at{uni(-4, 4), uni(-6, 6)};
        const float turn = uni(-180, 180), sx = uni(0.4f, 1.5f), sy = uni(0.4f, 1.5f), size = uni(0.2f, 0.9f);
        const bool child = i % 4 != 0;
        for (int k = 0; k < 2; ++k) {
            Object* o = CreateObject("c", child ? copies[k].field->transform() : nullptr);
            o->SetLayer(k == 0 ? kWorld : kQueryOnly);
            o->transform()->SetLocalPosition(at);
            o->transform()->SetLocalRotation(turn);
            o->transform()->SetLocalScale({sx, sy, 1});
            Collider2D* c = nullptr;
            if (kind == 0) {
                auto* b = o->AddComponent<BoxCollider2D>();
                b->SetSize({size, size * 0.8f});
                c = b;
            } else if (kind == 1) {
                auto* r = o->AddComponent<CircleCollider2D>();
                r->SetRadius(size * 0.5f);
                c = r;
            } else {
                auto* p = o->AddComponent<PolygonCollider2D>();
                p->SetPoints({{-size, -size * 0.5f}, {size, -size * 0.3f}, {size * 0.2f, size}});
                c = p;
            }
            c->SetTrigger(i % 2 == 0);
            c->SetQueryOnly(k == 1);
            copies[k].colliders.push_back(c);
        }
    }
    auto indexOf = [&](int k, const Collider2D* c) {
        auto& v = copies[k].colliders;
        return c ? static_cast<int>(std::find(v.begin(), v.end(), c) - v.begin()) : -1;
    };
    auto ask = [&](int k, std::mt19937 queries) {
        std::ostringstream out;
        const int mask = 1 << (k == 0 ? kWorld : kQueryOnly);
        auto q = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(queries); };
        for (int n = 0; n < 150; ++n) {
            const Vec2 c{q(-5, 5), q(-7, 7)};
            const float r = q(0.05f, 1.2f);
            out << "circle";
            for (Collider2D* hit : Physics2D::OverlapCircleAll(c, r, mask)) out << " " << indexOf(k, hit);
            out << " first " << indexOf(k, Physics2D::OverlapCircle(c, r, mask));
            out << " point " << indexOf(k, Physics2D::OverlapPoint(c, mask)) << "\n";
            const Vec2 to{q(-5, 5), q(-7, 7)};
            out << "line";
            for (const RaycastHit2D& h : Physics2D::LinecastAll(c, to, mask))
                out << " " << indexOf(k, h.collider) << "@" << h.fraction << "," << h.point.x << "," << h.point.y << ","
                    << h.normal.x << "," << h.normal.y;
            out << "\n";
        }
        return out.str();
    };
    auto bothAnswerAlike = [&](const char* when) {
        std::mt19937 queries(rng());
        std::string world = ask(0, queries), queryOnly = ask(1, queries);
        EXPECT_EQ(world, queryOnly) << when;
        // Not an empty field: casts hit and overlaps find.
        EXPECT_NE(world.find("@"), std::string::npos) << when;
        EXPECT_NE(world.find(" point 1"), std::string::npos) << when;
    };
    bothAnswerAlike("as made");
    for (int round = 0; round < 3; ++round) {
        std::vector<int> off;
        for (int i = 0; i < kCount; ++i)
            if (rng() % 3 == 0) off.push_back(i);
        for (int k = 0; k < 2; ++k)
            for (int i : off) copies[k].colliders[i]->SetEnabled(false);
        bothAnswerAlike("some off");
        const float dx = uni(-0.5f, 0.5f), turn = uni(-30, 30);
        const int resized = static_cast<int>(rng() % kCount);
        for (int k = 0; k < 2; ++k) {
            Transform* f = copies[k].field->transform();
            f->SetPosition(f->position() + Vec3{dx, 0.1f, 0});
            f->SetRotation(turn);
            for (int i = 0; i < kCount; i += 7) copies[k].colliders[i]->SetEnabled(true);
            if (auto* b = dynamic_cast<BoxCollider2D*>(copies[k].colliders[resized])) b->SetSize({0.3f, 0.6f});
        }
        engine_.Step();
        bothAnswerAlike("moved, some on again");
        for (int k = 0; k < 2; ++k)
            for (int i : off) copies[k].colliders[i]->SetEnabled(true);
        bothAnswerAlike("all on");
    }
}

// Query-only colliders switched on wait to be made until a query could find them: a query on
// another layer leaves them waiting, the first on theirs finds each where it stands then, after
// moves and offs and ons with no query between; one that a body comes onto meanwhile joins it.
TEST_F(PhysicsTest, SwitchedOnQueryOnlyCollidersAreFoundWhereTheyStandAtTheFirstQuery) {
    constexpr int kCells = 4;
    Object* field = CreateObject("field");
    std::vector<Collider2D*> cells;
    for (int i = 0; i < 3; ++i) {
        Object* o = Box("cell", {static_cast<float>(i), 0}, {0.5f, 0.5f}, kCells);
        o->transform()->SetParent(field->transform());
        cells.push_back(o->GetComponent<Collider2D>());
        cells.back()->SetQueryOnly(true);
    }
    engine_.Step();
    const int mask = 1 << kCells;
    ASSERT_EQ(Physics2D::OverlapPoint({1, 0}, mask), cells[1]);
    auto allSwitched = [&](bool on) {
        for (Collider2D* c : cells) c->SetEnabled(on);
    };
    allSwitched(false);
    field->transform()->SetPosition({0, 3});
    allSwitched(true);
    engine_.Step();
    EXPECT_TRUE(Physics2D::OverlapCircleAll({1, 3}, 2, 1 << 3).empty());  // another layer
    field->transform()->SetPosition({0, 5});
    allSwitched(false);
    allSwitched(true);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 3}, mask), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 5}, mask), cells[1]);
    EXPECT_EQ(Physics2D::OverlapCircleAll({1, 5}, 0.8f, mask), (std::vector<Collider2D*>{cells[0], cells[1], cells[2]}));
    EXPECT_TRUE(cells[2]->OverlapPoint({2, 5}));

    allSwitched(false);
    allSwitched(true);
    auto* body = cells[0]->gameObject()->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    engine_.Step();
    EXPECT_EQ(cells[0]->attachedRigidbody(), body);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}, mask), cells[0]);
    // Off with no query since it was switched on: found again once on.
    allSwitched(false);
    engine_.Step();
    EXPECT_EQ(Physics2D::OverlapPoint({2, 5}, mask), nullptr);
    allSwitched(true);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 5}, mask), cells[2]);
}

// Query-only colliders switched as one batch answer queries and casts as when switched one by
// one: never asked about before they go off, moved while off, switched again with no query between.
TEST(PhysicsSwitch, QueryOnlyCollidersSwitchedAtOnceAnswerAsOneByOne) {
    constexpr int kCells = 4;
    auto run = [](bool atOnce) {
        Engine engine;
        Object* field = CreateObject("field");
        std::vector<Ref<Component>> cells;
        for (int i = 0; i < 4; ++i) {
            Object* o = CreateObject("cell");
            o->SetLayer(kCells);
            o->transform()->SetPosition({static_cast<float>(i), 0});
            o->transform()->SetParent(field->transform());
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize({0.5f, 0.5f});
            box->SetQueryOnly(true);
            cells.emplace_back(box);
        }
        std::ostringstream out;
        auto look = [&](const char* when) {
            out << when << ":";
            for (Collider2D* hit : Physics2D::OverlapCircleAll({1.5f, field->transform()->position().y}, 1.3f, 1 << kCells))
                out << " " << hit->gameObject()->transform()->localPosition().x;
            for (const RaycastHit2D& h : Physics2D::LinecastAll({-1, 0.1f}, {5, 0.1f}))
                out << " cast " << h.point.x;
            out << "\n";
        };
        auto switchAll = [&](bool on) {
            if (atOnce) Component::SetEnabled(cells, on);
            else
                for (auto& c : cells) c->SetEnabled(on);
        };
        engine.Step();
        switchAll(false);  // nothing made of them yet
        field->transform()->SetPosition({0, 2});
        switchAll(true);
        look("moved while off");
        field->transform()->SetPosition({0, 0});
        engine.Step();
        look("back");
        switchAll(false);
        look("off");
        cells[2]->SetEnabled(true);
        look("one on");
        switchAll(false);
        switchAll(true);
        engine.Step();
        switchAll(false);
        field->transform()->SetPosition({0.5f, 0});
        engine.Step();
        switchAll(true);
        look("on again, moved");
        return out.str();
    };
    const std::string oneByOne = run(false);
    EXPECT_EQ(run(true), oneByOne);
    EXPECT_EQ(oneByOne,
              "moved while off: 0 1 2 3\n"
              "back: 0 1 2 3 cast -0.25 cast 0.75 cast 1.75 cast 2.75\n"
              "off:\n"
              "one on: 2 cast 1.75\n"
              "on again, moved: 0 1 2 cast 0.25 cast 1.25 cast 2.25 cast 3.25\n");
}

// A query-only collider is met by a moving body that can touch it as a world collider would be:
// a ball falling on a layer that collides with it lands on it; on a layer that does not, it
// falls through.
TEST_F(PhysicsTest, AQueryOnlyColliderIsMetByMovingBodiesThatCanTouchIt) {
    Physics2D::IgnoreLayerCollision(3, 5, true);
    struct Case {
        int ballLayer;
        bool lands;
    };
    const Case cases[] = {{3, true}, {5, false}};
    float x = 0;
    for (const Case& c : cases) {
        Object* floor = Box("floor", {x, 0}, {1, 0.2f}, 3);
        floor->GetComponent<Collider2D>()->SetQueryOnly(true);
        engine_.Step();
        Object* ball = Ball({x, 1}, 0.2f, {}, 1, c.ballLayer);
        auto* rec = ball->AddComponent<Recorder>();
        engine_.Run(60);
        EXPECT_EQ(!rec->enters.empty(), c.lands) << "layer " << c.ballLayer;
        EXPECT_EQ(ball->transform()->position().y > 0, c.lands) << "layer " << c.ballLayer;
        EXPECT_EQ(Physics2D::OverlapPoint({x, 0}, 1 << 3), floor->GetComponent<Collider2D>());
        engine::Destroy(ball);
        x += 5;
    }
}

TEST_F(PhysicsTest, QueriesSeeTransformsMovedEarlierInTheFrame) {
    Object* parent = CreateObject("field");
    Object* cell = StaticCircle({0, 0}, 0.3f);
    cell->transform()->SetParent(parent->transform());
    engine_.Step();
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), cell->GetComponent<Collider2D>());

    cell->transform()->SetPosition({5, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), cell->GetComponent<Collider2D>());
    parent->transform()->SetPosition({0, 2});  // a parent's move carries the collider
    EXPECT_EQ(Physics2D::OverlapPoint({5, 2}), cell->GetComponent<Collider2D>());

    // Scale reshapes: a unit box scaled like the field's cells.
    Object* box = Box("box", {10, 0}, {1, 1});
    box->transform()->SetLocalScale({0.67f, 0.58f, 1});
    EXPECT_NE(Physics2D::OverlapPoint({10.3f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.4f, 0}), nullptr);

    // A body moved by code is teleported too.
    Object* ball = Ball({-5, 0}, 0.3f, {});
    engine_.Step();
    ball->transform()->SetPosition({-5, 4});
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 4}), ball->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), nullptr);
}

TEST_F(PhysicsTest, OverlapCircleListsEveryColliderInCreationOrder) {
    constexpr int kBall = 9;
    LayerMask::SetLayerName(kBall, "Ball");
    Object* a = StaticCircle({0, 0}, 0.35f, kBall);
    a->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});  // a bubble's two colliders
    Object* b = StaticCircle({0.67f, 0}, 0.35f, kBall);
    Object* other = StaticCircle({-0.67f, 0}, 0.35f, 0);
    Object* off = StaticCircle({0, 0.58f}, 0.35f, kBall);
    off->GetComponent<Collider2D>()->SetEnabled(false);
    Object* inactive = StaticCircle({0, -0.58f}, 0.35f, kBall);
    inactive->SetActive(false);

    auto hits = Physics2D::OverlapCircleAll({0, 0}, 1, LayerMask::GetMask({"Ball"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->gameObject(), a);
    EXPECT_EQ(hits[1]->gameObject(), a);
    EXPECT_EQ(hits[2]->gameObject(), b);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, 1 << kBall), a->GetComponent<CircleCollider2D>());
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1).size(), 4u);  // all layers
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, 1 << 3), nullptr);
    (void)other;

    inactive->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, 1 << kBall).size(), 4u);
    EXPECT_EQ(LayerMask::NameToLayer("Ball"), kBall);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
}

TEST_F(PhysicsTest, LinecastReturnsEveryHitNearestFirst) {
    StaticCircle({3, 0}, 0.25f);
    StaticCircle({1, 0}, 0.25f);
    Object* masked = StaticCircle({2, 0}, 0.25f, 4);
    Box("wall", {4.5f, 0}, {0.2f, 4});
    auto hits = Physics2D::LinecastAll({-1, 0}, {6, 0}, ~(1 << 4));
    ASSERT_EQ(hits.size(), 3u);
    const float expect[] = {0.75f, 2.75f, 4.4f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(hits[i].point.x, expect[i], 1e-3f) << i;
        EXPECT_NEAR(hits[i].distance, expect[i] + 1, 1e-3f) << i;
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-3f) << i;
    }
    EXPECT_EQ(hits[2].gameObject()->name(), "wall");
    EXPECT_EQ(Physics2D::LinecastAll({-1, 0}, {6, 0}).size(), 4u);

    // A cast that starts inside a shape meets it at once, facing back along the cast.
    auto inside = Physics2D::RaycastAll({2, 0}, {1, 0}, 10);
    ASSERT_GE(inside.size(), 1u);
    EXPECT_EQ(inside[0].gameObject(), masked);
    EXPECT_EQ(inside[0].distance, 0);
    EXPECT_EQ(inside[0].normal, Vec2(-1, 0));
    EXPECT_TRUE(Physics2D::LinecastAll({-1, 3}, {6, 3}).empty());
}

TEST_F(PhysicsTest, EdgeAndPolygonShapesWithOffsets) {
    Object* tri = CreateObject("tri");
    tri->transform()->SetPosition({5, 0});
    auto* poly = tri->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {2, 0}, {0, 2}});
    poly->SetOffset({1, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({6.5f, 0.4f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({7.5f, 1.5f}), nullptr);  // beyond the slanted side
    EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.4f}), nullptr);  // left of the offset shape

    Object* ground = CreateObject("ground");
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-3, 0}, {0, -1}, {3, 0}});
    auto hits = Physics2D::LinecastAll({1.5f, 5}, {1.5f, -5});
    ASSERT_EQ(hits.size(), 1u);  // one hit for the whole line
    EXPECT_NEAR(hits[0].point.y, -0.5f, 1e-3f);
    Object* ball = Ball({0, 2}, 0.25f, {}, 1);
    ball->GetComponent<Collider2D>()->SetMaterial({0.4f, 0});
    engine_.Run(90);
    EXPECT_NEAR(ball->transform()->position().x, 0, 0.05f);  // settles in the dip
    EXPECT_GT(ball->transform()->position().y, -1);
}

TEST_F(PhysicsTest, ABodyMadeAtRunTimeCarriesTheCollidersBelowIt) {
    // Colliders of several types on the body's object and under it, among other components.
    Object* holder = CreateObject("holder");
    holder->AddComponent<Recorder>();
    auto* own = holder->AddComponent<CircleCollider2D>();
    Object* child = CreateObject("child", holder->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    child->AddComponent<Recorder>();
    auto* below = child->AddComponent<BoxCollider2D>();
    Object* deeper = CreateObject("deeper", child->transform());
    deeper->transform()->SetLocalPosition({0, 1, 0});
    auto* deepest = deeper->AddComponent<PolygonCollider2D>();
    auto* apart = StaticCircle({5, 5}, 0.5f)->GetComponent<CircleCollider2D>();
    engine_.Step();
    for (Collider2D* c : std::vector<Collider2D*>{own, below, deepest, apart}) EXPECT_EQ(c->attachedRigidbody(), nullptr);

    auto* rb = holder->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    engine_.Step();
    for (Collider2D* c : std::vector<Collider2D*>{own, below, deepest}) EXPECT_EQ(c->attachedRigidbody(), rb) << c->name();
    EXPECT_EQ(apart->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), deepest);
}

TEST_F(PhysicsTest, BodiesComeAndGoAtRunTime) {
    Object* o = CreateObject("bubble");
    o->transform()->SetPosition({0, 0});
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.3f);
    engine_.Step();
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);

    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->AddForce({1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-5f);  // an impulse acts at once
    rb->SetVelocity({});
    rb->SetGravityScale(0);
    rb->AddForce({120, 0});  // a force acts over one step
    engine_.Step();
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    EXPECT_GT(o->transform()->position().x, 0);

    // Without its body the collider stays, static, where the object is.
    Destroy(rb);
    engine_.Step();
    engine_.Step();
    const Vec3 p = o->transform()->position();
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(p), circle);
    engine_.Step();
    EXPECT_EQ(o->transform()->position(), p);

    Destroy(o);
    engine_.Step();
    EXPECT_EQ(Physics2D::OverlapPoint(p), nullptr);
}

// A field of static colliders scrolled far while the only moving body waits far off (the
// launcher bubble): queries and bodies meet each collider where it now stands, never where it
// stood, whether they come slowly, fast, or after it was switched off and on or destroyed.
TEST_F(PhysicsTest, AScrolledStaticFieldIsMetWhereItNowStands) {
    Object* launcher = Ball({0, -20}, 0.3f, {});
    Object* field = CreateObject("field");
    std::vector<Object*> cells;
    for (int i = 0; i < 5; ++i) {
        Object* c = Box("cell", {static_cast<float>(i) - 2, 0}, {0.8f, 0.8f}, 0, {0, 0});
        c->transform()->SetParent(field->transform());
        cells.push_back(c);
    }
    cells[4]->GetComponent<Collider2D>()->SetTrigger(true);
    engine_.Step();
    for (int f = 1; f <= 60; ++f) {  // a scroll of six units down, a frame at a time
        field->transform()->SetPosition({0, -0.1f * static_cast<float>(f)});
        engine_.Step();
    }
    const float y = field->transform()->position().y;
    EXPECT_TRUE(cells[1]->GetComponent<Collider2D>()->OverlapPoint({-1, y}));
    EXPECT_FALSE(cells[1]->GetComponent<Collider2D>()->OverlapPoint({-1, 0}));
    auto* middle = cells[2]->GetComponent<Collider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), middle);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.5f).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, y}, 0.5f).size(), 1u);
    ASSERT_FALSE(Physics2D::LinecastAll({-1, 3}, {-1, -9}).empty());
    EXPECT_NEAR(Physics2D::LinecastAll({-1, 3}, {-1, -9}).front().point.y, y + 0.4f, 1e-4f);

    // Moved up again with no query between (its bodies stand below) as a body sets off from
    // above, while the field creeps on (as a scroll's end does): a slow body lands on the new
    // place, a fast one stops there too.
    struct Case {
        int cell;
        float speed;  // the fast one moves Box2D's most in a step, two units, and comes to the field
                      // a little further than that from it
        float rise;
    };
    float top = 0;
    for (const Case c : {Case{0, 0.0f, 2}, Case{3, 200.0f, 4}}) {
        const float x = static_cast<float>(c.cell) - 2;
        top = y + c.rise + 0.4f;
        field->transform()->SetPosition({0, y + c.rise});
        Object* ball = Ball({x, top + 11.75f}, 0.2f, {0, -c.speed}, 1);
        ball->GetComponent<Rigidbody2D>()->SetBullet(true);
        ball->GetComponent<CircleCollider2D>()->SetMaterial({0, 0});
        auto* rec = ball->AddComponent<Recorder>();
        for (int k = 0; k < 150; ++k) {
            field->transform()->SetPosition({static_cast<float>(k % 2) * 1e-4f, y + c.rise});
            engine_.Step();
        }
        EXPECT_EQ(rec->enters.size(), 1u) << "speed " << c.speed;
        EXPECT_NEAR(rec->posAtEnter.y, top + 0.2f, 0.05f) << "speed " << c.speed;  // met, not sunk in
        EXPECT_NEAR(ball->transform()->position().y, top + 0.2f, 0.05f) << "speed " << c.speed;
        Destroy(ball);
    }
    auto* trigger = cells[4]->AddComponent<Recorder>();
    Object* ball = Ball({2, top + 3}, 0.2f, {0, -5});
    engine_.Run(60);
    EXPECT_EQ(trigger->triggerEnters, 1);
    Destroy(ball);

    // Switched off and on, or destroyed, while it stands away from its object.
    engine_.Run(2);
    field->transform()->SetPosition({0, y - 4});
    engine_.Step();
    cells[3]->GetComponent<Collider2D>()->SetEnabled(false);
    Destroy(cells[1]);
    engine_.Step();
    cells[3]->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({1, y - 4}), cells[3]->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-1, y - 4}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1, y + 2}), nullptr);
    EXPECT_EQ(launcher->transform()->position().y, -20);
}

// A big field scrolled far, then still, as a fast body sets off towards it: the bodies it comes
// near are brought to the field before it arrives, though the field no longer moves (the few
// brought back each step while it stands still could not keep up).
TEST_F(PhysicsTest, AFastBodyMeetsAStillScrolledFieldWhereItNowStands) {
    Ball({0, -30}, 0.3f, {});
    Object* field = CreateObject("field");
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 20; ++col)
            Box("cell", {col * 0.6f - 5.7f, row * 0.6f}, {0.5f, 0.5f})->transform()->SetParent(field->transform());
    engine_.Step();
    for (int f = 1; f <= 60; ++f) {
        field->transform()->SetPosition({0, -0.1f * static_cast<float>(f)});
        engine_.Step();
    }
    const float top = 14 * 0.6f - 6 + 0.25f;
    for (const float x : {-5.7f, 0.3f, 5.7f}) {
        Object* ball = Ball({x, top + 8}, 0.2f, {0, -100});
        ball->GetComponent<Rigidbody2D>()->SetBullet(true);
        ball->GetComponent<CircleCollider2D>()->SetMaterial({0, 0});
        auto* rec = ball->AddComponent<Recorder>();
        engine_.Run(6);
        ASSERT_EQ(rec->enters.size(), 1u) << "x " << x;
        ASSERT_FALSE(rec->enters[0].contacts.empty()) << "x " << x;
        EXPECT_NEAR(rec->enters[0].contacts[0].point.y, top, 0.01f) << "x " << x;
        Destroy(ball);
        engine_.Step();
    }
}

// A field scrolled while nothing moving is near leaves its bodies standing; each query brings back
// only those it could meet, so between queries some stand where they were and others where their
// objects are. Every answer is the one its query-only copy (always where its objects are) gives.
TEST_F(PhysicsTest, QueriesOnAPartlyScrolledFieldAnswerAsWhereItNowStands) {
    constexpr int kWorld = 3, kQueryOnly = 4;
    Object* fields[2];
    std::vector<Collider2D*> cells[2];
    for (int k = 0; k < 2; ++k) {
        fields[k] = CreateObject("field");
        for (int row = 0; row < 14; ++row)
            for (int col = 0; col < 9; ++col) {
                Object* o = CreateObject("cell", fields[k]->transform());
                o->SetLayer(k == 0 ? kWorld : kQueryOnly);
                o->transform()->SetLocalPosition({col * 0.6f - 2.4f + (row % 2) * 0.3f, row * 0.52f});
                Collider2D* c;
                if ((row + col) % 3 == 0) {
                    auto* b = o->AddComponent<BoxCollider2D>();
                    b->SetSize({0.5f, 0.4f});
                    c = b;
                } else {
                    auto* r = o->AddComponent<CircleCollider2D>();
                    r->SetRadius(0.28f);
                    c = r;
                }
                c->SetQueryOnly(k == 1);
                cells[k].push_back(c);
            }
    }
    engine_.Step();
    Physics2D::OverlapPoint({0, 0}, 1 << kQueryOnly);  // both copies' shapes made where they stand now
    std::mt19937 rng(11);
    auto ask = [&](int k, std::mt19937 queries) {
        std::ostringstream out;
        const int mask = 1 << (k == 0 ? kWorld : kQueryOnly);
        auto indexOf = [&](const Collider2D* c) {
            return c ? static_cast<int>(std::find(cells[k].begin(), cells[k].end(), c) - cells[k].begin()) : -1;
        };
        auto q = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(queries); };
        const float top = fields[k]->transform()->position().y;
        for (int n = 0; n < 12; ++n) {
            // Near where the field stands now and where it stood.
            const Vec2 c{q(-3, 3), q(top - 3, top + 8)};
            const float r = q(0.05f, 0.8f);
            out << "circle";
            for (Collider2D* hit : Physics2D::OverlapCircleAll(c, r, mask)) out << " " << indexOf(hit);
            out << " point " << indexOf(Physics2D::OverlapPoint(c, mask));
            out << " line";
            for (const RaycastHit2D& h : Physics2D::LinecastAll(c, c + Vec2{q(-1, 1), q(-1, 1)}, mask))
                out << " " << indexOf(h.collider) << "@" << h.fraction;
            out << "\n";
        }
        return out.str();
    };
    for (int round = 0; round < 8; ++round) {
        // A scroll of a few frames, then one more move with no step before the queries.
        const int frames = static_cast<int>(rng() % 4);
        const float dy = (round % 3 == 2 ? 0.15f : -0.2f);
        for (int f = 0; f <= frames; ++f) {
            for (Object* field : fields) field->transform()->SetPosition(field->transform()->position() + Vec3{0, dy, 0});
            if (f < frames) engine_.Step();
        }
        std::mt19937 queries(rng());
        const std::string world = ask(0, queries), queryOnly = ask(1, queries);
        EXPECT_EQ(world, queryOnly) << "round " << round;
        EXPECT_NE(world.find("@"), std::string::npos) << "round " << round;
    }
}

}  // namespace
