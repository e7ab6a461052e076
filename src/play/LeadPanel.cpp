/*
 * Runs the scripted tutorials that certain levels open with. SetUpScript turns the level number
 * into a list of steps with a done flag for each; the coroutine IE_LevelLeadStep runs a step, then
 * looks at its flag every kBindDelay seconds and moves on once it is set. BindTaps attaches the
 * taps that set these flags, while the element cards bind their own. The game logic is switched
 * off at the start and on again by a tap or by EndLead, which closes the panel. SetLeadMode is a
 * separate hint window with its own modes and does not use the step list.
 */
#include "play/LeadPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/event_system.h"
#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "field/CreatSpine.h"
#include "field/MGameSwitch.h"
#include "play/DarkEffect.h"
#include "play/LeadClickLogic.h"
#include "play/ThreadManager.h"
#include "play/Tutorial.h"
#include "play/mainscript.h"
#include "field/Grid.h"
#include "progress/AnimationManager.h"
#include "progress/GetGameData.h"
#include "progress/InitScript.h"
#include "progress/UIManager.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

constexpr float kScreenW = engine::Camera::kScreenWidth, kScreenH = engine::Camera::kScreenHeight;
// Where a shot bubble's centre turns at a side wall (the wall's inner face less a bubble's radius).
constexpr float kWallX = 3.9f - 0.35f;

/// A world point in the panel's canvas units (0 at the screen's centre).
Vec2 CanvasPoint(Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the fallback is the screen's middle, which the subtraction turns into
    // {0, 0}. One screen unit counts as one canvas unit here; only the origin moves.
    Vec3 s = cam ? cam->WorldToScreenPoint(world) : Vec3{kScreenW / 2, kScreenH / 2, 0};
    return {s.x - kScreenW / 2, s.y - kScreenH / 2};
}

// A missing object, or one without a RectTransform, is passed over, so callers can hand in the
// result of a Find unchecked.
void Place(Object* ui, Vec2 at) {
    if (auto* rt = ui ? ui->GetComponent<engine::RectTransform>() : nullptr) rt->SetAnchoredPosition(at);
}

// The colour is replaced as a whole by black. The steps use 0.7 to darken the level behind a
// window and 0.01 to leave it practically clear while the image stays in place.
void Tint(Object* o, float alpha) {
    if (auto* image = o ? o->GetComponent<engine::Image>() : nullptr) image->SetColor({0, 0, 0, alpha});
}

// The step windows keep their pages as children 0 and 1. An index out of range gives null and does
// not reach GetChild.
Object* ChildAt(Object* o, int i) {
    if (!o || i < 0 || i >= o->transform()->childCount()) return nullptr;
    return o->transform()->GetChild(i)->gameObject();
}

// An existing component is reused, so handlers gather in one place; null comes back only for a
// null object.
engine::PointerListeners* Listeners(Object* o) {
    if (!o) return nullptr;
    auto* l = o->GetComponent<engine::PointerListeners>();
    return l ? l : o->AddComponent<engine::PointerListeners>();
}

