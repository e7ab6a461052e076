#include "game/game.h"

#include "engine/canvas.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/creatorBall.h"
#include "game/StorageNotice.h"
#include "play/GameScene.h"
#include "play/PlayTemplates.h"
#include "progress/LevelPanels.h"
#include "progress/LevelsMapScene.h"
#include "progress/TextureManager.h"
#include "shared/SceneNames.h"

namespace game {

void RegisterGame() {
    // The start screen; its content arrives with the progress screens.
    engine::SceneManager::Register("loading", [] {});
    progress::RegisterLevelPanels();
    // The map until the app root brings its own canvas: the UI canvas and the level map.
    engine::SceneManager::Register("map", [] {
        engine::Object* canvas = engine::CreateObject(scene_names::kUIManage);
        canvas->AddComponent<engine::Canvas>();
        progress::FillTextureManager(*canvas->AddComponent<TextureManager>());
        progress::BuildLevelsMap();
    });
    play::RegisterGameScene();
    play::RegisterPlayTemplates();
}

void OpenFirstScene(int level) {
    StorageNotice::Create();
    if (level <= 0) {
        engine::SceneManager::LoadScene(kFirstScene);
        return;
    }
    engine::Settings::SetInt("OpenLevel", level);
    engine::SceneManager::LoadScene("game");
}

const std::string& LevelStartError() { return creatorBall::LevelStartError; }

}  // namespace game
