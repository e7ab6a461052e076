/*
 * Drives the engine's UI with fed pointer input and direct queries, then checks hit-testing,
 * button clicks, pointer events, scrolling, slider values and canvas layout. The tests build their
 * tree from Panel and OverlayCanvas, step the engine, and compare what the event system or the
 * rect transforms report with positions worked out by hand. Screen points are written as offsets
 * from kCentre, so for a panel directly under a canvas the offset can be compared with its
 * anchored position. Where a test walks a table of steps, every step starts from the tree the one
 * before it left, so the order of the rows matters.
 */
#include <functional>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/scroll_rect.h"
#include "fixture.h"

using namespace engine;
using present_test::EngineTest;

namespace {

// Makes an object with a rect and an Image, which is what lets hit-testing find it. The tests pass
// positions as offsets from the parent's centre unless they change the anchors afterwards. A null
// parent gives an object outside any canvas.
Object* Panel(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    Object* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    o->AddComponent<Image>();
    return o;
}

// The order goes into the name as well as the sorting order, so two canvases of one test are told
// apart as "Canvas0" and "Canvas5".
Object* OverlayCanvas(int order = 0) {
    Object* c = CreateObject("Canvas" + std::to_string(order));
    c->AddComponent<Canvas>()->sortingOrder = order;
    return c;
}

// Records the pointer events an object gets, in order.
struct Recorder {
    // One list is shared by all attached objects, so it also shows the order of events between two
    // of them, such as "panel:exit" before "world:enter".
    std::vector<std::string> events;
    // The listeners keep a pointer to this recorder but their own copy of the tag. The recorder
    // must therefore stay in place for as long as the object can receive events, while the string
    // passed in may go.
    void Attach(Object* o, const std::string& tag) {
        auto* l = o->AddComponent<PointerListeners>();
        l->onEnter.push_back([this, tag](const PointerEvent&) { events.push_back(tag + ":enter"); });
        l->onDown.push_back([this, tag](const PointerEvent&) { events.push_back(tag + ":down"); });
        l->onUp.push_back([this, tag](const PointerEvent&) { events.push_back(tag + ":up"); });
        l->onClick.push_back([this, tag](const PointerEvent&) { events.push_back(tag + ":click"); });
        l->onExit.push_back([this, tag](const PointerEvent&) { events.push_back(tag + ":exit"); });
    }
};

// What PickWorld answers whatever its arguments are, so a test decides by assignment which world
// object is under the pointer.
Object* g_worldHit = nullptr;
Object* PickWorld(Vec2, uint32_t) { return g_worldHit; }

}  // namespace

// The centre of the screen in canvas units is (0, 0); on screen it is (360, 640).
constexpr Vec2 kCentre{360, 640};

// Lower spans x from -150 to 150 and Upper from -50 to 250, so they overlap at the centre. Clear
// sits at 100 + 100 = 200 from the centre in x and 100 in y, inside Upper but outside Lower.
TEST_F(EngineTest, HitTestingPicksTopmostRaycastTarget) {
    Object* canvas = OverlayCanvas();
    Object* lower = Panel("Lower", canvas->transform(), {0, 0}, {300, 300});
    Object* upper = Panel("Upper", canvas->transform(), {100, 0}, {300, 300});
    Object* ghost = Panel("Ghost", canvas->transform(), {0, 0}, {50, 50});
    ghost->GetComponent<Image>()->raycastTarget = false;
    Object* clear = Panel("Clear", upper->transform(), {100, 100}, {40, 40});
    clear->GetComponent<Image>()->SetColor(Color::Clear());  // invisible, still a target
    Object* other = OverlayCanvas(5);
    Object* onTop = Panel("OnTop", other->transform(), {-200, 0}, {100, 100});
    eng().Step();

    auto* es = eng().GetSystem<EventSystem>();
    struct Case {
        Vec2 at;
        Object* want;
        const char* what;
    };
    const Case cases[] = {
        {kCentre + Vec2(-100, 0), lower, "only the lower panel there"},
        {kCentre, upper, "later sibling over earlier, through a non-target"},
        {kCentre + Vec2(200, 100), clear, "alpha 0 child still catches taps"},
        {kCentre + Vec2(-200, 0), onTop, "higher-order canvas over the other"},
        {kCentre + Vec2(0, 500), nullptr, "nothing there"},
    };
    for (const Case& c : cases) EXPECT_EQ(es->RaycastUI(c.at), c.want) << c.what;

    // A group that blocks nothing lets the tap through to what lies below.
    auto* g = upper->AddComponent<CanvasGroup>();
    // At the centre Lower is still underneath and takes the hit. The point (200, 100) lies past
    // Lower's right edge at 150, so the null there shows that Clear lets taps through as well,
    // though the group is on its parent.
    g->blocksRaycasts = false;
    EXPECT_EQ(es->RaycastUI(kCentre), lower);
    EXPECT_EQ(es->RaycastUI(kCentre + Vec2(200, 100)), nullptr) << "inherited by children";
    // Blocking is switched back on first, so that only the inactive state can explain why Upper is
    // passed over in the next check.
    g->blocksRaycasts = true;
    upper->SetActive(false);
    EXPECT_EQ(es->RaycastUI(kCentre), lower) << "inactive objects catch nothing";
}

