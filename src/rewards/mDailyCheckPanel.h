// The reward forms shared by every reward source: whether an amount counts items or minutes, and
// one reward as read from reward data ("kind,count,minutes" from the check-in server,
// "kind,amount" in the star table; several joined by ";").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

class mDailyCheckPanel {
public:
    enum class RewardNumberType { Number = 0, LimitedTime = 1 };

    /// A kind above 5 is timed: its amount counts minutes.
    static RewardNumberType GetRewardnumberType(int n) {
        return n > 5 ? RewardNumberType::LimitedTime : RewardNumberType::Number;
    }

    class ExtraGift {
    public:
        struct RewardAttribute {
            int Type = 0;    // the kind number
            int Number = 0;  // the count of a counted kind
            int Time = 0;    // the minutes of a timed kind

            /// The count of a counted kind, the minutes of a timed one.
            int Amount() const { return GetRewardnumberType(Type) == RewardNumberType::LimitedTime ? Time : Number; }

            /// One reward of three fields (kind, count, minutes) or two (kind, amount); none when a
            /// field is not a decimal number or the field count is neither.
            static std::optional<RewardAttribute> Parse(std::string_view text);
            /// The rewards of a list joined by ";"; empty items are skipped, broken ones logged and left out.
            static std::vector<RewardAttribute> ParseList(std::string_view text);
        };
    };
};
