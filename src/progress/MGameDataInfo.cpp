#include "progress/MGameDataInfo.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/clock.h"
#include "engine/settings.h"
#include "progress/InitScript.h"

std::string MGameDataInfo::StarsKey(int level) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", level);
    return buf;
}

int MGameDataInfo::GetStarForLevel(int n) { return engine::Settings::GetInt(StarsKey(n), 0); }
void MGameDataInfo::SetStarForLvel(int levele, int starnumber) { engine::Settings::SetInt(StarsKey(levele), starnumber); }
int MGameDataInfo::GetBestScoreForLevel(int n) { return engine::Settings::GetInt(ScoreKey(n), 0); }
// The second argument is the score, whatever its name says.
void MGameDataInfo::SetScoreForLevel(int level, int starnumber) { engine::Settings::SetInt(ScoreKey(level), starnumber); }

void MGameDataInfo::LastOpenLevel(int value) {
    mLastOpenLevel = value;
    engine::Log::Info("MlastOpenLevel:" + std::to_string(value));
}

void MGameDataInfo::LastLevelIsWin(bool value) {
    mLastLevelIsWin = value;
    engine::Log::Info(std::string("mLastLevelIsWin:") + (value ? "True" : "False"));
}

int MGameDataInfo::GetGem() { return engine::Settings::GetInt("Gems", 0); }
void MGameDataInfo::GetGem(int value) {
    if (value < 0) return;
    engine::Settings::SetInt("Gems", value);
    InitScript::Gems = value;
}

int MGameDataInfo::checkRefreshFree() {
    std::string today = engine::Clock::LocalDay(engine::Clock::Now());
    if (engine::Settings::GetString("freeLiveRefreshDate", "null") == today)
        return engine::Settings::GetInt("freeLives", 0);
    engine::Settings::SetString("freeLiveRefreshDate", today);
    engine::Settings::SetInt("freeLives", FreeLives);
    return FreeLives;
}

void MGameDataInfo::Reset() {
    mLastOpenLevel = 0;
    mLastLevelIsWin = true;
    FreeLives = 1;
}
