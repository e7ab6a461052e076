// The frame semantics that the game relies on: order of a frame, lifecycle, routines, handles,
// scene loads and execution order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"

using namespace engine;

namespace {

std::vector<std::string> g_trace;

struct Tracer : Component {
    std::string label = "t";
    void Awake() override { g_trace.push_back(label + ".Awake"); }
    void OnEnable() override { g_trace.push_back(label + ".OnEnable"); }
    void Start() override { g_trace.push_back(label + ".Start"); }
    void FixedUpdate() override { g_trace.push_back(label + ".FixedUpdate"); }
    void Update() override { g_trace.push_back(label + ".Update"); }
    void LateUpdate() override { g_trace.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(label + ".OnDestroy"); }
};

struct Waiter : Component {
    int steps = 0;
    Routine Seconds(float s) {
        ++steps;
        co_await WaitForSeconds(s);
        ++steps;
        g_trace.push_back("seconds");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        g_trace.push_back("endofframe");
    }
    Routine Physics() {
        co_await WaitForFixedUpdate();
        g_trace.push_back("afterphysics");
    }
    Routine Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine Parent() {
        co_await StartCoroutine(Seconds(0.05f));
        g_trace.push_back("parent");
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    Engine eng;
};

int IndexOf(const std::string& s) {
    for (size_t i = 0; i < g_trace.size(); ++i)
        if (g_trace[i] == s) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST_F(EngineTest, FrameRunsItsStepsInOrder) {
    std::vector<std::string> phases;
    eng.SetPhaseProbe([&](const char* p) { phases.push_back(p); });
    Object* o = CreateObject("o");
    o->AddComponent<Tracer>();
    auto* w = o->AddComponent<Waiter>();
    eng.Step();  // Start runs; nothing is waiting yet
    g_trace.clear();
    w->StartCoroutine(w->Seconds(0));
    w->StartCoroutine(w->EndOfFrame());
    w->StartCoroutine(w->Physics());
    phases.clear();
    eng.Step();
    EXPECT_EQ(phases, (std::vector<std::string>{"input", "fixedupdate", "physics", "update", "routines",
                                                "lateupdate", "render", "endofframe", "destroy"}));
    // Physics waits resume after FixedUpdate, seconds waits after Update, then LateUpdate, then end of frame.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.FixedUpdate", "afterphysics", "t.Update", "seconds",
                                                 "t.LateUpdate", "endofframe"}));
}

TEST_F(EngineTest, StartRunsAfterEveryAwakeOfALoadedSceneAndBeforeTheFirstUpdate) {
    SceneManager::Register("two", [] {
        for (const char* n : {"a", "b", "c"}) {
            Object* o = CreateObject(n);
            o->AddComponent<Tracer>()->label = n;
        }
    });
    SceneManager::LoadScene("two");
    eng.Step();  // the load happens at the end of this frame
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                                                 "c.OnEnable"}));
    g_trace.clear();
    eng.Step();
    ASSERT_EQ(g_trace.size(), 12u);
    EXPECT_EQ(g_trace[0], "a.Start");
    EXPECT_EQ(g_trace[2], "c.Start");
    EXPECT_EQ(g_trace[3], "a.FixedUpdate");
    EXPECT_LT(IndexOf("c.Start"), IndexOf("a.Update"));
}

TEST_F(EngineTest, ComponentsOfAnInactiveObjectAwakeOnFirstActivation) {
    Object* o = CreateObject("o");
    o->SetActive(false);
    o->AddComponent<Tracer>();
    EXPECT_TRUE(g_trace.empty());
    eng.Step();
    EXPECT_TRUE(g_trace.empty());
    o->SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    o->SetActive(false);
    EXPECT_EQ(g_trace.back(), "t.OnDisable");
}

TEST_F(EngineTest, RoutineFirstStepRunsInsideStartAndAZeroWaitResumesOnALaterFrame) {
    Object* o = CreateObject("o");
    auto* w = o->AddComponent<Waiter>();
    eng.Step();
    w->StartCoroutine(w->Seconds(0));
    EXPECT_EQ(w->steps, 1);  // ran up to its wait at once
    eng.Step();
    EXPECT_EQ(w->steps, 2);

    // A 0 s wait started during the routine phase does not resume in that same phase.
    struct Chain : Component {
        int n = 0;
        Routine Run() {
            for (int i = 0; i < 3; ++i) {
                co_await WaitForSeconds(0);
                ++n;
            }
        }
    };
    auto* c = o->AddComponent<Chain>();
    c->StartCoroutine(c->Run());
    eng.Step();
    EXPECT_EQ(c->n, 1);
    eng.Step();
    EXPECT_EQ(c->n, 2);
}