// Two counters follow the clicks through the test. The first reads 1 after the plain tap and 2
// after the held press, stays at 2 through the three presses that must not count, and ends at 12
// once a listener adding 10 has replaced both.
TEST_F(EngineTest, ButtonRunsListenersOncePerClickWhileInteractable) {
    Object* canvas = OverlayCanvas();
    Object* b = Panel("Button", canvas->transform(), {0, 0}, {200, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0, second = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onClick.AddListener([&] { ++second; });
    eng().Step();

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1) << "listeners accumulate";

    // The press look shows while held and goes with the release.
    button->transition = Selectable::Transition::ColorTint;
    auto* img = b->GetComponent<Image>();
    // The press is fed by hand here to leave a frame between down and up in which the held look
    // can be read.
    Input::FeedPointerDown(kCentre);
    eng().Step();
    // The pressed look goes into the tint, a value apart from the image's colour, so a tween on
    // the colour and the press do not overwrite each other.
    EXPECT_EQ(img->tint, button->pressedColor);
    Input::FeedPointerUp(kCentre);
    eng().Step();
    eng().Step();
    EXPECT_EQ(img->tint, Color::White());
    EXPECT_EQ(img->color(), Color::White()) << "the colour itself is left to tweens";
    // The held press was released over the button, so it is a full click too: 1 + 1 = 2.
    EXPECT_EQ(clicks, 2);

    button->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 2) << "not while it is not interactable";
    // Restored before the group is tried, so that the group alone can hold back the next tap.
    button->interactable = true;

    // The group goes on the canvas and not on the button, so the check covers the state a button
    // takes from its ancestors.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 2) << "nor while a group above is not interactable";
    group->interactable = true;

    // Pressed on the button, released elsewhere: no click.
    Input::FeedPointerDown(kCentre);
    eng().Step();
    // The button is 100 high and reaches 50 above the centre, so a point 400 above it is well
    // outside.
    Input::FeedPointerMove(kCentre + Vec2(0, 400));
    eng().Step();
    Input::FeedPointerUp(kCentre + Vec2(0, 400));
    eng().Step();
    EXPECT_EQ(clicks, 2);

    button->onClick.RemoveAllListeners();
    // With both old listeners gone the next tap gives 2 + 10 = 12. Had they stayed, the counters
    // would read 13 and 3.
    button->onClick.AddListener([&] { clicks += 10; });
    Tap(kCentre);
    EXPECT_EQ(clicks, 12);
    EXPECT_EQ(second, 2) << "cleared listeners are gone";
}