void SetText(Object* root, const std::string& path, const std::string& text) {
    Object* o = root ? root->Find(path) : nullptr;
    if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

/// The level's canvas, where the boost buttons and the moves counter are.
Object* LevelCanvas() { return engine::Find(scene_names::kCanvas); }

/// A window's buttons take taps once they are bound (a button that shows unlocks itself).
void Unbound(Object* window) {
    // The argument true takes in inactive children too, so the buttons of a page that is still
    // hidden are locked as well.
    if (window)
        for (auto* b : window->GetComponentsInChildren<engine::Button>(true)) b->interactable = false;
}

// Null means no level controller, no launcher grid or an empty launcher, and callers must be ready
// for it.
Object* LauncherBubble() {
    mainscript* ms = mainscript::Instance.get();
    Grid* cat = ms ? ms->GetBoxCatapult_Grid() : nullptr;
    return cat ? cat->Busy() : nullptr;
}

/// Where a shot from `from` aimed at the side wall turns to reach `to` (the target mirrored in the
/// wall lies on the first leg's line).
Vec3 BouncePoint(Vec3 from, Vec3 to) {
    // Example: from {0, -3.9} to {-2.7, 1.5} the wall is -3.55 and the mirrored x is -7.1 + 2.7 =
    // -4.4. So t = 3.55 / 4.4, about 0.81, and the turn lies at y -3.9 + 5.4 * 0.81, about 0.46.
    // The start must lie between the walls and the target short of its wall, or the division and
    // the order of points lose their meaning. A target at x 0 uses the right wall.
    const float wall = to.x < 0 ? -kWallX : kWallX;
    Vec3 mirror{2 * wall - to.x, to.y, 0};
    float t = (wall - from.x) / (mirror.x - from.x);
    return {wall, from.y + (mirror.y - from.y) * t, 0};
}

/// The bubble of the launcher's colour that a shot off a side wall reaches best: the lowest one
/// whose second leg rises clearly from the wall, nearest the wall among equals.
Object* WallShotTarget(const std::string& tag, Vec3 from) {
    Object* best = nullptr;
    for (Object* o : engine::FindGameObjectsWithTag(tag)) {
        Vec3 p = o->transform()->position();
        // The launcher's own bubble carries the same tag, so it has to be ruled out by identity.
        // Bubbles lower than y -2, or further out than x 3.25 on either side, are passed over too.
        if (p.y < -2 || o == LauncherBubble() || std::fabs(p.x) > kWallX - 0.3f) continue;
        Vec3 turn = BouncePoint(from, p);
        // The turn must not lie below -2, and the second leg must climb at least 0.4. The example
        // in BouncePoint climbs from 0.46 to 1.5, about 1.04, and passes.
        if (turn.y < -2 || p.y - turn.y < 0.4f) continue;
        if (!best) {
            best = o;
            continue;
        }
        Vec3 b = best->transform()->position();
        // Heights within 0.1 count as one row, and there the bubble nearer a side wall wins. A
        // bubble at y 1.05 and x 3 replaces one at y 1.0 and x 1, but one at y 1.2 does not.
        if (p.y < b.y - 0.1f || (std::fabs(p.y - b.y) <= 0.1f && std::fabs(p.x) > std::fabs(b.x))) best = o;
    }
    return best;
}

}  // namespace

LeadPanel* LeadPanel::Current() { return current_.get(); }

void LeadPanel::OnEnter() {
    BasePanel::OnEnter();
    // The panel entered last is the current one; OnExit compares against this before it clears the
    // reference.
    current_ = this;
    // The tutorial takes over from the level's help card.
    Tutorial::HideShown();
    ThreadManager::GetExistLeadPanelStatue(true);
}

// Undoes what a script may have left on, whichever level it was for: the swap ban, the spotlight
// and the wall tap area. Those live outside this panel, so destroying the panel would not remove
// them.
void LeadPanel::OnExit() {
    BasePanel::OnExit();
    UIManager::Instance().DestroyPanel(UIPanelType::LeadPanel);
    MGameSwitch::LeadManager::IsBanChangeBall(false);
    Spotlight({});
    if (Object* cam = engine::Find(scene_names::kMainCameraUI))
        if (Object* area = cam->Find("Lead3Click")) area->SetActive(false);
    engine::Destroy(gameObject());
    // A newer panel may have taken the reference by now, and it must not lose it when an older one
    // leaves.
    if (current_.get() == this) current_.reset();
    ThreadManager::GetExistLeadPanelStatue(false);
}

// The order matters: the coroutine ends at once on an empty list, so the steps must be in it
// before it starts.
void LeadPanel::Start() {
    SetUpScript();
    StartCoroutine(IE_LevelLeadStep());
}

