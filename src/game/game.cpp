#include "game/game.h"

#include "engine/scene.h"
#include "engine/settings.h"
#include "field/creatorBall.h"
#include "play/GameScene.h"
#include "play/PlayTemplates.h"

namespace game {

void RegisterGame() {
    // The start screen; its content arrives with the progress screens.
    engine::SceneManager::Register("loading", [] {});
    play::RegisterGameScene();
    play::RegisterPlayTemplates();
}

void OpenFirstScene(int level) {
    if (level <= 0) {
        engine::SceneManager::LoadScene(kFirstScene);
        return;
    }
    engine::Settings::SetInt("OpenLevel", level);
    engine::SceneManager::LoadScene("game");
}

const std::string& LevelStartError() { return creatorBall::LevelStartError; }

}  // namespace game