// Item covers the middle of Panel and has no listeners, so events that land on it have to climb to
// the panel.
TEST_F(EngineTest, PointerEventsForUiAndWorldObjects) {
    Object* camObj = CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    Object* canvas = OverlayCanvas();
    Object* panel = Panel("Panel", canvas->transform(), {0, 0}, {200, 200});
    Object* item = Panel("Item", panel->transform(), {0, 0}, {50, 50});
    Object* world = CreateObject("MapButton");
    Recorder rec;
    rec.Attach(panel, "panel");
    rec.Attach(world, "world");
    (void)item;
    // The picker would give this object at the centre too. That only the panel records events
    // there shows that the UI is asked before the world.
    g_worldHit = world;
    EventSystem::SetWorldPicker(PickWorld);
    eng().Step();

    // A tap on the item bubbles to the panel: enter, down, up, click, then exit when it lifts.
    Input::FeedPointerDown(kCentre);
    eng().Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::FeedPointerUp(kCentre);
    eng().Step();
    eng().Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"}));

    // Off the UI the world object under the pointer gets the events.
    rec.events.clear();
    Tap(kCentre + Vec2(0, 400));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"world:enter", "world:down", "world:up", "world:click", "world:exit"}));

    // Dragging from the panel onto the world: exit from one, enter to the other, no click.
    rec.events.clear();
    Input::FeedPointerDown(kCentre);
    eng().Step();
    Input::FeedPointerMove(kCentre + Vec2(0, 400));
    eng().Step();
    Input::FeedPointerUp(kCentre + Vec2(0, 400));
    eng().Step();
    // The release goes to the object that was pressed, though the pointer has left it, hence
    // "panel:up" after "world:enter". The world object gets neither down nor click, because the
    // press did not begin on it.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"panel:enter", "panel:down", "panel:exit", "world:enter",
                                                    "panel:up", "world:exit"}));

    // The picker is set on the class and not on this test's engine, so it is taken out here.
    // g_worldHit still points at the world object, so the empty record that follows is due to the
    // missing picker alone.
    EventSystem::SetWorldPicker(nullptr);
    rec.events.clear();
    Tap(kCentre + Vec2(0, 400));
    EXPECT_TRUE(rec.events.empty()) << "without the picker the world finds nothing";
}