void LeadPanel::SetUpScript() {
    MGameSwitch::GetGameLogicActiveStatue(false);
    List_levelLeadStep.clear();
    List_levelleadStepBool.clear();
    // No boost is free but the one this tutorial gives; the buttons show their stock again.
    MGameSwitch::PropManage::GetInfiniteColorBall(false);
    MGameSwitch::PropManage::GetInfiniteFireball(false);
    MGameSwitch::PropManage::GetInfiniteAddFiveBall(false);
    if (InitScript* init = InitScript::Instance) {
        // Writing a count back with its own value leaves the stock as it is; the call is made for
        // what the setter shows on the button.
        init->FiveBallsBoost(init->FiveBallsBoost());
        init->ColorBallBoost(init->ColorBallBoost());
        init->FireBallBoost(init->FireBallBoost());
    }
    level_ = GetGameData::GetOpeningLevel();
    // A step is kept as a member pointer wrapped in a closure, so the coroutine can call it
    // without knowing the level.
    auto add = [this](void (LeadPanel::*step)()) { List_levelLeadStep.push_back([this, step] { (this->*step)(); }); };
    bool binds = true;
    switch (level_) {
        case 1:
            add(&LeadPanel::ShowLeadWindow);
            add(&LeadPanel::LeadPlaySwipeScreen);
            break;
        case 2: add(&LeadPanel::LeadPlayChangeball); break;
        case 3:
            add(&LeadPanel::LeadPlayShowBallAgainstTheWall);
            // The path is laid for the colour now in the launcher, and a swap would make it point
            // to the wrong bubble. The ban lasts until OnExit.
            MGameSwitch::LeadManager::IsBanChangeBall(true);
            if (Object* cam = engine::Find(scene_names::kMainCameraUI))
                if (Object* area = cam->Find("Lead3Click"); area && !area->GetComponent<LeadClickLogic>())
                    area->AddComponent<LeadClickLogic>();
            break;
        case 7: add(&LeadPanel::ShowLead7Window); break;
        case 8:
        case 13:
        case 18: {
            add(&LeadPanel::LeadPlayUseProp_Rainbow_showWindows);
            add(&LeadPanel::LeadPlayUseProp_Rainbow_Step2);
            MGameSwitch::LeadManager::IsBanChangeBall(true);
            // Inside this case whatever is not 8 or 13 is taken as 18. FireBoost, the picture
            // index, the texts and the marked button split the levels in the same way, so another
            // boost level has to be added in each place.
            BoostType free = level_ == 8 ? BoostType::ColorBallBoost
                             : level_ == 13 ? BoostType::FiveBallsBoost : BoostType::FireBallBoost;
            if (free == BoostType::ColorBallBoost) MGameSwitch::PropManage::GetInfiniteColorBall(true);
            if (free == BoostType::FiveBallsBoost) MGameSwitch::PropManage::GetInfiniteAddFiveBall(true);
            if (free == BoostType::FireBallBoost) MGameSwitch::PropManage::GetInfiniteFireball(true);
            InitScript::UIShowBallBoost(free, InitScript::BallBoostUIStatue::Infinite);
            break;
        }
        case 21:
        case 41:
        case 61:
        case 76:
            add(&LeadPanel::AddElementLead);
            binds = false;  // the card binds its own tap
            break;
        default:
            // No script: the panel must not stay open over a level that can never go on.
            binds = false;
            break;
    }
    // EndLead closes every script: level 1 gets three steps, level 2 gets two. A level without a
    // script gets this one alone, and the coroutine runs it straight away.
    add(&LeadPanel::EndLead);
    // The flags are made after the last step is added, so both lists have the same length. The
    // taps set only flags 0 and 1 of the tutorial steps, never EndLead's own.
    List_levelleadStepBool.assign(List_levelLeadStep.size(), false);
    if (binds) {
        engine::Ref<LeadPanel> self = this;
        // The first step has to show its window before BindTaps can find the buttons in it, hence
        // the delay. The reference is tested in case the panel has gone by then.
        StartCoroutine(mFunctionManager::IE_delayAction(
            [self] {
                if (self) self->BindTaps();
            },
            kBindDelay));
    }
}

// An index outside the list is ignored and setting a flag twice changes nothing. A flag set ahead
// of its turn is kept, and the coroutine then leaves that step right after running it.
void LeadPanel::Done(size_t step) {
    if (step < List_levelleadStepBool.size()) List_levelleadStepBool[step] = true;
}

