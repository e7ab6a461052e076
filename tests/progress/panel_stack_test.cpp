// The panel stack over the persistent canvas, the button wiring and feedback, the toast and the
// hub's delayed actions.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "progress/Ani_button_Click.h"
#include "progress/ButtonExtension.h"
#include "progress/ProgressScenes.h"
#include "progress/SlilderIconContral.h"
#include "progress/UpdateScale.h"
#include "progress/UiBuild.h"
#include "progress/mFunctionManager.h"

namespace {

using engine::Object;
using screens_test::GameRun;

// A panel made anew at each push: its exit fades it out and destroys it.
class FadingPanel : public BasePanel {
public:
    // The base exit runs first, then the fade that ends in the object's destruction, so the panel
    // lives on for some frames after its pop. The test that pushes it again during its fade
    // depends on that window.
    void OnExit() override {
        BasePanel::OnExit();
        FadeOutAndDestroy(UIPanelType::LivePanel);
    }
};

// Each test starts with the canvas built and the map's panel already open at the bottom of the
// stack. Pushes and pops in a test therefore count from one panel, not from zero.
class PanelManager : public ::testing::Test {
protected:
    void SetUp() override {
        // This factory makes a push of LivePanel create a FadingPanel. The instance on the stack
        // is called "LivePanel(Clone)", so tests compare against that name and not the one given
        // here.
        engine::Templates::Register("UIPanel/LivePanel", [] {
            Object* o = engine::CreateObject("LivePanel");
            o->AddComponent<FadingPanel>();
            return o;
        });
        // The canvas has to outlive scene loads. The step after it gives the app root the frame in
        // which it pushes MainMenuPanel; without it the stack would still be empty when a test
        // begins.
        engine::DontDestroyOnLoad(progress::BuildUIManage());
        run.Step();
    }
    UIManager& ui() { return UIManager::Instance(); }
    // Reads the cached panel without a null check, so it may be asked only for a type that has
    // been pushed and whose object still exists.
    float Alpha(UIPanelType t) { return ui().CachedPanel(t)->GetCanvasGroup()->alpha; }
    // As a member it is constructed before SetUp runs, which already creates objects and steps it.
    GameRun run;
};

TEST_F(PanelManager, PushesAndPopsAsTheTableSays) {
    // The app root pushed the map's panel when the canvas started.
    ASSERT_EQ(GameRun::Panels(), "MainMenuPanel");
    // PopShow and PopHide are PopPanel(true) and PopPanel(false): both remove the top panel, but
    // only the first resumes the one below. Gone destroys a panel's object without telling the
    // stack.
    enum Op { Push, PopShow, PopHide, Gone };
    using T = UIPanelType;
    struct Row {
        Op op;
        T type;
        const char* panels;     // open panels after the step, bottom first
        float menuAlpha;        // the map's panel
        const char* what;
    };
    // The rows share one stack, so each starts from what the row before left and their order
    // matters. After the PopHide row the map's panel is still open with alpha 0; pushing the same
    // type again enters that same object, which brings its alpha to 1 although it also stands
    // below itself.
    const Row rows[] = {
        {Push, T::ShopPanel, "MainMenuPanel ShopPanel", 0, "a push pauses the panel below"},
        {PopShow, T::ShopPanel, "MainMenuPanel", 1, "a pop that shows the one below resumes it"},
        {Push, T::ShopPanel, "MainMenuPanel ShopPanel", 0, "a kept panel comes back from the cache"},
        {PopHide, T::ShopPanel, "MainMenuPanel", 0, "a pop that does not show leaves it hidden"},
        {Push, T::MainMenuPanel, "MainMenuPanel MainMenuPanel", 1, "a kept type pushed twice stands twice"},
        {PopShow, T::MainMenuPanel, "MainMenuPanel", 1, "and takes two pops"},
        {Push, T::UseInfoPanel, "MainMenuPanel UseInfoPanel", 0, ""},
        {Push, T::TaskSystemPanel, "MainMenuPanel UseInfoPanel TaskSystemPanel", 0, ""},
        {Gone, T::UseInfoPanel, "MainMenuPanel TaskSystemPanel", 0, "an entry whose object is gone is skipped"},
        {PopShow, T::TaskSystemPanel, "MainMenuPanel", 1, "the pop resumes the live one below the gone one"},
    };
    for (const Row& r : rows) {
        switch (r.op) {
            case Push: ui().PushPanel(r.type); break;
            case PopShow: ui().PopPanel(true); break;
            case PopHide: ui().PopPanel(false); break;
            // Takes the middle panel of three away without a pop. The next PopShow must then
            // resume MainMenuPanel, two places down, and not the entry that has lost its object.
            case Gone: engine::Destroy(ui().CachedPanel(r.type)->gameObject()); break;
        }
        // A frame passes before the checks, so an object destroyed by this row is gone when the
        // open panels are listed.
        run.Step();
        EXPECT_EQ(GameRun::Panels(), r.panels) << r.what;
        EXPECT_EQ(Alpha(T::MainMenuPanel), r.menuAlpha) << r.what;
    }
    // The peek panel is the top one only when something lies below it; the bottom panel alone
    // gives null, so callers have to handle that even while a panel is open.
    EXPECT_EQ(ui().GetPeekPanel(), nullptr) << "one panel open: no peek";
    ui().PushPanel(T::ShopPanel);
    EXPECT_EQ(ui().GetPeekPanel(), ui().CachedPanel(T::ShopPanel));
    EXPECT_EQ(ui().CachedPanel(T::ShopPanel)->transform()->parent()->gameObject()->name(), "UIManage");
}

TEST_F(PanelManager, TheLastPopFreesTheMap) {
    // Set by hand so that there is something to clear. The first pop must leave it alone because
    // MainMenuPanel remains; the second empties the stack and must reset it.
    MapCamera::isBanMove = true;
    ui().PushPanel(UIPanelType::ShopPanel);
    ui().PopPanel(true);
    EXPECT_TRUE(MapCamera::isBanMove) << "the map's panel is still open";
    ui().PopPanel(true);
    EXPECT_FALSE(MapCamera::isBanMove);
    EXPECT_EQ(ui().GetOpeningPanel(), "");
    ui().PopPanel(true);  // nothing open: nothing happens
    ui().DestroyPanel(UIPanelType::RatePanel);  // nothing cached: nothing happens
    EXPECT_EQ(ui().StackCount(), 0u);
}

// The fade lasts 0.3 s and the second push comes after 0.1 s. That push must reuse the same object
// and cancel the fade, or the stack would hold a panel that is destroyed 0.2 s later.
TEST_F(PanelManager, APanelPushedAgainDuringItsExitFadeStaysOpen) {
    ui().PushPanel(UIPanelType::LivePanel);
    BasePanel* lives = ui().CachedPanel(UIPanelType::LivePanel);
    ui().PopPanel(true);
    run.Step(6);  // 0.1 s into its 0.3 s fade
    ASSERT_TRUE(lives->IsFadingOut());
    // FadingPanel overrides only its exit, so the test sets the flag itself.
    MapCamera::isBanMove = true;  // what the lives panel's enter does
    ui().PushPanel(UIPanelType::LivePanel);
    EXPECT_EQ(ui().CachedPanel(UIPanelType::LivePanel), lives) << "the fading one is entered again";
    // One second is well past the end of the old fade, so a fade that had not been cancelled would
    // have destroyed the panel by now.
    run.Step(60);
    ASSERT_EQ(ui().GetOpeningPanel(), "LivePanel(Clone)") << "the panel is not destroyed under the stack";
    EXPECT_EQ(lives->GetCanvasGroup()->alpha, 1);
    ui().PopPanel(true);
    run.Step(30);
    EXPECT_EQ(ui().CachedPanel(UIPanelType::LivePanel), nullptr) << "a full fade destroys it";
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel");
    // This pops the last entry. The flag can clear only if the repeated push and pop left no stray
    // LivePanel entry behind.
    ui().PopPanel(true);
    EXPECT_FALSE(MapCamera::isBanMove) << "the map is not left frozen";
}

// The factory gives an object with no panel component. The push must log one error and leave the
// stack as it was, with no empty entry on top of the map's panel.
TEST_F(PanelManager, ATemplateWithoutAPanelOpensNothing) {
    engine::Templates::Register("UIPanel/RatePanel", [] { return engine::CreateObject("RatePanel"); });
    engine::LogCapture log;
    ui().PushPanel(UIPanelType::RatePanel);
    EXPECT_EQ(GameRun::Panels(), "MainMenuPanel");
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PanelManager, ANewerToastReplacesTheOlderAtOnce) {
    engine::Transform* canvas = ui().CanvasTranfrom();
    ui().popMessage(canvas, "first", false);
    Object* first = ui().CurrentToast();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->Find("img_heart")->activeSelf());
    // Ten frames are about 0.17 s, so the first toast is still popping in when the second arrives.
    run.Step(10);
    ui().popMessage(canvas, "second", true);
    Object* second = ui().CurrentToast();
    EXPECT_TRUE(second->Find("img_heart")->activeSelf());
    EXPECT_EQ(second->Find("Text")->GetComponent<engine::Text>()->text, "second");
    // The replaced toast gets a frame to disappear before objects are counted. From here on
    // `first` may no longer be used.
    run.Step();
    int toasts = 0;
    for (Object* o : engine::AllObjects()) toasts += o->name() == "popMessage(Clone)";
    EXPECT_EQ(toasts, 1);
    // The three stages add up to 2.1 s, and 180 frames are 3 s, so the toast has ended and the
    // manager must have let go of it.
    run.Step(60 * 3);  // pop in 0.3 s, stay 1.5 s, shrink 0.3 s
    EXPECT_EQ(ui().CurrentToast(), nullptr);
}

