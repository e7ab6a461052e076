#include "progress/ButtonExtension.h"

#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/object.h"

void ButtonExtension::SettingButton(engine::Transform* transform, std::function<void()> action, bool IsClean,
                                    engine::Transform*) {
    if (!transform) return;
    engine::Object* o = transform->gameObject();
    auto* button = o->GetComponent<engine::Button>();
    if (!button) {
        button = o->AddComponent<engine::Button>();
        std::string name = o->name();
        button->onClick.AddListener([name, action] {
            engine::Log::Debug("SettingButton:" + name);
            if (action) action();
        });
        return;
    }
    if (IsClean) button->onClick.RemoveAllListeners();
    button->onClick.AddListener([action] {
        if (action) action();
    });
}

void ButtonExtension::CheckButtongAttribute(engine::Transform* mTransform) {
    if (!mTransform) return;
    engine::Object* o = mTransform->gameObject();
    if (!o->GetComponent<engine::Button>()) o->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
    if (auto* img = o->GetComponent<engine::Image>(); img && !img->raycastTarget) img->raycastTarget = true;
}
