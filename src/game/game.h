// Registers the game's scenes and templates with the engine. Called once at start-up.
#pragma once

#include <string>

namespace game {

void RegisterGame();
/// The scene the game opens with.
inline const std::string kFirstScene = "loading";
/// Loads the first scene, or with `level` above 0 the level scene on that level (stored as the
/// opening level, as when it is chosen on the map).
void OpenFirstScene(int level);
/// Why the last level start built no field; empty while all is well.
const std::string& LevelStartError();

}  // namespace game
