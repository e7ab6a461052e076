// The stored progress that every screen reads and writes: gems, the no-ads flag, the stars and
// best scores of the levels (the keys "Level.{0:000}.StarsCount" and "Score" + level), the level
// last chosen and whether the last level was won, the per-level lists the account sync uploads,
// and the daily free refill of lives ("freeLives", "freeLiveRefreshDate"). Every gem change goes
// through GetGem, so the store, the count in memory and the server's copy move together.
#pragma once

#include <string>
#include <vector>
#include "shared/ProcessState.h"


class MGameDataInfo {
public:
    /// "Level.007.StarsCount" for level 7: the number with at least three digits.
    static std::string StarsKey(int level);
    /// "Score7" for level 7.
    static std::string ScoreKey(int level) { return "Score" + std::to_string(level); }

    /// The stored gems (0 when never stored).
    static int GetGem();
    /// Stores the gems, sets InitScript::Gems and sends the count to the account server. A
    /// negative count is refused: store and memory keep what they had.
    static void GetGem(int value);

    static bool IsRemoveAd();
    static void IsRemoveAd(bool value);

    /// The level last tapped on the map or chosen by the result panel (memory only).
    static int LastOpenLevel() { return mLastOpenLevel; }
    static void LastOpenLevel(int value);
    /// Whether the last level played was won (memory only).
    static bool LastLevelIsWin() { return mLastLevelIsWin; }
    static void LastLevelIsWin(bool value);

    static int GetStarForLevel(int n);
    static void SetStarForLvel(int levele, int starnumber);
    static int GetBestScoreForLevel(int n);
    /// Stores a level's best score (the second argument is the score) and lifts the score cache's
    /// best with it, so a later lower play is no new record.
    static void SetScoreForLevel(int level, int starnumber);

    /// Appends each level 0 to LevelNumebr's stars and best score to the upload lists.
    static void UpdateLevelData();
    /// The stars (true) or best scores (false) of levels 0 to 100, filled on first use.
    static std::vector<int>& GetLevelDataList(bool StarData);
    /// The same as decimal numbers joined by ",", the form the account server keeps.
    static std::string Get_Level_Data(bool starData);

    /// Free life refills a day.
    static inline int FreeLives = 1;
    /// The free refills left today: a new calendar day (local time) grants FreeLives again.
    static int checkRefreshFree();
    static inline int LevelNumebr = 100;
    static inline std::vector<int> Level_Star;
    static inline std::vector<int> Level_Score;

    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("MGameDataInfo", &MGameDataInfo::Reset);

private:
    static inline int mLastOpenLevel = 0;
    static inline bool mLastLevelIsWin = true;
};
