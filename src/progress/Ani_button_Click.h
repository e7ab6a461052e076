// The press look of a button: it shrinks while pressed and comes back on release, may pulse now
// and then to draw the eye, and locks itself for 0.25 s after the pointer leaves it. A touch
// leaves the button right after every release (the engine's pointer events follow touch rules,
// the mouse included), so every tap locks the button and a quick second tap does nothing.
#pragma once

#include "engine/button.h"
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/math.h"

class Ani_button_Click : public engine::Component,
                         public engine::PointerEnterHandler,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler,
                         public engine::PointerExitHandler {
public:
    engine::Vec3 DownScalse{0.9f, 0.9f, 0.9f};
    engine::Vec3 DefaultScalse{1, 1, 1};
    bool IsShowTipClickAnimation = false;
    bool IsConfineClick = true;
    /// A press also stops the map from being dragged until the release.
    bool IsPenetrate = false;
    engine::Ref<engine::Button> mButton;

    static constexpr float kPressTime = 0.35f;
    static constexpr float kLockTime = 0.25f;

    void Start() override;
    void OnEnable() override;
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;

private:
    void BackToRest();
    engine::Routine Unlock();
    engine::Routine Pulse();
};