// The viewport spans y from -100 to 100 and the content is 600 high, so 600 - 200 = 400 is the
// furthest it can scroll.
TEST_F(EngineTest, ScrollViewDragsContentAndClipsIt) {
    Object* canvas = OverlayCanvas();
    Object* view = Panel("Viewport", canvas->transform(), {0, 0}, {200, 200});
    view->AddComponent<Mask>();
    Object* content = CreateObject("Content", view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    crt->sizeDelta = {200, 600};
    // With pivot and anchors both at the top centre, the anchored y is 0 when unscrolled and grows
    // as the content moves up, so it reads directly as the distance scrolled.
    crt->pivot = {0.5f, 1};
    crt->anchorMin = crt->anchorMax = {0.5f, 1};
    crt->SetAnchoredPosition({0, 0});
    Object* far = Panel("Far", content->transform(), {0, -250}, {100, 50});  // 550 below the top
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->horizontal = false;
    // Without inertia the content does not glide on after the release, so its final place depends
    // on the drag alone.
    scroll->inertia = false;
    eng().Step();

    auto* es = eng().GetSystem<EventSystem>();
    // The viewport's top is 100 above the centre and Far is 550 below the content's top, which
    // puts it at y = -450, under the viewport's lower edge at -100.
    Vec2 farOnScreen = kCentre + Vec2(0, 100 - 550);
    EXPECT_NE(es->RaycastUI(farOnScreen), far) << "clipped by the viewport's mask";

    Input::FeedPointerDown(kCentre);
    eng().Step();
    // Ten moves of 40 make the full drag of 400, spread over frames as a finger would do it.
    for (int i = 1; i <= 10; ++i) {
        Input::FeedPointerMove(kCentre + Vec2(0, 40.0f * i));
        eng().Step();
    }
    Input::FeedPointerUp(kCentre + Vec2(0, 400));
    eng().Step();
    EXPECT_NEAR(crt->anchoredPosition().y, 400, 1);
    // Far has moved up with the content from -450 to -50, inside the viewport, and can be hit now.
    EXPECT_EQ(es->RaycastUI(farOnScreen + Vec2(0, 400)), far);

    // Dragged past the end it is held so the viewport shows no gap.
    Input::FeedPointerDown(kCentre);
    eng().Step();
    Input::FeedPointerMove(kCentre + Vec2(0, 600));
    eng().Step();
    Input::FeedPointerUp(kCentre + Vec2(0, 600));
    eng().Step();
    // The second drag asks for 400 + 600 = 1000 and is held at the limit of 400.
    EXPECT_NEAR(crt->anchoredPosition().y, 400, 1);
}

// No frame passes in this test: value, fill and listeners must all be up to date when SetValue
// returns.
TEST_F(EngineTest, SliderClampsAndShowsValue) {
    Object* canvas = OverlayCanvas();
    Object* s = Panel("Slider", canvas->transform(), {0, 0}, {200, 20});
    Object* fill = Panel("Fill", s->transform(), {0, 0}, {0, 0});
    auto* frt = fill->GetComponent<RectTransform>();
    auto* slider = s->AddComponent<Slider>();
    slider->fillRect = frt;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.push_back([&](float v) { seen.push_back(v); });
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetValue(5);
    // The fill shows the value as a share of the range, 5 / 10 = 0.5, through its right anchor.
    EXPECT_FLOAT_EQ(frt->anchorMax.x, 0.5f);
    // Listeners get the value after clamping, so the first entry is 10 and not the 25 asked for.
    EXPECT_EQ(seen, (std::vector<float>{10, 5}));
}

// The canvas lays out from what it remembers of the tree; after each change to the tree every
// rect must sit where laying it out on its own (its parent looked up afresh) puts it.
TEST_F(EngineTest, CanvasLayoutFollowsTreeChanges) {
    Object* canvas = OverlayCanvas();
    // Pins a rect to its parent's top right corner, so that any change of the parent's size moves
    // it and a stale layout shows. The rect is returned so that calls can be chained.
    auto corner = [](Object* o) {
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetAnchors({1, 1}, {1, 1});
        return rt;
    };
    Object* a = Panel("A", canvas->transform(), {0, 0}, {400, 400});
    Object* b = Panel("B", a->transform(), {-50, -50}, {200, 200});
    Object* c = Panel("C", a->transform(), {-10, -10}, {20, 20});
    // E hangs under an object without a rect. D gains one and loses it again in later steps, which
    // changes what E is measured against each time.
    Object* d = CreateObject("D", a->transform());  // no rect of its own, yet
    Object* e = Panel("E", d->transform(), {-5, -5}, {10, 10});
    for (Object* o : {b, c, e}) corner(o);
    eng().Step();

    // Takes the position the canvas gave each rect, lays the rect out again by itself and expects
    // no movement. A difference means the canvas worked from an outdated picture of the tree, and
    // the message names the step and the rect.
    auto expectSettled = [&](const std::string& step) {
        Canvas::LayoutAll();
        Canvas::LayoutAll();  // a rect moved by hand settles on the first pass
        for (auto* rt : canvas->GetComponentsInChildren<RectTransform>(true)) {
            const Vec3 laidOut = rt->transform()->localPosition();
            rt->Layout();
            EXPECT_EQ(rt->transform()->localPosition(), laidOut) << step << ": " << rt->gameObject()->name();
        }
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"parent resized", [&] { a->GetComponent<RectTransform>()->sizeDelta = {600, 300}; }},
        // The walk meets the same objects in the same order, C now under B.
        {"moved into the sibling before it", [&] { c->transform()->SetParent(b->transform(), false); }},
        {"parent gains a rect", [&] { d->AddComponent<RectTransform>()->sizeDelta = {80, 60}; }},
        {"a sibling comes first", [&] { corner(Panel("First", a->transform(), {0, 0}, {30, 30}))->transform()->SetAsFirstSibling(); }},
        {"moved by its transform", [&] { b->transform()->SetLocalPosition({7, 9, 0}); }},
        {"parent loses its rect", [&] {
             Destroy(d->GetComponent<RectTransform>());
             // The frame lets the removal take effect before the rects are laid out again.
             eng().Step();
         }},
        {"pivot and anchors set by hand", [&] {
             auto* brt = b->GetComponent<RectTransform>();
             // These fields are written directly, with no setter that could tell the canvas about
             // the change, so the layout has to notice it by itself.
             brt->pivot = {0, 1};
             brt->anchorMin.x = 0.25f;
         }},
        {"a rect made outside comes in", [&] {
             Object* outside = Panel("Outside", nullptr, {-20, -20}, {10, 10});
             corner(outside);
             // The rect lives through a frame outside the canvas first, so it comes in as an
             // existing rect and not as a new one.
             eng().Step();
             outside->transform()->SetParent(b->transform(), false);
         }},
        {"a rect made under a new object", [&] {
             Object* holder = CreateObject("Holder", a->transform());
             corner(Panel("Late", holder->transform(), {-3, -3}, {6, 6}));
         }},
        {"grandparent resized", [&] { a->GetComponent<RectTransform>()->sizeDelta.y = 500; }},
    };
    for (const Step& s : steps) {
        s.change();
        expectSettled(s.what);
    }
    // E sits at the corner of D's rect while D has one, at D's origin once it has none.
    EXPECT_EQ(e->transform()->localPosition(), Vec3(-5, -5, 0));
}

