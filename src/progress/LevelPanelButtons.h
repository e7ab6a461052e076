// What the level panels' buttons share: each plays the sound "button" before its action, and the
// social-login button of the ranking strip leaves once the player has logged in.
#pragma once

#include <functional>

#include "engine/handle.h"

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

}  // namespace levelpanels
