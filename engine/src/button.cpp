/*
 * Turns pointer events into pressed state, tint, clicks and slider positions. A press is accepted
 * only while the control and the groups over it are interactable, and LateUpdate picks the tint
 * from that state. A slider converts the pointer position to a fraction of its own rect, and Show
 * writes the current value back as anchors of the fill and handle.
 */
#include "engine/button.h"

#include <cmath>

#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/rect_transform.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && GroupsOver(gameObject()).interactable; }

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) pressed_ = true;
}
void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }
void Selectable::OnPointerExit(const PointerEvent&) { pressed_ = false; }
void Selectable::OnDisable() {
    pressed_ = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic ? targetGraphic : GetComponent<Graphic>()) g->tint = Color::White();
}

void Selectable::LateUpdate() {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic ? targetGraphic : GetComponent<Graphic>();
    if (!g) return;
    if (!IsInteractable()) g->tint = disabledColor;
    else if (pressed_) g->tint = pressedColor;
    else g->tint = Color::White();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Slider::SetValue(float v) {
    // The limits may be reversed: with minValue 10 and maxValue 0, lo is 0 and hi is 10, as clamp
    // needs lo <= hi.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    Show();
    // Iterates over a copy, so a listener may change the list while it is being called.
    auto copy = onValueChanged;
    for (auto& f : copy) f(value_);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero on an empty range. Reversed limits still work: value 4 between 10
    // and 0 gives -6 / -10 = 0.6.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Show() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, fillRect->anchorMin.y};
        fillRect->anchorMax = {t, fillRect->anchorMax.y};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, handleRect->anchorMin.y};
        handleRect->anchorMax = {t, handleRect->anchorMax.y};
    }
}

void Slider::DragTo(Vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    Canvas* c = gameObject()->GetComponentInParent<Canvas>();
    if (!rt || !c) return;
    Vec3 local = transform()->InverseTransformPoint(c->ScreenToWorld(screen));
    Rect r = rt->rect();
    // r.x is the left edge in local space: with r.x -100 and width 200, a local x of -50 gives
    // 0.25.
    if (r.w > 0) SetNormalizedValue((local.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (pressed_) DragTo(e.position);
}

void Slider::Update() {
    if (pressed_ && Input::GetMouseButton()) DragTo(Input::mousePosition());
}

void Slider::LateUpdate() {
    // Repeated here so that changes to the limits or rects made outside SetValue also reach the
    // anchors.
    Show();
    Selectable::LateUpdate();
}

}  // namespace engine
