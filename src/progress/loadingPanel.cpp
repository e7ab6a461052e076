#include "progress/loadingPanel.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "field/GameBallPositionData.h"
#include "progress/UIManager.h"
#include "progress/mFunctionManager.h"

void loadingPanel::OnEnter() {
    BasePanel::OnEnter();
    if (NextLoadType != LoadpanelType::facebook) LoadScense(NextLoadType);
}

void loadingPanel::BeforeSceneLoad() { GameBallPositionData::Reset(); }

void loadingPanel::LoadScense(LoadpanelType type) {
    StartCoroutine(mFunctionManager::IE_delayAction(
        [type] {
            if (type == LoadpanelType::game) UIManager::Instance().PopPanel(false);
            BeforeSceneLoad();
            engine::Log::Info("LoadingScense");
            engine::SceneManager::LoadScene(SceneName(type));
        },
        2.0f));
}

void loadingPanel::Reset() {
    NextLoadType = LoadpanelType::game;
    IsAllowSkipMap = false;
}
