// The object pools: reuse in the order copies came back, the timed return, the copies made in
// advance, and the guards that keep one copy with one user at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "play/AutoDestroy.h"
#include "play/GamePoolManager.h"
#include "play/PoolAutoRecycle.h"

using engine::Object;

namespace {

// Each test gets its own engine and the same four templates, each making a bare object named after
// the last part of its path. The pools are reached through P(), and time passes only when a test
// calls Seconds.
class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        eng_ = std::make_unique<engine::Engine>();
        engine::Templates::Register("Test/Burst", [] { return engine::CreateObject("Burst"); });
        engine::Templates::Register("Test/PopupScore", [] { return engine::CreateObject("PopupScore"); });
        engine::Templates::Register("Test/Splash", [] { return engine::CreateObject("Splash"); });
        engine::Templates::Register("Test/bug", [] { return engine::CreateObject("bug"); });
    }
    void TearDown() override { eng_.reset(); }
    // Turns seconds into frames at 60 a second, so 0.1 s is 6 frames. The added half rounds to the
    // nearest frame; the cast alone would drop a whole frame whenever the float product lands just
    // under a whole number.
    void Seconds(float s) { eng_->Run(static_cast<int>(s * 60 + 0.5f)); }
    // Asks for the instance on each call instead of keeping it, since a manager can be destroyed
    // and another take its place within one test.
    static GamePoolManager& P() { return *GamePoolManager::Instance(); }

    std::unique_ptr<engine::Engine> eng_;
};