// Both cameras exist throughout, so the result shows a choice by load type and not a fallback to
// whichever camera is there: game takes "Main Camera_UI", map takes "Main Camera".
TEST_F(PanelManager, TheCanvasTakesTheSceneCamera) {
    auto* canvas = ui().CanvasTranfrom()->gameObject()->GetComponent<engine::Canvas>();
    engine::CreateObject("Main Camera_UI")->AddComponent<engine::Camera>();
    engine::CreateObject("Main Camera")->AddComponent<engine::Camera>();
    ui().switchCamera(loadingPanel::LoadpanelType::game);
    EXPECT_EQ(canvas->worldCamera()->gameObject()->name(), "Main Camera_UI");
    ui().switchCamera(loadingPanel::LoadpanelType::map);
    EXPECT_EQ(canvas->worldCamera()->gameObject()->name(), "Main Camera");
}

// --- buttons ---

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = engine::CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        run.Step();
    }
    // The name also serves as the label. The step lets the new button start before a test taps it.
    Object* MakeButton(const char* name, engine::Vec2 pos, std::function<void()> action) {
        Object* b = uibuild::TextButton(canvas->transform(), name, pos, {200, 100}, engine::Color::White(), name,
                                        std::move(action));
        run.Step();
        return b;
    }
    GameRun run;
    Object* canvas = nullptr;
    // The middle of the 720 x 1280 screen, where a button placed at {0, 0} on the canvas is found.
    static constexpr engine::Vec2 kCentre{360, 640};
};

