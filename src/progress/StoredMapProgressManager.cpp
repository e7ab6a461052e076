/*
 * Passes loads and saves on to MGameDataInfo, while clearing a level deletes its stored key, named
 * by StarsKey, instead of writing a zero.
 */
#include "progress/StoredMapProgressManager.h"

#include "engine/settings.h"
#include "progress/MGameDataInfo.h"

int StoredMapProgressManager::LoadLevelStarsCount(int level) { return MGameDataInfo::GetStarForLevel(level); }

void StoredMapProgressManager::SaveLevelStarsCount(int level, int starsCount) {
    MGameDataInfo::SetStarForLvel(level, starsCount);
}

void StoredMapProgressManager::ClearLevelProgress(int level) { engine::Settings::DeleteKey(MGameDataInfo::StarsKey(level)); }
