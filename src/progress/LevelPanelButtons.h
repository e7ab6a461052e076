// What the level panels share: each button plays the sound "button" before its action, the
// social-login button of the ranking strip leaves once the player has logged in, the dialog pops
// in when the panel opens, and a panel made anew at each push fades out before it goes.
#pragma once

#include <functional>

#include "engine/handle.h"

class BasePanel;

namespace engine {
class Object;
}

namespace levelpanels {

/// Wires the button at `path` below `panel` to the sound "button" and then `action`.
void Wire(engine::Object* panel, const char* path, std::function<void()> action);
/// Wires the login button at `path`, watched by the login check, to the social login.
void WireLogin(engine::Object* panel, const char* path);
/// Shows the login button (kept in `cached`) again, so that its login check runs once more.
void RecheckLogin(engine::Object* panel, const char* path, engine::Ref<engine::Object>& cached, const char* missing);

/// The child "Panel" grows from 0.8 to its size in 0.3 s (ease InOutBack).
void PopIn(engine::Object* panel);
/// The panel stops taking taps and fades out in 0.3 s; then `then` runs and its object goes.
void FadeOutThen(BasePanel* panel, std::function<void()> then);

}  // namespace levelpanels
