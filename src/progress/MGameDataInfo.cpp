/*
 * Keeps player progress in the settings store under fixed keys, with a few values held only in
 * memory. Gem writes also update the in-memory count and the server, and score writes lift the
 * score cache. The per-level lists are filled from the store on first request and then joined into
 * text for upload.
 */
#include "progress/MGameDataInfo.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/clock.h"
#include "engine/settings.h"
#include "online/mServer.h"
#include "progress/GetGameData.h"
#include "progress/InitScript.h"

std::string MGameDataInfo::StarsKey(int level) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", level);
    return buf;
}

int MGameDataInfo::GetGem() { return engine::Settings::GetInt("Gems", 0); }

// Store and memory are set before the request goes out, so the game does not wait for the server.
// The reply's log line reads the store again and shows the count at that moment.
void MGameDataInfo::GetGem(int value) {
    if (value < 0) return;
    engine::Settings::SetInt("Gems", value);
    InitScript::Gems = value;
    mServer::Instance()->UpdateUserInfo(mServer::GetUserID(), "coin", std::to_string(value), [] {
        engine::Log::Info("更新金币成功 " + std::to_string(GetGem()));
    });
}

bool MGameDataInfo::IsRemoveAd() { return engine::Settings::GetInt("RemoveAD", 0) > 0; }

void MGameDataInfo::IsRemoveAd(bool value) {
    engine::Log::Info(std::string("vip:") + (value ? "true" : "false"));
    engine::Settings::SetInt("RemoveAD", value ? 1 : 0);
}

void MGameDataInfo::LastOpenLevel(int value) {
    engine::Log::Info("MlastOpenLevel:" + std::to_string(value));
    mLastOpenLevel = value;
}

void MGameDataInfo::LastLevelIsWin(bool value) {
    engine::Log::Info(std::string("mLastLevelIsWin:") + (value ? "true" : "false"));
    mLastLevelIsWin = value;
}

int MGameDataInfo::GetStarForLevel(int n) { return engine::Settings::GetInt(StarsKey(n), 0); }
void MGameDataInfo::SetStarForLvel(int levele, int starnumber) { engine::Settings::SetInt(StarsKey(levele), starnumber); }
int MGameDataInfo::GetBestScoreForLevel(int n) { return engine::Settings::GetInt(ScoreKey(n), 0); }

// The second argument is the score, whatever its name says.
void MGameDataInfo::SetScoreForLevel(int level, int starnumber) {
    engine::Settings::SetInt(ScoreKey(level), starnumber);
    GetGameData::RaiseCachedBest(level, starnumber);
}

void MGameDataInfo::UpdateLevelData() {
    engine::Log::Debug("UpdateLevelData");
    // Both ends are included, giving 101 entries by default. An entry's index equals its level
    // only if the lists were empty before, as they are when GetLevelDataList calls this.
    for (int level = 0; level <= LevelNumebr; ++level) {
        Level_Star.push_back(GetStarForLevel(level));
        Level_Score.push_back(GetBestScoreForLevel(level));
    }
}

std::vector<int>& MGameDataInfo::GetLevelDataList(bool StarData) {
    // Reads the store only while both lists are empty; later calls return the same lists as they
    // stand.
    if (Level_Star.empty() && Level_Score.empty()) UpdateLevelData();
    return StarData ? Level_Star : Level_Score;
}

std::string MGameDataInfo::Get_Level_Data(bool starData) {
    std::string out;
    for (int v : GetLevelDataList(starData)) {
        // Empty only before the first value, so 0, 3, 2 gives "0,3,2" with no leading comma.
        if (!out.empty()) out += ",";
        out += std::to_string(v);
    }
    return out;
}

// Resets memory only; the stored settings are untouched.
void MGameDataInfo::Reset() {
    FreeLives = 1;
    LevelNumebr = 100;
    Level_Star.clear();
    Level_Score.clear();
    mLastOpenLevel = 0;
    mLastLevelIsWin = true;
}

int MGameDataInfo::checkRefreshFree() {
    std::string today = engine::Clock::LocalDay(engine::Clock::Now());
    // The fallback "null" matches no date, so a first run counts as a new day.
    if (engine::Settings::GetString("freeLiveRefreshDate", "null") == today)
        return engine::Settings::GetInt("freeLives", 0);
    engine::Settings::SetString("freeLiveRefreshDate", today);
    // Overwrites the count, so unused refills do not add up from day to day.
    engine::Settings::SetInt("freeLives", FreeLives);
    return FreeLives;
}
