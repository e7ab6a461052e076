#include "online/smallRanking.h"

#include "engine/log.h"

void smallRanking::RankingInit() { engine::Log::Info("smallRanking: no ranking server, the strip stays empty"); }