// A rect moved by its transform keeps the place it was moved to, against its anchors as they
// stood that frame, through later changes of its parent's rectangle; one taken out of the canvas
// is no longer laid out.
TEST_F(EngineTest, CanvasLayoutKeepsMovesAndLetsGoOfRectsTakenOut) {
    Object* canvas = OverlayCanvas();
    Object* a = Panel("A", canvas->transform(), {0, 0}, {400, 400});
    Object* b = Panel("B", a->transform(), {-50, -50}, {20, 20});
    Object* gone = Panel("Gone", a->transform(), {-10, -10}, {20, 20});
    for (Object* o : {b, gone}) o->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    eng().Step();
    b->transform()->SetLocalPosition({100, 120, 0});
    eng().Step();  // B now sits 100 left and 80 down of A's top right corner
    auto* art = a->GetComponent<RectTransform>();
    // A's top right corner moves from (200, 200) to (300, 150). B keeps its offset of (-100, -80)
    // from it and lands at (200, 70).
    art->sizeDelta = {600, 300};
    eng().Step();
    EXPECT_EQ(b->transform()->localPosition(), Vec3(200, 70, 0));
    EXPECT_EQ(b->GetComponent<RectTransform>()->anchoredPosition(), Vec2(-100, -80));

    Object* elsewhere = CreateObject("Elsewhere");
    // Elsewhere has no parent and no rect, so this takes Gone out of the canvas altogether.
    gone->transform()->SetParent(elsewhere->transform(), false);
    eng().Step();
    gone->transform()->SetLocalPosition({5, 5, 0});
    eng().Step();
    // Under an object with no rect the anchor reference is its origin.
    EXPECT_EQ(gone->GetComponent<RectTransform>()->anchoredPosition(), Vec2(5, 5));
    // The corner is now at (50, 50), so B goes to (-50, -30). Gone must stay at (5, 5), which it
    // would not if the canvas still laid it out under A.
    art->sizeDelta = {100, 100};
    eng().Step();
    EXPECT_EQ(gone->transform()->localPosition(), Vec3(5, 5, 0));
    EXPECT_EQ(b->transform()->localPosition(), Vec3(-50, -30, 0));
}

// Hit-testing remembers what each object carries between walks; it must see every change of it.
TEST_F(EngineTest, HitTestingFollowsComponentChanges) {
    Object* canvas = OverlayCanvas();
    Object* holder = CreateObject("Holder", canvas->transform());
    // Holder fills the screen but has no graphic, so it is not hit itself and a point with no
    // other target gives null.
    holder->AddComponent<RectTransform>()->sizeDelta = {720, 1280};
    Object* panel = Panel("Panel", holder->transform(), {0, 0}, {100, 100});
    Object* plain = CreateObject("Plain", holder->transform());
    plain->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    plain->GetComponent<RectTransform>()->SetAnchoredPosition({200, 0});
    eng().Step();
    auto* es = eng().GetSystem<EventSystem>();
    const Vec2 atPanel = kCentre, atPlain = kCentre + Vec2(200, 0);

    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 at;
        Object* want;
    };
    const Step steps[] = {
        {"as built", [] {}, atPanel, panel},
        {"a graphic joins", [&] { plain->AddComponent<Image>(); }, atPlain, plain},
        {"the graphic swapped for a group in one frame", [&] {
             // One component leaves and another joins, so the object has as many as before.
             // Noticing the change by their number alone would miss it.
             Destroy(panel->GetComponent<Image>());
             panel->AddComponent<CanvasGroup>();
             eng().Step();
         }, atPanel, nullptr},
        {"a group that lets taps through", [&] { plain->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         atPlain, nullptr},
        {"a mask above that leaves it out", [&] {
             // Blocking is turned on again so that only the mask can hide Plain. The holder then
             // shrinks to x from -50 to 50, while Plain spans 150 to 250; at its old width of 720
             // the mask would still have let Plain in.
             plain->GetComponent<CanvasGroup>()->blocksRaycasts = true;
             holder->AddComponent<Mask>();
             holder->GetComponent<RectTransform>()->sizeDelta = {100, 100};
         }, atPlain, nullptr},
    };
    for (const Step& s : steps) {
        // Apart from the step that destroys a component, no frame passes between change and query,
        // so the raycast must pick up the change by itself.
        s.change();
        EXPECT_EQ(es->RaycastUI(s.at), s.want) << s.what;
    }
}
