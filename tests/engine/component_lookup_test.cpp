// GetComponent keeps per component type whether it is of the type asked for; its answers must
// stay those of a dynamic_cast over the object's components, in order, as components come and go.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"

using namespace engine;

namespace {

struct Base : Component {};
struct Mid : Base {};
struct Leaf : Mid {};
struct Other : Component {};
struct Mixin {
    virtual ~Mixin() = default;
};
struct OtherWithMixin : Other, Mixin {};

// The plain walk the lookups must agree with.
template <class T>
std::vector<T*> Walk(const Object* o) {
    std::vector<T*> out;
    for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !(c->destroying() && !c->gameObject())) out.push_back(t);
    return out;
}

template <class T>
void ExpectSameAsWalk(const std::vector<Object*>& objs) {
    for (Object* o : objs) {
        auto walk = Walk<T>(o);
        EXPECT_EQ(o->GetComponents<T>(), walk) << o->name();
        EXPECT_EQ(o->GetComponent<T>(), walk.empty() ? nullptr : walk.front()) << o->name();
    }
}

void ExpectAllSameAsWalk(const std::vector<Object*>& objs) {
    ExpectSameAsWalk<Component>(objs);
    ExpectSameAsWalk<Base>(objs);
    ExpectSameAsWalk<Mid>(objs);
    ExpectSameAsWalk<Leaf>(objs);
    ExpectSameAsWalk<Other>(objs);
    ExpectSameAsWalk<OtherWithMixin>(objs);
    ExpectSameAsWalk<Mixin>(objs);
}

}  // namespace

TEST(ComponentLookup, AgreesWithTheCastWalkAsComponentsComeAndGo) {
    Engine eng;
    // Ask first on an object with only the most derived type, so a wrong shared answer between
    // the types of a chain would show on the objects that follow.
    Object* a = CreateObject("a");
    a->AddComponent<Leaf>();
    Object* b = CreateObject("b");
    b->AddComponent<Other>();
    b->AddComponent<Base>();
    b->AddComponent<Mid>();
    Object* c = CreateObject("c");
    c->AddComponent<OtherWithMixin>();
    c->AddComponent<Leaf>();
    c->AddComponent<Mid>();
    Object* d = CreateObject("d");
    std::vector<Object*> objs{a, b, c, d};
    ExpectAllSameAsWalk(objs);

    EXPECT_EQ(b->GetComponent<Base>(), b->components()[1].get());
    EXPECT_EQ(c->GetComponent<Mixin>(), dynamic_cast<Mixin*>(c->components()[0].get()));
    EXPECT_EQ(a->GetComponent<Other>(), nullptr);

    // Added after the first answers, and destroyed: still listed until the frame ends.
    d->AddComponent<Mid>();
    a->AddComponent<Base>();
    Destroy(b->GetComponent<Mid>());
    Destroy(c->GetComponent<OtherWithMixin>());
    ExpectAllSameAsWalk(objs);
    EXPECT_EQ(b->GetComponents<Base>().size(), 2u);

    eng.Step();  // the destroyed ones are gone
    ExpectAllSameAsWalk(objs);
    EXPECT_EQ(b->GetComponents<Base>().size(), 1u);
    EXPECT_EQ(c->GetComponent<Mixin>(), nullptr);
    EXPECT_EQ(c->GetComponent<Other>(), nullptr);

    a->AddComponent<OtherWithMixin>();
    ExpectAllSameAsWalk(objs);
}