// Binds the taps for the whole script in one go, including those on pages that are still hidden,
// so a later page needs no binding when it appears.
void LeadPanel::BindTaps() {
    engine::Ref<LeadPanel> self = this;
    // The step number and the logic flag are captured by value, because the handler runs long
    // after this function has returned.
    auto press = [self](size_t step, bool logicOn) {
        return [self, step, logicOn](const engine::PointerEvent&) {
            if (!self) return;
            self->Done(step);
            if (logicOn) MGameSwitch::GetGameLogicActiveStatue(true);
        };
    };
    auto click = [](Object* o, std::function<void()> action) {
        // The listener goes on before the button is unlocked, so no tap can be taken without an
        // action behind it.
        if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) {
            b->onClick.AddListener(std::move(action));
            b->interactable = true;
        }
    };
    Object* win = nullptr;
    switch (level_) {
        case 1:
            win = Lead1.get();
            click(win ? win->Find("Step1/btn") : nullptr, [self] {
                if (self) self->Done(0);
            });
            // This acts on the press itself, not on the release, and starts the game logic at
            // once, before the coroutine gets round to closing the panel.
            if (auto* l = Listeners(win ? win->Find("Step2") : nullptr)) l->onDown.push_back(press(1, true));
            break;
        case 2:
            win = EampLead2.get();
            click(win ? win->Find("Step/Point") : nullptr, [self] {
                if (!self) return;
                self->Done(0);
                MGameSwitch::GetGameLogicActiveStatue(true);
            });
            break;
        case 3:
            win = Lead3Windows.shown.get();
            if (auto* l = Listeners(win ? win->Find("Line/Point2/point (16)/Image") : nullptr))
                l->onDown.push_back(press(0, true));
            break;
        case 7:
            // Here the release counts, so the game logic does not come back while this touch is
            // still down.
            if (auto* l = Listeners(Lead7Windows.shown.get())) l->onUp.push_back(press(0, true));
            break;
        case 8:
        case 13:
        case 18:
            win = Lead8Windows.shown.get();
            click(win ? win->Find("Step/btn") : nullptr, [self] {
                if (self) self->Done(0);
            });
            if (auto* l = Listeners(win ? win->Find("Step2/Shade/ClickArea") : nullptr))
                l->onDown.push_back([self](const engine::PointerEvent&) {
                    // Flag 1 also guards against a second press: without the test, tapping again
                    // before the panel closes would fire the boost twice.
                    if (!self || self->List_levelleadStepBool.size() < 2 || self->List_levelleadStepBool[1]) return;
                    self->Done(1);
                    MGameSwitch::LeadManager::IsBanChangeBall(false);
                    // The game logic stays off at this point; EndLead switches it on when the
                    // coroutine next looks at the flags.
                    self->FireBoost();
                });
            break;
        default: break;
    }
}

// Uses the menu component on the level's canvas. Without it no boost is fired, though the tap has
// already marked the step done.
void LeadPanel::FireBoost() {
    Object* canvas = LevelCanvas();
    auto* menu = canvas ? canvas->GetComponent<AnimationManager>() : nullptr;
    if (!menu) return;
    if (level_ == 8) menu->ColorBallBoost();
    else if (level_ == 13) menu->FiveBallsBoost();
    else menu->FireBallBoost();
}

// Does the same as the press bound to "point (16)" in BindTaps. Both may arrive, in either order,
// since setting the flag and the switch again changes nothing.
void LeadPanel::Lead3ClickLogic() {
    Done(0);
    MGameSwitch::GetGameLogicActiveStatue(true);
}

engine::Routine LeadPanel::IE_LevelLeadStep() {
    if (List_levelLeadStep.empty()) co_return;
    size_t step = 0;
    step_ = 0;
    // The first step waits for no flag; each later one runs when the step before it is done.
    List_levelLeadStep[step]();
    for (;;) {
        // A loop rather than a single test, so flags set between two looks are used up together.
        // With flags {true, true, false}, step 1 and then step 2 run in the same pass.
        while (step < List_levelleadStepBool.size() && List_levelleadStepBool[step]) {
            if (++step >= List_levelLeadStep.size()) co_return;
            step_ = static_cast<int>(step);
            List_levelLeadStep[step]();
        }
        co_await engine::WaitForSeconds(kBindDelay);
    }
}

// ---- the steps ---------------------------------------------------------------------------------

void LeadPanel::Named(const std::string& name) {
    stepName_ = name;
    engine::Log::Info(name);
}

Object* LeadPanel::Show(const std::string& path) {
    // An empty path or an unregistered template gives null, so each step tests the result before
    // it goes on.
    if (path.empty() || !engine::Templates::Has(path)) return nullptr;
    Object* o = engine::Instantiate(path, transform());
    if (auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr) rt->SetAnchoredPosition({0, 0});
    // Buttons stay locked until BindTaps has given them an action.
    Unbound(o);
    return o;
}

