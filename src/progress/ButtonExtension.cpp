/*
 * Gives an object a click action and, separately, the parts of an animated button. The action
 * lives in a WiredAction component beside the button, and the listener reads it at click time, so
 * wiring again swaps the action without adding a second listener.
 */
#include "progress/ButtonExtension.h"

#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/object.h"
#include "progress/Ani_button_Click.h"

namespace {

// The one action of a button wired by SettingButton; its click listener is added once.
class WiredAction : public engine::Component {
public:
    std::function<void()> action;
    bool warn = false;  // the button was added by the wiring: each click is logged

    void Listen(engine::Button* button) {
        // The listener belongs to the button, so it holds a handle in case this component is
        // destroyed first.
        engine::Ref<WiredAction> self = this;
        button->onClick.AddListener([self] {
            if (!self) return;
            if (self->warn) engine::Log::Debug("SettingButton:" + self->name());
            if (self->action) self->action();
        });
    }
};

}  // namespace

void ButtonExtension::SettingButton(engine::Transform* transform, std::function<void()> action, bool IsClean,
                                    engine::Transform*) {
    if (!transform) return;
    engine::Object* obj = transform->gameObject();
    auto* button = obj->GetComponent<engine::Button>();
    auto* wired = obj->GetComponent<WiredAction>();
    if (!button) {
        button = obj->AddComponent<engine::Button>();
        wired = obj->AddComponent<WiredAction>();
        wired->warn = true;
        wired->Listen(button);
    } else if (IsClean || !wired) {
        // This also removes WiredAction's own listener, which is why Listen runs again below even
        // when the component already exists.
        if (IsClean) button->onClick.RemoveAllListeners();
        if (!wired) wired = obj->AddComponent<WiredAction>();
        wired->Listen(button);
    }
    wired->action = std::move(action);
}

void ButtonExtension::CheckButtongAttribute(engine::Transform* mTransform) {
    if (!mTransform) return;
    engine::Object* obj = mTransform->gameObject();
    // The button is added before Ani_button_Click, which looks for one on its own object.
    if (!obj->GetComponent<engine::Button>())
        obj->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
    if (!obj->GetComponent<Ani_button_Click>()) obj->AddComponent<Ani_button_Click>();
    if (auto* image = obj->GetComponent<engine::Image>(); image && !image->raycastTarget) image->raycastTarget = true;
}
