#include "play/PreTutorial.h"

#include "engine/log.h"
#include "field/LevelData.h"
#include "play/GamePlay.h"
#include "play/SoundBase.h"

void PreTutorial::OnEnable() {
    SoundBase::PlayOnce(&SoundBase::swish, 0);
    engine::Log::Info("PreTutorial:" + std::to_string(static_cast<int>(LevelData::Mode())));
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
