#include "shared/game.h"

#include "engine/scene.h"

namespace game {

void RegisterGame() {
    // The start screen; its content arrives with the progress screens.
    engine::SceneManager::Register("loading", [] {});
}

}  // namespace game