TEST_F(EngineTest, WaitForSecondsCountsGameTime) {
    Object* o = CreateObject("o");
    auto* w = o->AddComponent<Waiter>();
    eng.Step();
    w->StartCoroutine(w->Seconds(0.5f));
    int frames = 0;
    while (w->steps < 2 && frames < 100) {
        eng.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    // A parent waiting on a child resumes when the child ends.
    w->StartCoroutine(w->Parent());
    for (int i = 0; i < 2; ++i) eng.Step();  // 0.05 s is three frames
    EXPECT_EQ(IndexOf("parent"), -1);
    eng.Step();
    EXPECT_NE(IndexOf("parent"), -1);
}

TEST_F(EngineTest, RoutinesEndWithDeactivationAndDestruction) {
    Object* o = CreateObject("o");
    Object* child = CreateObject("child", o->transform());
    auto* w = child->AddComponent<Waiter>();
    eng.Step();
    RoutineHandle h = w->StartCoroutine(w->Forever());
    eng.Step();
    EXPECT_TRUE(h.running());
    o->SetActive(false);  // the parent's deactivation reaches the child
    EXPECT_FALSE(h.running());
    int steps = w->steps;
    o->SetActive(true);
    eng.Step();
    EXPECT_EQ(w->steps, steps);  // it does not come back

    h = w->StartCoroutine(w->Forever());
    Destroy(child);
    eng.Step();
    EXPECT_FALSE(h.running());
    // Starting a routine on an inactive host does nothing.
    Object* off = CreateObject("off");
    auto* w2 = off->AddComponent<Waiter>();
    off->SetActive(false);
    EXPECT_FALSE(w2->StartCoroutine(w2->Forever()).running());
    EXPECT_EQ(w2->steps, 0);
}

TEST_F(EngineTest, StoppingARoutineFromInsideItself) {
    struct Self : Component {
        RoutineHandle me;
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            StopCoroutine(me);
            co_await NextFrame();
            ++after;
        }
    };
    Object* o = CreateObject("o");
    auto* s = o->AddComponent<Self>();
    s->me = s->StartCoroutine(s->Run());
    for (int i = 0; i < 3; ++i) eng.Step();
    EXPECT_EQ(s->after, 0);
    EXPECT_FALSE(s->me.running());
}

// An ended routine's handle stays ended when a later routine takes over what the engine kept of it.
TEST_F(EngineTest, AnEndedRoutinesHandleDoesNotReachALaterRoutine) {
    auto* w = CreateObject("w")->AddComponent<Waiter>();
    eng.Step();
    RoutineHandle first = w->StartCoroutine(w->Seconds(0.0f));
    for (int i = 0; i < 3; ++i) eng.Step();
    ASSERT_FALSE(first.running());
    w->StartCoroutine(w->Seconds(0.0f));  // ends unwatched
    for (int i = 0; i < 3; ++i) eng.Step();
    RoutineHandle later = w->StartCoroutine(w->Forever());
    EXPECT_FALSE(first.running());
    EXPECT_EQ(first.state(), nullptr);
    w->StopCoroutine(first);
    const int steps = w->steps;
    eng.Step();
    EXPECT_TRUE(later.running());
    EXPECT_EQ(w->steps, steps + 1);
    w->StopCoroutine(later);
    EXPECT_FALSE(later.running());
}

TEST_F(EngineTest, AHandleReadsAsNoneOnlyAfterTheFrameOfItsDestroy) {
    Object* o = CreateObject("o");
    auto* t = o->AddComponent<Tracer>();
    Ref<Object> ro(o);
    Ref<Tracer> rt(t);
    const Id id = o->id();
    eng.Step();
    Destroy(o);
    EXPECT_TRUE(ro);
    EXPECT_TRUE(o->destroying());
    EXPECT_EQ(ro->name(), "o");
    EXPECT_EQ(Find("o"), nullptr);  // a lookup no longer finds it
    eng.Step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rt);
    EXPECT_EQ(ro.id(), id);
    EXPECT_NE(IndexOf("t.OnDestroy"), -1);
    EXPECT_LT(IndexOf("t.OnDisable"), IndexOf("t.OnDestroy"));
    // Destroying with a delay waits that long.
    Object* later = CreateObject("later");
    Ref<Object> rl(later);
    Destroy(later, 0.1f);
    for (int i = 0; i < 5; ++i) eng.Step();  // 0.1 s is six frames
    EXPECT_TRUE(rl);
    eng.Step();
    EXPECT_FALSE(rl);
}

