#include "play/PreTutorial.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "field/LevelData.h"
#include "play/GamePlay.h"
#include "play/SoundBase.h"
#include "play/TargetBannerContral.h"

void PreTutorial::OnEnable() {
    SoundBase::PlayOnce(&SoundBase::swish, 0);
    engine::Log::Info("PreTutorial:" + std::to_string(static_cast<int>(LevelData::Mode())));
    if (engine::Object* o = engine::Find("GameTargetBanner"))
        if (auto* banner = o->GetComponent<TargetBannerContral>()) {
            const ModeGame mode = LevelData::Mode();
            banner->ShowBanner(mode == ModeGame::Rounded ? 1 : mode == ModeGame::CleanAllBall ? 3 : 2);
        }
    StartCoroutine(EndLater());
}

engine::Routine PreTutorial::EndLater() {
    co_await engine::WaitForSeconds(kShowSeconds);
    Stop();
}

void PreTutorial::Stop() {
    SoundBase::PlayOnce(&SoundBase::swish, 1);
    GamePlay::GameStatus(GameState::Playing);
    gameObject()->SetActive(false);
}