TEST_F(Pools, CopiesReturnByThemselvesAndTheLongestWaitingIsTakenFirst) {
    Object* a = P().GetItem("Test/Burst", 2, false);
    Seconds(0.5f);
    Object* b = P().GetItem("Test/Burst", 2, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "both in use at once";
    EXPECT_EQ(a->name(), "Burst(Clone)");
    EXPECT_EQ(a->parent()->name(), "Burst(Clone)_pool");
    EXPECT_EQ(a->parent()->parent(), P().gameObject());
    // The clock is now at 2.1 s: a, taken at 0, is past its 2 s, while b, taken at 0.5 s, stays
    // out until 2.5 s.
    Seconds(1.6f);
    EXPECT_FALSE(a->activeSelf()) << "the first return follows the time asked for, not the default 1 s";
    EXPECT_TRUE(b->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(P().IdleCount("Test/Burst"), 2u);
    // a came back at 2 s and b at 2.5 s, so they leave the pool in that order.
    EXPECT_EQ(P().GetItem("Test/Burst", 2, false), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(P().GetItem("Test/Burst", 2, false), b);
    EXPECT_NE(P().GetItem("Test/Burst", 2, false), a) << "a third at once is a new copy";
}

TEST_F(Pools, ScreenItemsHaveTheirOwnPoolsUnderTheScoreCanvas) {
    // Made before the first taking, because the pools of screen items are expected to hang under
    // the object of this name.
    Object* canvas = engine::CreateObject("CanvasScore");
    canvas->AddComponent<engine::Canvas>();
    Object* pop = P().GetItem(PoolTemplate{"Test/PopupScore"}, 1, true);
    Object* splash = P().GetItem(PoolTemplate{"Test/Splash"}, 2, true);
    ASSERT_TRUE(pop && splash);
    EXPECT_EQ(pop->parent()->name(), "PopupScore(Clone)_pool");
    EXPECT_EQ(splash->parent()->name(), "Splash(Clone)_pool");
    EXPECT_EQ(pop->parent()->parent(), canvas);
    EXPECT_EQ(splash->parent()->parent(), canvas);
    // At 1.1 s the 1 s item is back and the 2 s one is still out. Pools asked for through a
    // PoolTemplate are counted under the last part of the path, not the whole path as for
    // "Test/Burst".
    Seconds(1.1f);
    EXPECT_EQ(P().IdleCount("PopupScore"), 1u);
    EXPECT_EQ(P().IdleCount("Splash"), 0u);
}

TEST_F(Pools, BeesMadeInAdvanceNeverReturnByThemselves) {
    P().beforeCreatbug(PoolTemplate{"Test/bug"}, 8);
    EXPECT_EQ(P().IdleCount("bug"), 8u);
    std::vector<Object*> bees;
    for (int i = 0; i < 8; ++i) bees.push_back(P().GetItem(PoolTemplate{"Test/bug"}, false, 0, false));
    // Capture starts after the eight takings, so the marker must come from the ninth, which finds
    // the pool empty.
    engine::LogCapture log;
    Object* ninth = P().GetItem(PoolTemplate{"Test/bug"}, false, 0, false);
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>"));
    // Each pointer occurring once means that the eight takings gave eight different copies.
    for (Object* bee : bees) EXPECT_EQ(std::count(bees.begin(), bees.end(), bee), 1);
    EXPECT_EQ(std::count(bees.begin(), bees.end(), ninth), 0);
    Seconds(3);
    for (Object* bee : bees) EXPECT_TRUE(bee->activeSelf());
    EXPECT_TRUE(ninth->activeSelf()) << "asked for without return: not given back 1 s after it was made";
    // A bee that has left its folder goes back there.
    Object* folder = bees[0]->parent();
    bees[0]->transform()->SetParent(nullptr, true);
    P().Recycle(bees[0], folder);
    EXPECT_EQ(bees[0]->parent(), folder);
    EXPECT_FALSE(bees[0]->activeSelf());
    // The other seven and the ninth are still out, so the returned bee is the only one waiting.
    EXPECT_EQ(P().GetItem(PoolTemplate{"Test/bug"}, false, 0, false), bees[0]);
}

TEST_F(Pools, ACopyIsNeverHandedToTwoUsersAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Object*)> giveBack;
    };
    const std::vector<Case> cases = {
        {"given back early by its user, then its old timer fires", [](Object* c) { P().Recycle(c); }},
        {"given back twice", [](Object* c) { P().Recycle(c); P().Recycle(c); }},
        {"detached, then given back without its folder",
         [](Object* c) { c->transform()->SetParent(nullptr, true); P().Recycle(c); }},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A pool of its own for each case.
        const std::string path = "Test/Case" + std::to_string(++n);
        engine::Templates::Register(path, [] { return engine::CreateObject("Case"); });
        Object* first = P().GetItem(path, 2, false);
        Seconds(0.5f);
        k.giveBack(first);
        EXPECT_FALSE(first->activeSelf());
        // The folder is named after the path without "Test/", such as "Case1(Clone)_pool",
        // although the template names its object "Case".
        EXPECT_EQ(first->parent()->name(), path.substr(5) + "(Clone)_pool");
        Object* again = P().GetItem(path, 2, false);
        // Taken while the first copy is in use again. Had a double return put that copy in the
        // pool twice, it would come out here a second time.
        Object* other = P().GetItem(path, 2, false);
        EXPECT_EQ(again, first);
        EXPECT_NE(other, first) << "the copy is in the pool once";
        // The clock stands at 2.3 s. The first taking's timer would have ended at 2 s, but the
        // copy was taken again at 0.5 s and is due at 2.5 s; the next check, at 2.7 s, finds it
        // gone.
        Seconds(1.8f);  // past the first taking's 2 s
        EXPECT_TRUE(again->activeSelf()) << "its new user keeps it for its own 2 s";
        Seconds(0.4f);
        EXPECT_FALSE(again->activeSelf());
    }
}

TEST_F(Pools, ACopyWhoseUserDiedGoesBack) {
    Object* user = engine::CreateObject("holder");
    // The last argument names the user whose life the taking is tied to; the copy itself has no
    // timed return.
    Object* bee = P().GetItem(PoolTemplate{"Test/bug"}, false, 0, false, user);
    Seconds(1);
    EXPECT_TRUE(bee->activeSelf());
    engine::Destroy(user);
    Seconds(0.1f);
    EXPECT_FALSE(bee->activeSelf());
    EXPECT_TRUE(P().IsIdle(bee));
    EXPECT_EQ(P().GetItem(PoolTemplate{"Test/bug"}, false, 0, false), bee);
    // One held as a child dies with its user: the pool forgets it and makes a new one.
    Object* holder = engine::CreateObject("seat");
    Object* seated = P().GetItem(PoolTemplate{"Test/bug"}, false, 0, false, holder);
    seated->transform()->SetParent(holder->transform(), true);
    // A Ref reads as empty once its object is gone, where the plain pointer would be left
    // dangling.
    engine::Ref<Object> gone = seated;
    engine::Destroy(holder);
    Seconds(0.1f);
    EXPECT_FALSE(gone);
    // The first bee is in use and the seated one is dead, so this taking must build a new copy,
    // not hand out the dead one.
    Object* fresh = P().GetItem(PoolTemplate{"Test/bug"}, false, 0, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(Pools, CopiesMadeAheadAreTakenAsTheNewCopiesTheyStandFor) {
    Object* canvas = engine::CreateObject("CanvasScore");
    canvas->AddComponent<engine::Canvas>();
    // The lambda copies the pointer, not the text; that holds because the names are string
    // literals, which last as long as the program.
    for (const char* name : {"Ahead", "Plain", "Other"})
        engine::Templates::Register(std::string("Test/") + name, [name] {
            Object* o = engine::CreateObject(name);
            engine::CreateObject("Text", o->transform());
            return o;
        });
    // Two copies are made for the same 1 s and screen settings that take() asks for below.
    P().KeepAhead(PoolTemplate{"Test/Ahead"}, 1, true, 2);
    for (Object* o : engine::AllObjects())
        EXPECT_FALSE(o->name() == "Ahead(Clone)" && o->activeInHierarchy()) << "unseen until taken";
    // The same takings from a pool with copies made ahead and from one without: each copy must
    // show, be filed and go back the same, and the first two takings make no object.
    auto seen = [](Object* c) {
        // Dropping five letters removes "Ahead" or "Plain" from the folder's name, so both pools
        // can give the same line, such as "1 (Clone)_pool 0 CanvasScore". Names of another length
        // would break this.
        return std::to_string(c->activeInHierarchy()) + " " + c->parent()->name().substr(5) + " " +
               std::to_string(c->transform()->GetSiblingIndex()) + " " + c->parent()->parent()->name();
    };
    auto copies = [](const std::string& name) {
        return std::count_if(engine::AllObjects().begin(), engine::AllObjects().end(),
                             [&](Object* o) { return o->name() == name + "(Clone)"; });
    };
    auto take = [&](const char* name) {
        Object* c = P().GetItem(PoolTemplate{std::string("Test/") + name}, 1, true);
        return c ? seen(c) : "none";
    };
    // The takings fall at 0, 0, 0, 0.5 and four times 1.2 s, each for 1 s. The first three are
    // back by 1.2 s and serve three of the last four; the fourth taking is still out, so the
    // eighth makes a fifth copy.
    const std::vector<float> waits = {0, 0, 0, 0.5f, 0.7f, 0, 0, 0};  // before each taking
    for (size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        Seconds(waits[i]);
        EXPECT_EQ(take("Ahead"), take("Plain"));
        // The pool with copies made ahead starts with two objects, so it has two while the plain
        // one grows to that number, and the same count from then on.
        EXPECT_EQ(copies("Ahead"), std::max<long>(2, copies("Plain")));
        // Copies made ahead and not yet taken do not count as idle; after the first taking one is
        // left over, yet both counts must agree.
        EXPECT_EQ(P().IdleCount("Ahead"), P().IdleCount("Plain"));
    }
    Seconds(1.1f);
    EXPECT_EQ(P().IdleCount("Ahead"), P().IdleCount("Plain"));
    EXPECT_EQ(P().IdleCount("Ahead"), 5u);

    // A copy made for other settings is not taken for these: the new copy keeps its own return.
    P().KeepAhead(PoolTemplate{"Test/Other"}, 1, true, 1);
    Object* other = P().GetItem(PoolTemplate{"Test/Other"}, 2, true);
    ASSERT_NE(other, nullptr);
    // Between the 1 s of the copy made ahead and the 2 s asked for, so the check tells which
    // setting the copy follows.
    Seconds(1.5f);
    EXPECT_TRUE(other->activeSelf()) << "returns after the 2 s asked for";
    const size_t before = engine::AllObjects().size();
    EXPECT_NE(P().GetItem(PoolTemplate{"Test/Other"}, 1, true), other);
    EXPECT_EQ(engine::AllObjects().size(), before) << "the copy made ahead serves the matching taking";
}

TEST_F(Pools, AnUnknownPathGivesNothingAndAManagerComesWithEachScene) {
    EXPECT_EQ(P().GetItem("Test/NoSuchThing", 2, false), nullptr);
    GamePoolManager* first = GamePoolManager::Instance();
    // Pools go with their manager: the next Instance call after the destruction must give a new
    // manager with nothing waiting.
    engine::Destroy(first->gameObject());
    Seconds(0.1f);
    GamePoolManager* second = GamePoolManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->IdleCount("Test/Burst"), 0u);
    EXPECT_EQ(second->gameObject()->name(), "GamePoolManager");
}

TEST_F(Pools, AutoDestroyHidesThreeSecondsAfterEachShowing) {
    Object* o = engine::CreateObject("hint");
    o->AddComponent<AutoDestroy>();
    Seconds(2.9f);
    EXPECT_TRUE(o->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(o->activeSelf());
    Seconds(4);
    EXPECT_FALSE(o->activeSelf()) << "stays hidden";
    // Showing the object again starts a new count of 3 s; the time it spent hidden does not
    // matter.
    o->SetActive(true);
    Seconds(3.1f);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