TEST_F(EngineTest, IdsAreNeverReused) {
    std::vector<Id> seen;
    for (int i = 0; i < 50; ++i) {
        Object* o = CreateObject("o");
        seen.push_back(o->id());
        seen.push_back(o->AddComponent<Tracer>()->id());
        Destroy(o);
        eng.Step();
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(EngineTest, LayerChangesAreCountedPerLayerTheyMoveOnto) {
    Object* o = CreateObject("o");
    const uint64_t all = Object::LayerChangeCount(), onto3 = Object::LayerEntryCount(3), onto5 = Object::LayerEntryCount(5);
    o->SetLayer(3);
    o->SetLayer(3);  // no change
    o->SetLayer(5);
    o->SetLayer(3);
    EXPECT_EQ(Object::LayerChangeCount(), all + 3);
    EXPECT_EQ(Object::LayerEntryCount(3), onto3 + 2);
    EXPECT_EQ(Object::LayerEntryCount(5), onto5 + 1);
    Object* other = CreateObject("other");
    other->SetLayer(5);
    // The last four are named.
    EXPECT_EQ(Object::LayerEntry(3, onto3 + 1), o->id());
    EXPECT_EQ(Object::LayerEntry(3, onto3 + 2), o->id());
    EXPECT_EQ(Object::LayerEntry(5, onto5 + 1), o->id());
    EXPECT_EQ(Object::LayerEntry(5, onto5 + 2), other->id());
    EXPECT_EQ(Object::LayerEntry(5, onto5 + 3), 0u);  // not yet
    for (int i = 0; i < 4; ++i) {
        other->SetLayer(6);
        other->SetLayer(5);
    }
    EXPECT_EQ(Object::LayerEntry(5, onto5 + 2), 0u);  // no longer among the last four
    EXPECT_EQ(Object::LayerEntry(5, onto5 + 6), other->id());
}

namespace {
struct Early : Component {
    void Update() override { g_trace.push_back("early"); }
};
struct Late : Component {
    void Update() override { g_trace.push_back("late"); }
};
}  // namespace

TEST_F(EngineTest, ExecutionOrderThenCreationOrder) {
    ExecutionOrder::Set<Early>(-10);
    ExecutionOrder::Set<Late>(10);
    Object* o = CreateObject("o");
    o->AddComponent<Late>();
    o->AddComponent<Tracer>()->label = "mid1";
    o->AddComponent<Early>();
    CreateObject("p")->AddComponent<Tracer>()->label = "mid2";
    eng.Step();
    std::vector<std::string> updates;
    for (auto& s : g_trace)
        if (s == "early" || s == "late" || s.ends_with(".Update")) updates.push_back(s);
    EXPECT_EQ(updates, (std::vector<std::string>{"early", "mid1.Update", "mid2.Update", "late"}));
    ExecutionOrder::Set<Early>(0);
    ExecutionOrder::Set<Late>(0);
}

namespace {
struct Switchable : Component {
    std::string label;
    std::function<void()> then;
    void Update() override {
        g_trace.push_back(label);
        if (then) then();
    }
    void Updating(bool on) { SetUpdating(on); }
};
}  // namespace

// A component taken out of the Update calls is passed over until it is put back, and then runs in
// its place again: in the same pass when it is put back ahead of the running place.
TEST_F(EngineTest, ComponentsOutOfTheUpdateCallsComeBackInTheirPlace) {
    std::vector<Switchable*> s;
    for (const char* label : {"a", "b", "c", "d"}) {
        s.push_back(CreateObject(label)->AddComponent<Switchable>());
        s.back()->label = label;
    }
    auto [a, b, c, d] = std::tie(s[0], s[1], s[2], s[3]);
    auto frame = [&] {
        g_trace.clear();
        eng.Step();
        return g_trace;
    };
    using Trace = std::vector<std::string>;
    b->Updating(false);
    d->Updating(false);
    EXPECT_EQ(frame(), (Trace{"a", "c"}));
    c->then = [&] {
        b->Updating(true);  // its place has gone by: next frame
        d->Updating(true);  // still to come: this pass
    };
    EXPECT_EQ(frame(), (Trace{"a", "c", "d"}));
    c->then = nullptr;
    EXPECT_EQ(frame(), (Trace{"a", "b", "c", "d"}));
    // Out during the pass: itself from the next frame on, one still to come already in this pass;
    // out and back in the same pass changes nothing.
    a->then = [&] {
        a->Updating(false);
        c->Updating(false);
        d->Updating(false);
        d->Updating(true);
    };
    EXPECT_EQ(frame(), (Trace{"a", "b", "d"}));
    EXPECT_EQ(frame(), (Trace{"b", "d"}));
    Object* late = CreateObject("e");
    late->AddComponent<Switchable>()->label = "e";
    a->then = nullptr;
    a->Updating(true);
    c->Updating(true);
    EXPECT_EQ(frame(), (Trace{"a", "b", "c", "d", "e"}));
}

namespace {
struct EarlyTracer : Tracer {};
}  // namespace

// Freeing takes out of the frame lists exactly what went, wherever it stood in them, and leaves
// the rest in execution order, then creation order.
TEST_F(EngineTest, FreeingLeavesTheRestInRunAndCreationOrder) {
    ExecutionOrder::Set<EarlyTracer>(-10);
    std::vector<Object*> objs;
    for (int i = 0; i < 6; ++i) {
        objs.push_back(CreateObject("o" + std::to_string(i)));
        objs.back()->AddComponent<Tracer>()->label = "o" + std::to_string(i);
    }
    Object* child = CreateObject("c1", objs[1]->transform());
    child->AddComponent<Tracer>()->label = "c1";
    objs[3]->AddComponent<EarlyTracer>()->label = "e3";
    auto* e5 = objs[5]->AddComponent<EarlyTracer>();
    e5->label = "e5";
    eng.Step();
    Destroy(objs[0]);                                 // the oldest
    Destroy(child);                                   // a child, and then its parent too
    Destroy(objs[1]);
    Destroy(objs[4]->GetComponent<Tracer>());         // a component alone
    Destroy(static_cast<Component*>(e5));             // the last of the early ones
    g_trace.clear();
    eng.Step();
    for (const char* gone : {"o0", "c1", "o1", "o4", "e5"})
        EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), std::string(gone) + ".OnDestroy"), 1) << gone;
    // New ones take the freed memory: an entry left behind in a list would run one of them twice.
    for (const char* fresh : {"n0", "n1", "n2", "n3", "n4"}) CreateObject(fresh)->AddComponent<Tracer>()->label = fresh;
    eng.Step();
    g_trace.clear();
    eng.Step();
    std::vector<std::string> updates;
    for (auto& s : g_trace)
        if (s.ends_with(".Update")) updates.push_back(s);
    EXPECT_EQ(updates, (std::vector<std::string>{"e3.Update", "o2.Update", "o3.Update", "o5.Update", "n0.Update",
                                                 "n1.Update", "n2.Update", "n3.Update", "n4.Update"}));
    std::vector<std::string> names;
    for (Object* o : AllObjects()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"o2", "o3", "o4", "o5", "n0", "n1", "n2", "n3", "n4"}));
    ExecutionOrder::Set<EarlyTracer>(0);
}

