// The stored gems, the stars and best scores of the levels (the keys "Level.{0:000}.StarsCount"
// and "Score" + level), and the daily free refill of lives ("freeLives", "freeLiveRefreshDate").
#pragma once

#include <string>

#include "shared/ProcessState.h"

class MGameDataInfo {
public:
    /// "Level.007.StarsCount" for level 7: the number with at least three digits.
    static std::string StarsKey(int level);
    /// "Score7" for level 7.
    static std::string ScoreKey(int level) { return "Score" + std::to_string(level); }

    /// The gems: the stored "Gems". A negative value is dropped; otherwise it is stored and held
    /// in InitScript::Gems.
    static int GetGem();
    static void GetGem(int value);
    static int GetStarForLevel(int n);
    static void SetStarForLvel(int levele, int starnumber);
    static int GetBestScoreForLevel(int n);
    static void SetScoreForLevel(int level, int starnumber);

    /// The level last tapped on the map or chosen by the result panel's Next (memory only).
    static int LastOpenLevel() { return mLastOpenLevel; }
    static void LastOpenLevel(int value);
    /// Whether the last level played was won (memory only).
    static bool LastLevelIsWin() { return mLastLevelIsWin; }
    static void LastLevelIsWin(bool value);

    /// Free life refills a day.
    static inline int FreeLives = 1;
    /// The free refills left today: a new calendar day (local time) grants FreeLives again.
    static int checkRefreshFree();

    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("MGameDataInfo", &MGameDataInfo::Reset);

private:
    static inline int mLastOpenLevel = 0;
    static inline bool mLastLevelIsWin = true;
};
