// The reward model: every reward from outside a level is a kind and an amount. A counted reward
// adds gems, lives or boosts at once; a timed one starts or lengthens a period of its kind, kept in
// two stored settings ("LimitTime_" + kind name: the start, "LimitTime_" + kind name + "_Time":
// its length in seconds), and the game asks whether the period still runs. Only unlimited lives
// (LimitEnergy) act in play; the other timed kinds are only recorded. No state of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rewards/mDailyCheckPanel.h"
#include "shared/Enums.h"

class DailyData {
public:
    using RewardNumberType = mDailyCheckPanel::RewardNumberType;

    /// A remaining time split into its parts.
    struct TimeData {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    };

    /// The value name of a kind, or its number for kinds without a name (the star table's 11 to 18).
    static std::string KindName(BubbleRewardType kind) { return EnumName(kind); }
    static std::string StartKey(BubbleRewardType kind) { return "LimitTime_" + KindName(kind); }
    static std::string SecondsKey(BubbleRewardType kind) { return StartKey(kind) + "_Time"; }

    /// Grants one reward given as decimal texts; false, granting nothing, when a text is not a
    /// decimal number. An amount type other than Number and LimitedTime grants nothing.
    static bool RewardLogic(RewardNumberType rewardNumberType, const std::string& rewardType,
                            const std::string& rewardNumebr);
    static bool RewardLogic(RewardNumberType rewardNumberType, BubbleRewardType rewardType,
                            const std::string& rewardNumebr);
    /// A counted reward: gems, lives (past the cap) or boosts; other kinds grant nothing.
    static void SavePropData(BubbleRewardType rewardType, int number);
    /// A timed reward of `time` minutes: lengthens the kind's running period, or starts one now.
    static void SaveLimtType(BubbleRewardType rewardType, int time);

    /// Whether the kind's period runs; a period found run out is forgotten (both keys deleted).
    static bool IsLimitTime(BubbleRewardType rewardType, bool isShowDebug);
    /// The same, with the time left split into hours, minutes and seconds (all 0 when not running).
    static bool IsLimitTime(BubbleRewardType rewardType, int& hour, int& minute, int& secound);
    static TimeData GetLimitPropRementTime(BubbleRewardType rewardType);
    /// Seconds left of the kind's period, none when it does not run (a run-out period is forgotten).
    static std::optional<int64_t> SecondsLeft(BubbleRewardType rewardType);

    /// The stored count under "PropData_" + kind name; with `IsUse` the key is deleted after reading.
    static int GetPropData(BubbleRewardType rewardType, bool IsUse);

    /// A decimal integer: an optional sign and digits, nothing else, within int range.
    static bool ParseDecimal(std::string_view text, int& out);
};