// The list replaces the earlier one entirely, so an empty list clears the spotlight. Without a
// DarkEffect on the UI camera nothing is darkened.
void LeadPanel::Spotlight(const std::vector<std::pair<Object*, int>>& holes) {
    for (auto& m : marks_)
        if (m) engine::Destroy(m.get());
    marks_.clear();
    Object* cam = engine::Find(scene_names::kMainCameraUI);
    auto* dark = cam ? cam->GetComponent<DarkEffect>() : nullptr;
    if (!dark) return;
    dark->_items.clear();
    // Null targets are dropped here, which lets the steps pass bubbles and buttons that may be
    // absent.
    for (auto [target, radius] : holes)
        if (target) dark->_items.push_back({target, radius});
    // The effect is on only with at least one hole; otherwise the level would be covered with
    // nothing picked out.
    dark->SetEnabled(!dark->_items.empty());
    // Brings the holes into place now, without waiting for the effect's own next update.
    if (dark->enabled()) dark->UpdateItems();
}

void LeadPanel::ShowLeadWindow() {
    Named("ShowLeadWindow");
    Lead1 = Show(LevelLead_1);
    if (!Lead1) return;
    Tint(Lead1.get(), 0.7f);
    if (Object* first = ChildAt(Lead1.get(), 0)) first->SetActive(true);
    // Show has locked the buttons already, but a button unlocks itself when it is shown, so the
    // lock is repeated after the page is made active.
    Unbound(Lead1.get());
}

void LeadPanel::LeadPlaySwipeScreen() {
    Named("LeadPlaySwipeScreen");
    if (!Lead1) return;
    Tint(Lead1.get(), 0.01f);
    if (Object* first = ChildAt(Lead1.get(), 0)) first->SetActive(false);
    Object* second = ChildAt(Lead1.get(), 1);
    if (!second) return;
    second->SetActive(true);
    auto* button = second->GetComponent<engine::Button>();
    if (!button) return;
    button->interactable = false;
    // The closure keeps a checked reference, since the window may be destroyed during the 1.5
    // seconds.
    engine::Ref<engine::Button> b = button;
    StartCoroutine(mFunctionManager::IE_delayAction(
        [b] {
            if (b) b->interactable = true;
        },
        1.5f));
}

void LeadPanel::LeadPlayChangeball() {
    Named("LeadPlayChangeball");
    EampLead2 = Show(Lead2);
    if (!EampLead2) return;
    // The marked spot is the launcher's swap area.
    Object* change = engine::Find("Change");
    Object* point = EampLead2->Find("Step/Point");
    // "Change" is a world object made by BuildLauncher and the point is a canvas one, so the
    // position has to be converted.
    if (change && point) Place(point, CanvasPoint(change->transform()->position()));
    Object* second = nullptr;
    if (mainscript* ms = mainscript::Instance.get())
        if (Grid* g = ms->GetBoxSecond_Grid()) second = g->gameObject();
    Spotlight({{point, 95}, {second, 55}});
}

void LeadPanel::LeadPlayShowBallAgainstTheWall() {
    Named("LeadPlayShowBallAgainstTheWall");
    Lead3Windows.shown = Show(Lead3Windows.path);
    Object* win = Lead3Windows.shown.get();
    if (!win) return;
    // The path of a shot off the side wall: from the launcher to the wall, then up to a bubble of
    // the launcher's colour. Aiming at the wall point sends the bubble there.
    Object* shooter = LauncherBubble();
    Vec3 from = shooter ? shooter->transform()->position() : Vec3{0, -3.9f, 0};
    Object* target = shooter ? WallShotTarget(shooter->tag(), from) : nullptr;
    // If no bubble fits, the path goes to a fixed point on the left, so the window still shows a
    // complete bounce. The target stays null and simply gets no hole in the spotlight.
    Vec3 to = target ? target->transform()->position() : Vec3{-2.7f, 1.5f, 0};
    Vec3 bounce = BouncePoint(from, to);
    Object* first = win->Find("Line/Point1");
    Object* second = win->Find("Line/Point2");
    auto lay = [](Object* dots, Vec3 a, Vec3 b, bool withEnd) {
        if (!dots) return;
        const int n = dots->transform()->childCount();
        for (int i = 0; i < n; ++i) {
            // With 5 dots the fractions are 0, 0.2, 0.4, 0.6, 0.8 without the end and 0, 0.25,
            // 0.5, 0.75, 1 with it. The first leg leaves its end out because the second leg starts
            // there and would put another dot on the same place. The max keeps a single dot from
            // dividing by zero.
            float f = withEnd ? static_cast<float>(i) / std::max(1, n - 1) : static_cast<float>(i) / n;
            Place(ChildAt(dots, i), CanvasPoint({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0}));
        }
    };
    lay(first, from, bounce, false);
    // The second leg starts at the wall with the marked point "point (16)".
    lay(second, bounce, to, true);
    Object* mark = win->Find("Line/Point2/point (16)");
    // The hand stands 30 to the right of the wall point and 60 below it, so it points there
    // without covering it.
    if (Object* hand = win->Find("Finger")) Place(hand, CanvasPoint(bounce) + Vec2{30, -60});
    Object* cam = engine::Find(scene_names::kMainCameraUI);
    // The tap area hangs under the UI camera, not under this window, so it is switched on and
    // moved to the wall point separately.
    if (Object* area = cam ? cam->Find("Lead3Click") : nullptr) {
        area->SetActive(true);
        if (Object* spot = area->Find("Area")) Place(spot, CanvasPoint(bounce));
    }
    Spotlight({{shooter, 60}, {mark, 70}, {target, 60}});
}