TEST_F(Buttons, APanelThatWiresAgainRunsItsActionOnce) {
    int first = 0, second = 0;
    Object* b = MakeButton("Ok", {0, 0}, [&] { ++first; });
    // A kept panel wires its buttons at every enter.
    ButtonExtension::SettingButton(b->transform(), [&] { ++second; });
    // SettingButton replaces the action it set before instead of adding one. After three wirings a
    // tap raises `second` to 1 and leaves `first` at 0.
    ButtonExtension::SettingButton(b->transform(), [&] { ++second; });
    run.TapAt(kCentre);
    EXPECT_EQ(first, 0) << "the action given last is the one";
    EXPECT_EQ(second, 1);

    // Listeners added some other way add up, and IsClean removes them.
    int other = 0;
    b->GetComponent<engine::Button>()->onClick.AddListener([&] { ++other; });
    // Twenty frames, about 0.33 s, outlast the button's lock after a tap; a sooner tap would be
    // swallowed and the counts would not move.
    run.Step(20);
    run.TapAt(kCentre);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(second, 2);
    // With the last argument true the listener added directly is removed too, so the next tap
    // raises `second` to 3 while `other` stays at 1.
    ButtonExtension::SettingButton(b->transform(), [&] { ++second; }, true);
    run.Step(20);
    run.TapAt(kCentre);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(second, 3);
}

TEST_F(Buttons, ATapLocksTheButtonForAQuarterSecond) {
    int taps = 0;
    MakeButton("Buy", {0, 0}, [&] { ++taps; });
    run.TapAt(kCentre);
    run.TapAt(kCentre);  // two frames later: still locked
    EXPECT_EQ(taps, 1);
    // The lock lasts 0.25 s, or 15 frames, so the third tap counts and the total is 2, not 3.
    run.Step(20);
    run.TapAt(kCentre);
    EXPECT_EQ(taps, 2);
}

