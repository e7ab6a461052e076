// The map's star store over the stored settings: one int per level under "Level.007.StarsCount"
// (the key the level win writes too), 0 when the level has none.
#pragma once

#include "progress/IMapProgressManager.h"

class StoredMapProgressManager : public IMapProgressManager {
public:
    int LoadLevelStarsCount(int level) override;
    void SaveLevelStarsCount(int level, int starsCount) override;
    void ClearLevelProgress(int level) override;
};