namespace {
// Only the frame methods a type overrides are called: through a base in between, and with an
// overload beside the override, they still are.
struct UpdatesInBase : Component {
    void Update() override { g_trace.push_back("base.Update"); }
};
struct FromBase : UpdatesInBase {};
struct Overloaded : Component {
    void LateUpdate() override { g_trace.push_back("overloaded.LateUpdate"); }
    void LateUpdate(int) {}
};
struct FixedOnly : Component {
    void FixedUpdate() override { g_trace.push_back("fixed.FixedUpdate"); }
};
}  // namespace

TEST_F(EngineTest, FrameMethodsReachOverridesThroughBasesAndBesideOverloads) {
    Object* o = CreateObject("o");
    o->AddComponent<FromBase>();
    o->AddComponent<Overloaded>();
    o->AddComponent<FixedOnly>();
    eng.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"fixed.FixedUpdate", "base.Update", "overloaded.LateUpdate"}));
}

TEST_F(EngineTest, ComponentsWaitingForTheirStartStartOnceEnabledInExecutionOrder) {
    // Disabled before their start, one on an inactive object: none starts until it may, and
    // those that may in the same frame start in execution order, then creation order.
    ExecutionOrder::Set<Early>(-10);
    Object* a = CreateObject("a");
    auto* first = a->AddComponent<Tracer>();
    first->label = "first";
    first->SetEnabled(false);
    Object* b = CreateObject("b");
    b->SetActive(false);
    b->AddComponent<Tracer>()->label = "second";
    Object* c = CreateObject("c");
    auto* early = c->AddComponent<Early>();
    early->SetEnabled(false);
    for (int i = 0; i < 3; ++i) eng.Step();
    EXPECT_EQ(IndexOf("first.Start"), -1);
    EXPECT_EQ(IndexOf("early"), -1);
    first->SetEnabled(true);
    b->SetActive(true);
    early->SetEnabled(true);
    g_trace.clear();
    eng.Step();
    std::vector<std::string> got;
    for (auto& s : g_trace)
        if (s == "early" || s.ends_with(".Start") || s.ends_with(".Update")) got.push_back(s);
    EXPECT_EQ(got, (std::vector<std::string>{"first.Start", "second.Start", "early", "first.Update", "second.Update"}));
    // Disabled again before the frame ran, it keeps waiting.
    Object* d = CreateObject("d");
    auto* late = d->AddComponent<Tracer>();
    late->label = "late";
    late->SetEnabled(false);
    eng.Step();
    late->SetEnabled(true);
    late->SetEnabled(false);
    eng.Step();
    EXPECT_EQ(IndexOf("late.Start"), -1);
    late->SetEnabled(true);
    eng.Step();
    EXPECT_NE(IndexOf("late.Start"), -1);
    ExecutionOrder::Set<Early>(0);
}