void LeadPanel::ShowLead7Window() {
    Named("ShowLead7Window");
    Lead7Windows.shown = Show(Lead7Windows.path);
    if (!Lead7Windows.shown) return;
    Object* canvas = LevelCanvas();
    // The counter sits on a canvas of its own, so it is looked up by a parent and child path and
    // not through the level's canvas.
    Object* moves = engine::Find(std::string(scene_names::kCanvasMoves) + "/" + scene_names::kMoves);
    Object* goal = canvas ? canvas->Find("Target_Icon") : nullptr;
    Spotlight({{moves, 80}, {goal, 70}});
}

void LeadPanel::LeadPlayUseProp_Rainbow_showWindows() {
    Named("LeadPlayUseProp_Rainbow_showWindows");
    Lead8Windows.shown = Show(Lead8Windows.path);
    Object* win = Lead8Windows.shown.get();
    if (!win) return;
    Object* intro = ChildAt(win, 0);
    if (intro) intro->SetActive(true);
    Unbound(win);
    // The index into PropSprite follows the level: 8 gives 0, 13 gives 1 and 18 gives 2. If the
    // list is too short or the entry is empty, the window keeps the picture it came with.
    int picture = level_ == 8 ? 0 : level_ == 13 ? 1 : 2;
    if (Object* ball = intro ? intro->Find("prop_bg/ball") : nullptr)
        if (auto* image = ball->GetComponent<engine::Image>();
            image && picture < static_cast<int>(PropSprite.size()) && !PropSprite[picture].empty())
            image->sprite = engine::Sprite::Load(PropSprite[picture]);
    if (level_ == 8) {
        SetText(win, "Step/Text", "rainbow+bubble");
        SetText(win, "Step/Text (1)", "clear+the+group+of+near+bubbles");
    } else if (level_ == 13) {
        SetText(win, "Step/Text", "Extra+Bubbles");
        SetText(win, "Step/Text (1)", "get+5+extra+bubbles+to+fire");
    } else {
        SetText(win, "Step/Text", "fire+bubble");
        SetText(win, "Step/Text (1)", "shoot+to+burst+bubbles");
    }
}

void LeadPanel::LeadPlayUseProp_Rainbow_Step2() {
    Named("LeadPlayUseProp_Rainbow_Step2");
    Object* win = Lead8Windows.shown.get();
    if (!win) return;
    // Both pages belong to one window, so it is kept and only the page changes; BindTaps has
    // already looked up the taps of both through it.
    if (Object* intro = ChildAt(win, 0)) intro->SetActive(false);
    Tint(win, 0.01f);
    Object* step2 = ChildAt(win, 1);
    if (!step2) return;
    step2->SetActive(true);
    // The shade goes over the boost that this level makes free, wherever its button stands.
    const char* name = level_ == 8 ? scene_names::kColorBallButton
                       : level_ == 13 ? scene_names::kFiveMovesButton : scene_names::kFireBallButton;
    Object* canvas = LevelCanvas();
    Object* button = canvas ? canvas->Find(name) : nullptr;
    Object* shade = step2->Find("Shade");
    // "ClickArea" is a child of the shade, so moving the shade also puts the tap area over the
    // right button.
    if (button && shade) Place(shade, CanvasPoint(button->transform()->position()));
    Spotlight({{button, 60}});
}

