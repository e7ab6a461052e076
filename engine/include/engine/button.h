// UI controls driven by pointer events. Button runs its click listeners once per click, only
// while it is interactable (its own flag and every canvas group above it); listeners accumulate
// until cleared. The optional colour-tint transition darkens its target graphic while pressed and
// greys it while not interactable. Slider holds a value in its range and shows it by its fill
// and handle rectangles; a drag on it sets the value.
#pragma once

#include <functional>
#include <vector>

#include "engine/event_system.h"
#include "engine/math.h"

namespace engine {

class Graphic;
class RectTransform;

/// Run-time listener list without arguments.
class ClickEvent {
public:
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke() const {
        auto copy = listeners_;  // a listener may clear the list
        for (auto& f : copy) f();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    bool interactable = true;
    Transition transition = Transition::None;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// The graphic the transition tints (none: the graphic on this object).
    Graphic* targetGraphic = nullptr;

    /// Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    bool pressed_ = false;
};

class Button : public Selectable, public PointerClickHandler {
public:
    ClickEvent onClick;
    void OnPointerClick(const PointerEvent& e) override;
};

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Fill grows from the left of its parent; the handle sits at the value.
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(const PointerEvent& e) override;
    void Update() override;
    void LateUpdate() override;

private:
    void DragTo(Vec2 screen);
    void Show();
    float value_ = 0;
};

}  // namespace engine
