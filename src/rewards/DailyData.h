// The reward model's timed periods (unlimited lives and the like), kept in the stored settings.
// Here only the question the level start panel asks; the rewards themselves come with the
// reward model.
#pragma once

#include "shared/Enums.h"

class DailyData {
public:
    /// Whether the kind's period runs.
    static bool IsLimitTime(BubbleRewardType rewardType, bool isShowDebug);
};