void LeadPanel::AddElementLead() {
    Named("AddElementLead");
    Object* card = Show(kElementCardPath);
    card_ = card;
    if (!card) return;
    auto* button = card->GetComponent<engine::Button>();
    if (!button) button = card->AddComponent<engine::Button>();
    // The card is itself the button, and without a transition it does not change its look when
    // pressed.
    button->transition = engine::Selectable::Transition::None;
    engine::Ref<LeadPanel> self = this;
    button->onClick.AddListener([self] {
        if (self) self->Done(0);
    });
    Object* ball = card->Find("ElementBall");
    auto* ballImage = ball ? ball->GetComponent<engine::Image>() : nullptr;
    auto* ballRect = ball ? ball->GetComponent<engine::RectTransform>() : nullptr;
    Object* people = card->Find("People");
    auto* peopleRect = people ? people->GetComponent<engine::RectTransform>() : nullptr;
    // These helpers capture by reference, which holds only because they are called before this
    // function returns. Do not hand them to a listener or a coroutine.
    auto picture = [&](int index) {
        if (ballImage && index < static_cast<int>(ElementSprite.size()) && !ElementSprite[index].empty())
            ballImage->sprite = engine::Sprite::Load(ElementSprite[index]);
        if (ballRect) ballRect->sizeDelta = {64, 64};
    };
    auto animate = [&](const char* tag) {
        if (!ball) return;
        // A failed animation costs only the movement: it is logged, and the card goes on with its
        // still picture, text and tap.
        try {
            CreatSpine* maker = ball->GetComponent<CreatSpine>();
            if (!maker) maker = ball->AddComponent<CreatSpine>();
            maker->Creat(tag, ball, true);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("card animation: ") + e.what());
        }
    };
    std::string text;
    switch (level_) {
        case 21: text = "Drop Stones to keep going up !"; break;
        case 41: {
            text = "Transparent Bubbles will pop when you hit !";
            picture(1);
            if (peopleRect) peopleRect->SetAnchoredPosition({peopleRect->anchoredPosition().x, 346});
            const Vec2 at{-17.3f, 84.5f};
            if (ballRect) ballRect->SetAnchoredPosition(at);
            const float w = 64, h = 64;
            // With w and h at 64 the offsets are {-64, 0}, {64, 0}, {32, 55}, {-32, 55} and {0,
            // 110}. Together with the ball itself they form a pyramid of three, two and one. Rows
            // are 55 apart, less than a full 64, because each ball rests in the gap between two
            // below it.
            for (Vec2 d : {Vec2{-w, 0}, Vec2{w, 0}, Vec2{w / 2, h - 9}, Vec2{-w / 2, h - 9}, Vec2{0, 2 * h - 18}}) {
                Object* copy = engine::Instantiate(kElementBallPath, card->transform());
                if (!copy) continue;
                // A copy brings its own guide along; hiding it leaves just the original ball's
                // arrow on the card.
                if (Object* guide = ChildAt(copy, 0)) guide->SetActive(false);
                if (auto* image = copy->GetComponent<engine::Image>(); image && ballImage) image->sprite = ballImage->sprite;
                if (auto* rt = copy->GetComponent<engine::RectTransform>()) rt->sizeDelta = {w, h};
                Place(copy, at + d);
            }
            break;
        }
        case 61:
            text = "Hit the Fire Bubble to clear the group of near bubbles !";
            picture(2);
            animate("bomb");
            if (ballRect) ballRect->SetAnchoredPosition({234.3f, 301.5f});
            if (peopleRect) peopleRect->SetAnchoredPosition({peopleRect->anchoredPosition().x, -162.2f});
            break;
        case 76:
            text = "Hit the Light Bubble to remove all the bubbles on that Line !";
            picture(3);
            animate("lightning");
            // A shift from the template's own position, unlike levels 41 and 61, which set the
            // place outright.
            if (ballRect) ballRect->SetAnchoredPosition(ballRect->anchoredPosition() + Vec2{96, 55});
            break;
        default: break;
    }
    if (!text.empty()) SetText(card, "People/TextShow/Text", text);
    // Held as a checked reference because the card may be tapped away before the second is over.
    engine::Ref<Object> guide = card->Find("ElementBall/guide");
    StartCoroutine(mFunctionManager::IE_delayAction(
        [guide] {
            if (auto* a = guide ? guide->GetComponent<engine::Animator>() : nullptr) a->Play("Arrow_animation");
        },
        1.0f));
}

