#include "game/game.h"

#include "engine/scene.h"
#include "engine/settings.h"
#include "field/creatorBall.h"
#include "field/devtools/DevScenes.h"
#include "game/StorageNotice.h"
#include "play/GameScene.h"
#include "play/PlayTemplates.h"
#include "play/ScriptedRun.h"
#include "progress/LevelPanels.h"
#include "progress/ProgressScenes.h"
#include "progress/ScreenState.h"
#include "progress/UIManager.h"

namespace game {

void RegisterGame() {
    progress::RegisterProgressScenes();
    progress::RegisterLevelPanels();
    play::RegisterGameScene();
    play::RegisterPlayTemplates();
    field::RegisterDevScenes();
    // Last: only the panels that no one has built yet.
    progress::RegisterPanelStandIns();
    ScriptedRun::SetExtraState([] { return progress::ScreenState(); });
}

void OpenFirstScene(int level) {
    StorageNotice::Create();
    if (level <= 0) {
        engine::SceneManager::LoadScene(kFirstScene);
        return;
    }
    // As if the level had been chosen on the map: the canvas of the panels stands, with the
    // map's panel paused under the level.
    engine::Object* canvas = progress::BuildUIManage();
    engine::DontDestroyOnLoad(canvas);
    UIManager::Instance().PushPanel(UIPanelType::MainMenuPanel);
    UIManager::Instance().PauseTopPanel();
    engine::Settings::SetInt("OpenLevel", level);
    engine::SceneManager::LoadScene("game");
}

const std::string& LevelStartError() { return creatorBall::LevelStartError; }

}  // namespace game
