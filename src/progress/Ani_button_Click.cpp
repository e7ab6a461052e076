/*
 * Turns pointer events into scale tweens, a short lock of the button and two shared flags in
 * mUGUIContranl that tell the map whether it may react. A press shrinks the object and stops its
 * animation; both release and exit go through BackToRest, and exit alone starts the lock. The
 * optional pulse is a separate endless coroutine chosen once in Start.
 */
#include "progress/Ani_button_Click.h"

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "progress/mUGUIContranl.h"

void Ani_button_Click::Start() {
    if (IsShowTipClickAnimation) StartCoroutine(Pulse());
    mButton = GetComponent<engine::Button>();
}

void Ani_button_Click::OnEnable() {
    // Whatever lock was running died with the object's deactivation.
    if (auto* b = GetComponent<engine::Button>()) b->interactable = true;
    else engine::Log::Debug("");
}

void Ani_button_Click::OnPointerEnter(const engine::PointerEvent&) { mUGUIContranl::MapClickActive = false; }

void Ani_button_Click::OnPointerDown(const engine::PointerEvent&) {
    if (IsPenetrate) mUGUIContranl::MapMove = false;
    mUGUIContranl::MapClickActive = false;
    if (auto* anim = GetComponent<engine::Animation>()) anim->Stop();
    engine::Tween::Scale(transform(), DownScalse, kPressTime);
}

void Ani_button_Click::BackToRest() {
    // The tween can finish after this component is destroyed, so the callback holds a handle and
    // tests it. The animation stopped by the press resumes only once the scale is back at rest.
    engine::Ref<Ani_button_Click> self = this;
    engine::Tween::Scale(transform(), DefaultScalse, kPressTime).OnComplete([self] {
        if (self)
            if (auto* anim = self->GetComponent<engine::Animation>()) anim->Play();
    });
}

void Ani_button_Click::OnPointerUp(const engine::PointerEvent&) {
    BackToRest();
    if (IsPenetrate) mUGUIContranl::MapMove = true;
    mUGUIContranl::MapClickActive = true;
}

void Ani_button_Click::OnPointerExit(const engine::PointerEvent&) {
    BackToRest();
    mUGUIContranl::MapClickActive = true;
    if (!IsConfineClick) return;
    // An exit may arrive before Start has filled the field, so the button is looked up again here.
    if (!mButton) mButton = GetComponent<engine::Button>();
    if (!mButton) {
        engine::Log::Warning(name());
        return;
    }
    mButton->interactable = false;
    StartCoroutine(Unlock());
}

engine::Routine Ani_button_Click::Unlock() {
    co_await engine::WaitForSeconds(kLockTime);
    if (mButton) mButton->interactable = true;
    else engine::Log::Warning("Ani_button_Click:" + name());
}

engine::Routine Ani_button_Click::Pulse() {
    // With the default scale of 1 this is 1.05. One round lasts 0.2 + 0.2 + 0.2 + 3.0 = 3.6 s, and
    // the last 0.35 s tween ends well inside the long wait.
    const engine::Vec3 big = DefaultScalse + engine::Vec3(0.05f, 0.05f, 0.05f);
    // Each step starts on time; a step that is still running gives way to the next.
    for (;;) {
        engine::Tween::Scale(transform(), big, 0.4f);
        co_await engine::WaitForSeconds(0.2f);
        engine::Tween::Scale(transform(), DefaultScalse, 0.35f);
        co_await engine::WaitForSeconds(0.2f);
        engine::Tween::Scale(transform(), big, 0.2f);
        co_await engine::WaitForSeconds(0.2f);
        engine::Tween::Scale(transform(), DefaultScalse, 0.35f);
        co_await engine::WaitForSeconds(3.0f);
    }
}
