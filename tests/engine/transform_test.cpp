// A transform keeps its world position, rotation and scale between changes: what it answers must be,
// bit for bit, what its chain gives when worked out afresh, after any change anywhere up the chain.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"

using namespace engine;

namespace {

// Worked out afresh through the chain, the way the kept values were first made.
Vec3 FreshPosition(const Transform* t) {
    // Takes one step and leaves the chain above to the parent's TransformPoint. The test lists
    // every parent as well, so each link is checked in its own right.
    return t->parent() ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition();
}
// Adds in a fixed order, the local angle to the parent's finished sum, so leaf + (mid + root).
// Float addition is not associative, and another grouping could differ in the last bit and fail
// the exact comparison.
float FreshRotation(const Transform* t) {
    return t->localRotation() + (t->parent() ? FreshRotation(t->parent()) : 0.0f);
}
// Works from the top of the chain down for the same reason: the parent's finished scale is
// combined with the local one.
Vec3 FreshScale(const Transform* t) {
    return t->parent() ? Vec3::Scale(FreshScale(t->parent()), t->localScale()) : t->localScale();
}

// Compares with EXPECT_EQ, as a tolerance could hide a value left over from before a small change.
// Asking every object also means that each later step starts with values that have already been
// read, which is when a stale one would show.
void ExpectFresh(const std::vector<Object*>& objs, const char* step) {
    for (Object* o : objs) {
        const Transform* t = o->transform();
        const Vec3 p = t->position(), fp = FreshPosition(t), s = t->lossyScale(), fs = FreshScale(t);
        EXPECT_EQ(p.x, fp.x) << o->name() << " after " << step;
        EXPECT_EQ(p.y, fp.y) << o->name() << " after " << step;
        EXPECT_EQ(p.z, fp.z) << o->name() << " after " << step;
        EXPECT_EQ(t->rotation(), FreshRotation(t)) << o->name() << " after " << step;
        EXPECT_EQ(s.x, fs.x) << o->name() << " after " << step;
        EXPECT_EQ(s.y, fs.y) << o->name() << " after " << step;
    }
}

}  // namespace

// Two chains, root > mid > leaf and other > lone, let mid and its child move from one to the other
// and then stand alone.
TEST(TransformKept, WorldValuesFollowEveryChangeUpTheChain) {
    Engine eng;
    Object* root = CreateObject("root");
    Object* mid = CreateObject("mid", root->transform());
    Object* leaf = CreateObject("leaf", mid->transform());
    Object* other = CreateObject("other");
    Object* lone = CreateObject("lone", other->transform());
    // Many of these numbers have no exact binary form, so a different order of arithmetic is
    // likely to show.
    root->transform()->SetLocalPosition({3.1f, -2.7f, 0});
    mid->transform()->SetLocalPosition({0.37f, 1.3f, 0});
    mid->transform()->SetLocalRotation(33.3f);
    leaf->transform()->SetLocalPosition({-0.71f, 0.29f, 0.5f});
    lone->transform()->SetLocalPosition({1, 1, 0});
    std::vector<Object*> objs{root, mid, leaf, other, lone};

    // The steps build on each other and must keep their order. Once mid is under lone, moving
    // other must reach leaf through three links; once mid has no parent, turning other must leave
    // mid and leaf alone.
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"asking again", [] {}},
        {"the root moves", [&] { root->transform()->SetLocalPosition({-5.3f, 0.9f, 0}); }},
        {"the root turns", [&] { root->transform()->SetLocalRotation(-71.9f); }},
        {"the root scales", [&] { root->transform()->SetLocalScale({1.7f, 0.6f, 1}); }},
        {"an unrelated object moves", [&] { other->transform()->SetLocalPosition({9, 9, 0}); }},
        {"the middle is placed in the world", [&] { mid->transform()->SetPosition({0.5f, 0.25f, 0}); }},
        {"the middle turns in the world", [&] { mid->transform()->SetRotation(12.5f); }},
        {"the leaf moves", [&] { leaf->transform()->Translate({0.1f, 0.2f, 0}); }},
        {"the middle goes under another parent", [&] { mid->transform()->SetParent(lone->transform()); }},
        {"the new grandparent moves", [&] { other->transform()->SetLocalPosition({-1.5f, 4.25f, 0}); }},
        {"the middle goes to the root, keeping its local values",
         [&] { mid->transform()->SetParent(nullptr, false); }},
        {"the old grandparent moves", [&] { other->transform()->SetLocalRotation(45); }},
    };
    // Checks all five objects after each step, including those the step should not touch.
    for (const auto& [name, step] : steps) {
        step();
        ExpectFresh(objs, name);
    }
}