namespace {
/// Switches `next` off as it is switched off itself, and `back` on again.
struct Chained : Tracer {
    Component* next = nullptr;
    Component* back = nullptr;
    void OnDisable() override {
        Tracer::OnDisable();
        next->SetEnabled(false);
        back->SetEnabled(true);
    }
};
}  // namespace

// Switching many at once makes the calls that switching them one after another makes, in the same
// order: callbacks that switch others of the list meanwhile, components on inactive objects, one
// destroyed, one waiting for its start, one already as asked.
TEST(EngineSwitch, ManySwitchedAtOnceAsOneAfterAnother) {
    auto run = [](bool atOnce) {
        g_trace.clear();
        Engine eng;
        std::vector<Tracer*> t;
        for (const char* n : {"a", "b", "c", "d", "e", "f", "g"}) {
            Object* o = CreateObject(n);
            if (*n == 'b') o->SetActive(false);
            t.push_back(*n == 'd' ? o->AddComponent<Chained>() : o->AddComponent<Tracer>());
            t.back()->label = n;
        }
        auto* d = static_cast<Chained*>(t[3]);
        d->next = t[4];
        d->back = t[0];
        t[2]->SetEnabled(false);  // before its start
        t[6]->SetEnabled(false);
        eng.Step();
        Destroy(t[5]);
        std::vector<Ref<Component>> list(t.begin(), t.end());
        list.insert(list.begin() + 2, nullptr);
        t.erase(t.begin() + 5);  // freed at the end of the next frame
        auto switchAll = [&](bool on) {
            g_trace.push_back(on ? "-- on" : "-- off");
            if (atOnce) Component::SetEnabled(list, on);
            else
                for (auto& c : list)
                    if (c) c->SetEnabled(on);
            for (Tracer* c : t) g_trace.push_back(c->label + (c->enabled() ? " on" : " off") + (c->isActiveAndEnabled() ? " running" : ""));
            eng.Step();
        };
        switchAll(false);
        switchAll(true);
        t[1]->gameObject()->SetActive(true);
        switchAll(false);
        std::vector<std::string> calls;
        for (auto& s : g_trace)
            if (!s.ends_with("Update")) calls.push_back(s);
        return calls;
    };
    const std::vector<std::string> oneByOne = run(false);
    EXPECT_EQ(run(true), oneByOne);
    // The case is what it means to be: the chained switches ran, the waiting one started.
    auto at = [&](const std::string& s) { return std::find(oneByOne.begin(), oneByOne.end(), s) - oneByOne.begin(); };
    EXPECT_LT(at("d.OnDisable"), at("e.OnDisable"));
    EXPECT_LT(at("e.OnDisable"), at("-- on"));
    EXPECT_LT(at("-- on"), at("c.Start"));
    EXPECT_LT(at("c.Start"), static_cast<std::ptrdiff_t>(oneByOne.size()));
    EXPECT_LT(at("b.Awake"), static_cast<std::ptrdiff_t>(oneByOne.size()));
}

