// The engine lists objects by tag; the tag searches must answer what a walk over every object in
// creation order answers, as tags change and objects come, go inactive, are destroyed and freed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"

using namespace engine;

namespace {

std::vector<Object*> Walk(const std::string& tag) {
    std::vector<Object*> out;
    for (Object* o : AllObjects())
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    return out;
}

void ExpectSameAsWalk(const char* when) {
    for (const std::string tag : {"red", "blue", "Mesh", "Untagged", "never"}) {
        const std::vector<Object*> walk = Walk(tag);
        EXPECT_EQ(FindGameObjectsWithTag(tag), walk) << tag << " " << when;
        EXPECT_EQ(FindWithTag(tag), walk.empty() ? nullptr : walk.front()) << tag << " " << when;
    }
}

}  // namespace

TEST(TagLookup, AgreesWithTheWalkAsTagsAndObjectsChange) {
    Engine eng;
    Object* parent = CreateObject("parent");
    std::vector<Object*> objs;
    for (int i = 0; i < 12; ++i) {
        objs.push_back(CreateObject("o" + std::to_string(i), i % 3 == 0 ? parent->transform() : nullptr));
        objs.back()->SetTag(i % 2 ? "red" : "blue");
    }
    ExpectSameAsWalk("made");

    // An older object joins a tag that newer ones carry: it must come before them.
    objs[1]->SetTag("blue");
    objs[0]->SetTag("red");
    objs[4]->SetTag("Mesh");
    objs[4]->SetTag("Mesh");
    objs[5]->SetTag("Untagged");
    ExpectSameAsWalk("retagged");

    parent->SetActive(false);
    ExpectSameAsWalk("parent inactive");
    parent->SetActive(true);

    // Destroyed objects answer until their frame ends; then they are gone from every list, and
    // their tags are taken up again by later objects.
    Destroy(objs[2]);
    Destroy(objs[7]);
    Destroy(parent);
    ExpectSameAsWalk("destroyed");
    eng.Step();
    ExpectSameAsWalk("freed");
    Object* late = CreateObject("late");
    late->SetTag("red");
    objs[8]->SetTag("red");
    objs[11]->SetTag("Mesh");
    ExpectSameAsWalk("after the free");
}

TEST(TagLookup, AnObjectRetaggedAsItIsFreedLeavesNoTrace) {
    struct Retags : Component {
        void OnDestroy() override { gameObject()->SetTag("red"); }
    };
    Engine eng;
    Object* a = CreateObject("a");
    a->SetTag("blue");
    a->AddComponent<Retags>();
    Object* b = CreateObject("b");
    b->SetTag("red");
    Destroy(a);
    eng.Step();
    EXPECT_EQ(FindGameObjectsWithTag("red"), std::vector<Object*>{b});
    EXPECT_TRUE(FindGameObjectsWithTag("blue").empty());
}
