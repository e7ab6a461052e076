#include "rewards/DailyData.h"

bool DailyData::IsLimitTime(BubbleRewardType, bool) { return false; }