// Levels 8, 13 and 18 and the element cards reach this with the game logic still off, so it has to
// be switched on here; for the others it is a harmless repeat. This comes before the panel is
// popped, since leaving destroys it.
void LeadPanel::EndLead() {
    Named("EndLead");
    MGameSwitch::GetGameLogicActiveStatue(true);
    UIManager::Instance().PopPanel(false);
}

// ---- the hint window ---------------------------------------------------------------------------

void LeadPanel::SetLeadMode(LeadMode mode) {
    // The window's parts are looked up on first use, and a found "BG" marks that as done. This
    // keeps the continue button from getting a second listener, which would skip a mode at each
    // tap.
    if (!LeadBG1) {
        LeadBG1 = gameObject()->Find("BG");
        OtherBG = gameObject()->Find("OtherBG");
        People = gameObject()->Find("People");
        ContinueBtn = gameObject()->Find("ContinueBtn");
        mFinger = gameObject()->Find("Finger");
        if (Object* t = gameObject()->Find("People/TextShow/Text")) TextShow = t->GetComponent<engine::Text>();
        if (auto* b = ContinueBtn ? ContinueBtn->GetComponent<engine::Button>() : nullptr) {
            engine::Ref<LeadPanel> self = this;
            b->onClick.AddListener([self] {
                if (self) self->SetLeadMode(static_cast<LeadMode>(static_cast<int>(self->mLeadMode) + 1));
            });
        }
    }
    // The continue button asks for the current mode plus one, so values past the last mode arrive
    // here and leave the window as it is.
    if (static_cast<int>(mode) > 4) return;
    mLeadMode = mode;
    auto shown = [](const engine::Ref<Object>& o, bool on) {
        if (o) o->SetActive(on);
    };
    auto at = [](const engine::Ref<Object>& o, Vec2 p) { Place(o.get(), p); };
    auto scale = [](const engine::Ref<Object>& o, float s) {
        if (o) o->transform()->SetLocalScale({s, s, 1});
    };
    const std::string bounce = "Bounce through the\nwall,hit the higher\nposition bubble.";
    switch (mode) {
        case LeadMode::none:
            shown(LeadBG1, false);
            shown(OtherBG, false);
            shown(People, false);
            shown(ContinueBtn, false);
            break;
        case LeadMode::lead1:
            shown(LeadBG1, true);
            at(People, {19, 347});
            shown(People, true);
            if (TextShow) TextShow->text = "Click anywhere you\nwant to shoot.";
            break;
        case LeadMode::lead2:
            // The modes build on one another: this one moves People without showing it, relying on
            // lead1, and the next two rely on OtherBG being shown here. Entered out of order, a
            // mode would leave parts hidden.
            shown(LeadBG1, false);
            shown(OtherBG, true);
            at(OtherBG, {592, -70});
            at(People, {17, 133});
            if (TextShow) TextShow->text = bounce;
            shown(ContinueBtn, true);
            break;
        case LeadMode::lead3:
            // Only what differs from lead2 is set: the opening moves and grows, and the continue
            // button goes, so nothing in this window leads on to lead4 by itself.
            at(OtherBG, {2.2234f, -330.6f});
            scale(OtherBG, 3.327f);
            at(People, {17, 60});
            if (TextShow) TextShow->text = bounce;
            shown(ContinueBtn, false);
            break;
        case LeadMode::lead4:
            at(OtherBG, {136, 198});
            scale(OtherBG, 3.327f);
            at(People, {17, 336});
            if (TextShow) TextShow->text = bounce;
            break;
    }
}

// ---- what the player sees ----------------------------------------------------------------------

std::string LeadPanel::ShownText() const {
    std::string out;
    std::vector<engine::Text*> texts = gameObject()->GetComponentsInChildren<engine::Text>();
    for (engine::Text* t : texts) {
        // Disabled and empty texts are skipped before the separator is added, so "A", "" and "B"
        // give "A" and "B" on two lines with no blank one between.
        if (!t->isActiveAndEnabled() || t->text.empty()) continue;
        if (!out.empty()) out += "\n";
        out += t->text;
    }
    return out;
}
