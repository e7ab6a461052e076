/*
 * Turns the frame's pointer state into enter, exit, down, up and click calls on components.
 * AfterInput looks for an object under the pointer, first in the UI and then in the world through
 * the installed picker, updates the hover chain and then handles press and release. What must last
 * between frames, the hovered chain and the press and click targets, is held in Refs that are
 * tested before use.
 */
#include "engine/event_system.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "engine/object.h"

namespace engine {

namespace {
EventSystem* g_events = nullptr;
WorldPicker g_picker = nullptr;

// The nearest object, from `obj` up, with an enabled component handling H.
template <class H>
Object* HandlerObject(Object* obj) {
    // The search starts at obj itself, so a press on a child without a handler reaches its parent.
    for (Object* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

template <class H, class F>
void Send(Object* obj, F call) {
    if (!obj) return;
    // Handlers may add, disable or destroy components, so the calls walk a copy and test each
    // entry again just before its turn.
    std::vector<Ref<Component>> comps;
    for (auto& c : obj->components()) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) call(h);
}
}  // namespace

EventSystem::EventSystem() { g_events = this; }
EventSystem::~EventSystem() {
    // A newer instance may have taken over the pointer, and it must stay registered.
    if (g_events == this) g_events = nullptr;
}
EventSystem* EventSystem::Get() { return g_events; }

void EventSystem::SetWorldPicker(WorldPicker picker) { g_picker = picker; }
WorldPicker EventSystem::worldPicker() { return g_picker; }

Object* EventSystem::RaycastUI(Vec2 screen) const {
    Canvas::LayoutAll();
    auto canvases = Canvas::InDrawOrder();
    std::vector<Canvas::Hit> hits;
    // Canvases and their hits are walked against draw order, so the topmost graphic wins. One that
    // does not block lets the search go on below it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        hits.clear();
        (*it)->CollectHits(hits);
        for (auto h = hits.rbegin(); h != hits.rend(); ++h)
            if (h->blocks && h->clip.Contains(screen) && h->graphic->Contains(screen)) return h->graphic->gameObject();
    }
    return nullptr;
}

Object* EventSystem::Raycast(Vec2 screen) const {
    if (Object* ui = RaycastUI(screen)) return ui;
    return PickWorld(screen);
}

Object* EventSystem::PickWorld(Vec2 screen) const {
    if (!g_picker) return nullptr;
    // Without a world camera of its own the system falls back to the main one; the chosen camera's
    // culling mask is passed on to limit the pick.
    Camera* cam = worldCamera_ ? worldCamera_.get() : Camera::main();
    if (!cam) return nullptr;
    return g_picker(cam->ScreenToWorldPoint({screen.x, screen.y, 0}), cam->cullingMask);
}

bool EventSystem::IsPointerOverGameObject() { return g_events && g_events->overUI_; }

void EventSystem::Hover(Object* hit, const PointerEvent& e) {
    std::vector<Ref<Object>> chain;
    // The chain holds the hit and all its ancestors. Moving from one child of a panel to another
    // sends exit and enter to the children, but nothing to the panel.
    for (Object* o = hit; o; o = o->parent()) chain.emplace_back(o);
    auto has = [](const std::vector<Ref<Object>>& v, const Ref<Object>& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    auto old = entered_;
    entered_ = chain;
    for (auto& o : old)
        if (o && !has(chain, o)) Send<PointerExitHandler>(o.get(), [&](auto* h) { h->OnPointerExit(e); });
    for (auto& o : chain)
        if (o && !has(old, o)) Send<PointerEnterHandler>(o.get(), [&](auto* h) { h->OnPointerEnter(e); });
}

void EventSystem::Exit(const PointerEvent& e) {
    auto old = entered_;
    entered_.clear();
    for (auto& o : old)
        if (o) Send<PointerExitHandler>(o.get(), [&](auto* h) { h->OnPointerExit(e); });
}

void EventSystem::AfterInput() {
    const bool down = Input::GetMouseButtonDown(), held = Input::GetMouseButton(), up = Input::GetMouseButtonUp();
    overUI_ = false;
    Canvas::LayoutAll();  // UI positions are current for this frame's code
    // Without button activity there is no hit test: overUI_ stays false and the hover chain is
    // left as it was.
    if (!down && !held && !up) return;
    const Vec2 pos = Input::mousePosition();
    Object* ui = RaycastUI(pos);
    overUI_ = ui != nullptr;
    Object* hit = ui ? ui : PickWorld(pos);
    // Kept until the next press, so that the release event still carries where the press began.
    if (down) pressPosition_ = pos;
    PointerEvent e{pos, pressPosition_, hit};
    Hover(hit, e);
    if (down) {
        // The two targets are searched for separately and may be different objects, for example a
        // child that takes the press inside a parent that takes the click.
        pressed_ = HandlerObject<PointerDownHandler>(hit);
        clickTarget_ = HandlerObject<PointerClickHandler>(hit);
        Send<PointerDownHandler>(pressed_.get(), [&](auto* h) { h->OnPointerDown(e); });
    }
    if (up) {
        Object* pressed = pressed_.get();
        Object* click = clickTarget_.get();
        pressed_.reset();
        clickTarget_.reset();
        if (pressed) Send<PointerUpHandler>(pressed, [&](auto* h) { h->OnPointerUp(e); });
        // A click needs the release to resolve to the same handler object as the press. Letting go
        // over another child of a button still counts, while letting go outside it does not.
        if (click && HandlerObject<PointerClickHandler>(hit) == click)
            Send<PointerClickHandler>(click, [&](auto* h) { h->OnPointerClick(e); });
        Exit(e);  // touches leave when they lift
    }
}

void EventSystem::OnObjectFreed(Object* obj) {
    // The engine calls this before it marks the object's life as ended, so the Ref can still be
    // matched by pointer.
    std::erase_if(entered_, [&](const Ref<Object>& o) { return o.get() == obj; });
}

}  // namespace engine
