#include "online/mGameDate.h"

#include "engine/log.h"

void mGameDate::FacebookLogic(std::function<void()>) { engine::Log::Info("social login: not in this build"); }

bool mGameDate::GetLocalFacebbookState() { return false; }