TEST_F(Buttons, PressLookAndTheMapFlags) {
    Object* plain = MakeButton("Plain", {-200, 0}, [] {});
    Object* through = MakeButton("Through", {200, 0}, [] {});
    // With this set, a press holds the map still. MapClickActive goes off during a press with or
    // without it.
    through->GetComponent<Ani_button_Click>()->IsPenetrate = true;
    struct Case {
        Object* button;
        engine::Vec2 at;
        bool mapMoveWhilePressed;
    };
    for (const Case& c : {Case{plain, kCentre + engine::Vec2(-200, 0), true},
                          Case{through, kCentre + engine::Vec2(200, 0), false}}) {
        engine::Input::FeedPointerDown(c.at);
        // Half a second of holding lets the shrink to 0.9 finish before the scale is read; the
        // wait after the release does the same for the way back.
        run.Step(30);
        EXPECT_EQ(mUGUIContranl::MapMove, c.mapMoveWhilePressed) << c.button->name();
        EXPECT_FALSE(mUGUIContranl::MapClickActive);
        EXPECT_NEAR(c.button->transform()->localScale().x, 0.9f, 1e-3) << "pressed: smaller";
        engine::Input::FeedPointerUp(c.at);
        run.Step(30);
        EXPECT_TRUE(mUGUIContranl::MapMove);
        EXPECT_TRUE(mUGUIContranl::MapClickActive);
        EXPECT_NEAR(c.button->transform()->localScale().x, 1, 1e-3) << "released: back";
    }
}

TEST_F(Buttons, PopInAndIconRowFade) {
    Object* pop = uibuild::Rect(canvas->transform(), "Pop", {0, 0}, {100, 100});
    // The object is inactive while the component is added, so activating it is what starts the
    // animation, from scale 1.5.
    pop->SetActive(false);
    pop->AddComponent<UpdateScale>();
    pop->SetActive(true);
    EXPECT_FLOAT_EQ(pop->transform()->localScale().x, 1.5f);
    run.Step(16);
    EXPECT_NEAR(pop->transform()->localScale().x, 1, 1e-3) << "normal size after 0.25 s";

    Object* row = uibuild::Rect(canvas->transform(), "Row", {0, 0}, {400, 100});
    Object* icons = uibuild::Rect(row->transform(), "Background", {0, 0}, {400, 100});
    std::vector<engine::CanvasGroup*> groups;
    for (int i = 0; i < 4; ++i)
        groups.push_back(uibuild::Rect(icons->transform(), "Icon", {0, 0}, {50, 50})->AddComponent<engine::CanvasGroup>());
    row->AddComponent<SlilderIconContral>();
    // After two frames only the tail of the row has begun to fade. After 20 frames in all, about
    // 0.33 s, each of the four icons must have reached 0.
    run.Step(2);
    EXPECT_LT(groups[3]->alpha, 1) << "the last icon goes first";
    EXPECT_EQ(groups[0]->alpha, 1);
    run.Step(18);  // 0.3 s
    for (auto* g : groups) EXPECT_NEAR(g->alpha, 0, 1e-3);
}

// --- the hub ---

TEST(Hub, ADelayedActionEndsWithItsHostObjectNotWithItsComponent) {
    GameRun run;
    struct Case {
        const char* what;
        std::function<void(Object*, engine::Component*)> act;
        bool runs;
    };
    const Case cases[] = {
        {"host untouched", [](Object*, engine::Component*) {}, true},
        {"host object deactivated", [](Object* o, engine::Component*) { o->SetActive(false); }, false},
        {"host object destroyed", [](Object* o, engine::Component*) { engine::Destroy(o); }, false},
        {"only the component disabled", [](Object*, engine::Component* c) { c->SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        Object* host = engine::CreateObject("host");
        auto* comp = host->AddComponent<BasePanel>();
        int ran = 0;
        comp->StartCoroutine(mFunctionManager::IE_delayAction([&ran] { ++ran; }, 0.5f));
        // The action is due after 30 frames. The host is changed at frame 10 and the check comes
        // at frame 50, so a surviving action has had time to run.
        run.Step(10);
        c.act(host, comp);
        run.Step(40);
        EXPECT_EQ(ran, c.runs ? 1 : 0) << c.what;
    }
    mFunctionManager* hub = mFunctionManager::Instance();
    EXPECT_EQ(hub->GetDelayTime(0.5f).seconds, 0.5f);
    EXPECT_EQ(hub->Dic_delaytime.size(), 1u);
    // Asking again for the same length reuses the stored wait, so the dictionary does not grow.
    hub->GetDelayTime(0.5f);
    EXPECT_EQ(hub->Dic_delaytime.size(), 1u) << "one wait per length";
}

}  // namespace
