#include "online/mGameDate.h"

#include <string>

#include "engine/log.h"
#include "online/mServer.h"

void mGameDate::UpdateLevelScore(int level, int score, int StarNumber, bool, bool) {
    engine::Log::Info("UpdateLevelScore:" + std::to_string(level) + "/" + std::to_string(score) + "/" +
                      std::to_string(StarNumber));
    mServer::Instance()->AddLevelScore(mServer::GetUserID(), level, score, nullptr);
}

void mGameDate::UpdateGameData(std::function<void()>) { engine::Log::Info("account sync: no game server set"); }

void mGameDate::FacebookLogic(std::function<void()>) { engine::Log::Info("social login: not in this build"); }

bool mGameDate::GetLocalFacebbookState() { return false; }
