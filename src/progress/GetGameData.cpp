/*
 * Reads and writes player progress through the settings store and keeps a process-wide score cache
 * beside it. The cache is built on first use and then lags behind the store on purpose: when a
 * finished play is pushed, a stored best above the cached one is what reveals a new record. After
 * that comparison both sides are brought to the same bests.
 */
#include "progress/GetGameData.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "play/mainscript.h"
#include "online/mGameDate.h"
#include "progress/InitScript.h"
#include "progress/MGameDataInfo.h"
#include "progress/mFunctionManager.h"

namespace {
// Null until the first use. Reset frees it, so references and entry pointers handed out before a
// Reset must not be used after it.
std::map<int, GetGameData::LevelScore>* g_cache = nullptr;
// Keyed by object id: a new object never inherits a dead one's name.
std::unordered_map<engine::Id, std::string> g_names;
constexpr int kCachedLevels = 99;
}  // namespace

int GetGameData::GetOpeningLevel() { return mFunctionManager::GetOpenLevel(); }

int GetGameData::GetLevelStart(int level) { return MGameDataInfo::GetStarForLevel(level); }

int GetGameData::GetGamePropData(BoostType mBoostType) {
    int n = engine::Settings::GetInt(EnumName(mBoostType), 0);
    engine::Log::Info(EnumName(mBoostType) + ":" + std::to_string(n));
    return n;
}

// Changes the stored count but does not flush it to disk; the callers in InitScript call Save
// themselves.
void GetGameData::AddGamePropData(BoostType mBoostType, int AddNumber) {
    std::string key = EnumName(mBoostType);
    engine::Log::Info(key + ":+" + std::to_string(AddNumber));
    engine::Settings::SetInt(key, engine::Settings::GetInt(key, 0) + AddNumber);
    // Updates the counts held by the scene and its buttons. While a scene holder is being
    // destroyed Instance may already be null, and then only the store changes.
    if (InitScript::Instance) InitScript::Instance->ReloadBoosts();
}

// One default per key, as every other reader of "Music" and "Sound": a fresh install plays both.
bool GetGameData::GetMusicStatue() { return engine::Settings::GetInt("Music", 1) > 0; }
bool GetGameData::GetSoundStatue() { return engine::Settings::GetInt("Sound", 1) > 0; }

std::map<int, GetGameData::LevelScore>& GetGameData::Dic_LevelScoreData() {
    if (!g_cache) {
        g_cache = new std::map<int, LevelScore>();
        for (int level = 1; level <= kCachedLevels; ++level)
            (*g_cache)[level] = LevelScore{MGameDataInfo::GetBestScoreForLevel(level), 0,
                                           MGameDataInfo::GetStarForLevel(level), 0};
    }
    return *g_cache;
}

void GetGameData::FristUpdateGameData() { Dic_LevelScoreData(); }

void GetGameData::PushScoreDataToDic(int currentlevel, int nowScore, int nowStar) {
    // The cache has to exist before the win stores its score. If it were first built here, it
    // would already contain the new best, and no record would be noticed.
    auto& cache = Dic_LevelScoreData();
    int storedScore = MGameDataInfo::GetBestScoreForLevel(currentlevel);
    int storedStars = MGameDataInfo::GetStarForLevel(currentlevel);
    auto it = cache.find(currentlevel);
    if (it == cache.end()) {
        // A level the cache does not hold counts its stored best as a new one.
        cache[currentlevel] = LevelScore{storedScore, nowScore, storedStars, nowStar};
        engine::Settings::SetInt("hasNewScore", 1);
        engine::Settings::SetInt(MGameDataInfo::ScoreKey(currentlevel), storedScore);
        return;
    }
    LevelScore& e = it->second;
    e.NowScore = nowScore;
    e.NowStar = nowStar;
    engine::Log::Debug("UpdateAfter:" + std::to_string(e.MaxScore) + "/" + std::to_string(e.NowScore) + "/" +
                         std::to_string(e.MaxStar) + "/" + std::to_string(e.NowStar));
    // With 500 cached and 800 stored, 800 > 500 marks a new score and the cache rises to 800. A
    // later play that leaves 800 stored compares 800 > 800 and deletes the mark.
    if (storedScore > e.MaxScore)
        engine::Settings::SetInt("hasNewScore", 1);
    else
        engine::Settings::DeleteKey("hasNewScore");
    e.MaxScore = std::max(e.MaxScore, storedScore);
    e.MaxStar = std::max(e.MaxStar, storedStars);
    MGameDataInfo::SetStarForLvel(currentlevel, e.MaxStar);
    engine::Settings::SetInt(MGameDataInfo::ScoreKey(currentlevel), e.MaxScore);
    mGameDate::UpdateLevelScore(currentlevel, e.MaxScore, e.MaxStar, true, false);
}

// Keeps a score raised elsewhere from passing as a new record at the next push. Without a cache
// there is nothing to lift, because a later build reads the store anyway.
void GetGameData::RaiseCachedBest(int level, int score) {
    if (!g_cache) return;
    auto it = g_cache->find(level);
    if (it != g_cache->end()) it->second.MaxScore = std::max(it->second.MaxScore, score);
}

// The pointer leads into a std::map, so it survives the insertion of other levels and ends with
// Reset.
GetGameData::LevelScore* GetGameData::GETScoreDataFromDic(int currentLevel) {
    auto& cache = Dic_LevelScoreData();
    auto it = cache.find(currentLevel);
    return it == cache.end() ? nullptr : &it->second;
}

GetGameData::LevelScore* GetGameData::WinModeScore(int currentLvevel) {
    // Outside a running level there is no mainscript, so the stored opening level stands in. Level
    // 0 is not negative and is looked up as it is.
    if (currentLvevel < 0) currentLvevel = mainscript::Instance ? mainscript::Instance->currentLevel : GetOpeningLevel();
    return GETScoreDataFromDic(currentLvevel);
}

int GetGameData::CompareData(int a, int b) {
    engine::Log::Debug("CompareData:" + std::to_string(a) + "/" + std::to_string(b));
    return std::max(a, b);
}

const std::string& GetGameData::GetObjectNameFormDic_mainscript(const engine::Object* key) {
    static const std::string empty;
    if (!key) return empty;
    // try_emplace leaves an existing entry alone, so a later rename of the object does not change
    // the answer.
    auto [it, added] = g_names.try_emplace(key->id(), key->name());
    return it->second;
}

void GetGameData::Reset() {
    delete g_cache;
    g_cache = nullptr;
    g_names.clear();
}
