// Wiring a panel's buttons. A button wired by SettingButton runs the action given last, once per
// click, however often its panel wires it (a kept panel wires its buttons at every enter).
#pragma once

#include <functional>

namespace engine {
class Transform;
}

class ButtonExtension {
public:
    /// Makes the object a button running `action` on a click. `IsClean` also removes the
    /// listeners added to it some other way. `effectTransform` is not used.
    static void SettingButton(engine::Transform* transform, std::function<void()> action, bool IsClean = false,
                              engine::Transform* effectTransform = nullptr);
    /// Readies an object as an animated button: a button without transition, the press
    /// animation Ani_button_Click, and its image taking taps.
    static void CheckButtongAttribute(engine::Transform* mTransform);
};