TEST_F(EngineTest, KeptObjectsSurviveASceneLoad) {
    SceneManager::Register("s1", [] { CreateObject("level"); });
    SceneManager::Register("s2", [] { CreateObject("map"); });
    std::vector<std::string> loaded;
    SceneManager::AddLoadedListener([&](const std::string& n) { loaded.push_back(n); });
    Object* root = CreateObject("GameRoot");
    CreateObject("UIManage", root->transform());
    DontDestroyOnLoad(root);
    Ref<Object> plain(CreateObject("plain"));
    SceneManager::LoadScene("s1");
    eng.Step();
    EXPECT_FALSE(plain);
    EXPECT_NE(Find("level"), nullptr);
    SceneManager::LoadScene("s2");
    eng.Step();
    EXPECT_EQ(Find("level"), nullptr);
    EXPECT_NE(Find("map"), nullptr);
    EXPECT_NE(Find("GameRoot/UIManage"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "s2");
    EXPECT_EQ(loaded.back(), "s2");
}

TEST_F(EngineTest, TemplatesBuildNamedClones) {
    Templates::Register("Prefabs/Star", [] {
        Object* o = CreateObject("Star");
        CreateObject("glow", o->transform());
        o->AddComponent<Tracer>()->label = "star";
        return o;
    });
    Object* parent = CreateObject("holder");
    parent->transform()->SetLocalPosition({1, 2});
    Object* a = Instantiate("Prefabs/Star", Vec3{3, 4}, 0, parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Star(Clone)");
    EXPECT_EQ(a->transform()->position(), (Vec3{3, 4}));
    EXPECT_EQ(a->transform()->localPosition(), (Vec3{2, 2}));
    EXPECT_NE(a->Find("glow"), nullptr);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"star.Awake", "star.OnEnable"}));
    LogCapture log;
    EXPECT_EQ(Instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Nothing"));
}

TEST_F(EngineTest, DelayedCallsAndMessagesByName) {
    struct Named : Component {
        int hides = 0, pings = 0;
        void Awake() override {
            RegisterMethod("Hide", [this] { ++hides; });
            RegisterMethod("Ping", [this] { ++pings; });
        }
    };
    Object* o = CreateObject("o");
    auto* n = o->AddComponent<Named>();
    n->Invoke("Hide", 0.05f);
    EXPECT_TRUE(n->IsInvoking("Hide"));
    for (int i = 0; i < 3; ++i) eng.Step();
    EXPECT_EQ(n->hides, 0);
    eng.Step();
    EXPECT_EQ(n->hides, 1);
    EXPECT_FALSE(n->IsInvoking("Hide"));
    n->Invoke("Hide", 0.05f);
    n->CancelInvoke("Hide");
    for (int i = 0; i < 5; ++i) eng.Step();
    EXPECT_EQ(n->hides, 1);
    EXPECT_TRUE(o->SendMessage("Ping"));
    EXPECT_FALSE(o->SendMessage("Nope"));
    EXPECT_EQ(n->pings, 1);
}

TEST_F(EngineTest, TransformHierarchy) {
    Object* a = CreateObject("a");
    a->transform()->SetLocalPosition({10, 0});
    a->transform()->SetLocalRotation(90);
    a->transform()->SetLocalScale({2, 2, 1});
    Object* b = CreateObject("b", a->transform());
    b->transform()->SetLocalPosition({1, 0});
    Vec3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    b->transform()->SetParent(nullptr);  // keeps its world place
    EXPECT_NEAR(b->transform()->localPosition().y, 2, 1e-5);
    EXPECT_NEAR(b->transform()->localScale().x, 2, 1e-5);
    Object* c = CreateObject("c", a->transform());
    CreateObject("d", c->transform());
    EXPECT_NE(a->Find("c/d"), nullptr);
    c->SetActive(false);
    EXPECT_NE(a->Find("c/d"), nullptr);  // path lookups see inactive objects
    EXPECT_EQ(Find("d"), nullptr);       // global lookups do not
}
