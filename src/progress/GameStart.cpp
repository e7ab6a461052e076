/*
 * Runs the service layer's preparation call on waking and can wipe stored settings.
 */
#include "progress/GameStart.h"

#include "engine/settings.h"
#include "services/SDKManager.h"

void GameStart::Awake() { SDKManager::BeforeUseCall(); }

void GameStart::CleanGameData() {
    engine::Settings::DeleteAll();
    engine::Settings::Save();
}
