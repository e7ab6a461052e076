#include "play/PreTutorial.h"

#include "engine/log.h"
#include "field/LevelData.h"
#include "play/AudioManager.h"
#include "play/GamePlay.h"

void PreTutorial::OnEnable() {
    AudioManager::GetAudio().PlaySound("swish0");
    engine::Log::Info("PreTutorial:" + std::to_string(static_cast<int>(LevelData::Mode())));
    StartCoroutine(EndLater());
}

engine::Routine PreTutorial::EndLater() {
    co_await engine::WaitForSeconds(kShowSeconds);
    Stop();
}

void PreTutorial::Stop() {
    AudioManager::GetAudio().PlaySound("swish1");
    GamePlay::GameStatus(GameState::Playing);
    gameObject()->SetActive(false);
}
