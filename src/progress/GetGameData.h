// The player's progress as level play reads it: the opening level, stars per level, boost stock,
// the music and sound flags, and the cache of the scores of levels 1 to 99 for the result panel.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/handle.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

namespace engine {
class Object;
}

class GetGameData {
public:
    struct LevelScore {
        int MaxScore = 0;  // best score known
        int NowScore = 0;  // score of the last finished play
        int MaxStar = 0;   // best stars known
        int NowStar = 0;   // stars of the last finished play
    };

    /// The level being opened or played: the stored "OpenLevel" (0 when never stored).
    static int GetOpeningLevel();
    /// The level's best stars.
    static int GetLevelStart(int level);
    static int GetGamePropData(BoostType mBoostType);
    /// Adds to the stored stock of a boost and reloads the level's boost counters.
    static void AddGamePropData(BoostType mBoostType, int AddNumber);
    /// Stored "Music" (1 when absent) above 0.
    static bool GetMusicStatue();
    /// Stored "Sound" (1 when absent) above 0.
    static bool GetSoundStatue();

    /// Builds the score cache once (levels 1 to 99).
    static void FristUpdateGameData();
    static std::map<int, LevelScore>& Dic_LevelScoreData();
    /// Records a finished play, after the win stored its better stars and score: a stored best
    /// above the cached one sets "hasNewScore" (else the key is deleted), the cache takes the
    /// bests, the store holds them, and the level's result goes to the account server. A level
    /// the cache does not hold gets an entry and counts as a new best.
    static void PushScoreDataToDic(int currentlevel, int nowScore, int nowStar);
    /// Lifts the cached best score of a level that another path (the account sync) raised.
    static void RaiseCachedBest(int level, int score);
    /// The level's cache entry, or none.
    static LevelScore* GETScoreDataFromDic(int currentLevel);
    /// As GETScoreDataFromDic; a negative level means the level being played.
    static LevelScore* WinModeScore(int currentLvevel);
    static int CompareData(int a, int b);

    /// The name `key` had when it was first asked about.
    static const std::string& GetObjectNameFormDic_mainscript(const engine::Object* key);

    /// Forgets the cache and the name map (tests).
    static void Reset();

public:
    static inline const bool kRegistered = ProcessState::Register("GetGameData", &GetGameData::Reset);
};
