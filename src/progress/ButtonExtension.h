// Wiring of panel buttons to actions.
#pragma once

#include <functional>

namespace engine {
class Transform;
}

class ButtonExtension {
public:
    /// Makes the object a button that runs `action` when clicked (a button is added when it has
    /// none). With `IsClean` the button's earlier listeners go first; listeners otherwise add up.
    static void SettingButton(engine::Transform* transform, std::function<void()> action, bool IsClean = false,
                              engine::Transform* effectTransform = nullptr);
    /// Prepares an object to act as a button: a button without transition, its image a raycast target.
    static void CheckButtongAttribute(engine::Transform* mTransform);
};
