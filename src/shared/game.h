// Registers the game's scenes and templates with the engine. Called once at start-up.
#pragma once

#include <string>

namespace game {

void RegisterGame();
/// The scene the game opens with.
inline const std::string kFirstScene = "loading";

}  // namespace game
