/*
 * Reads rewards from text: ParseList cuts the list at semicolons and Parse cuts each item at
 * commas, so a broken item costs only itself.
 */
#include "rewards/mDailyCheckPanel.h"

#include <string>

#include "engine/log.h"
#include "rewards/DailyData.h"

using RewardAttribute = mDailyCheckPanel::ExtraGift::RewardAttribute;

std::optional<RewardAttribute> RewardAttribute::Parse(std::string_view text) {
    std::vector<int> fields;
    for (size_t start = 0;;) {
        size_t comma = text.find(',', start);
        int v = 0;
        // For the last field comma is npos; the count is then still huge and substr stops at the
        // end of the text.
        if (!DailyData::ParseDecimal(text.substr(start, comma - start), v)) return std::nullopt;
        fields.push_back(v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    RewardAttribute r;
    r.Type = fields[0];
    // Two fields put the amount where Amount() reads it: "7,30" gives Time 30, "2,30" gives Number
    // 30.
    if (fields.size() == 3) {
        r.Number = fields[1];
        r.Time = fields[2];
    } else if (fields.size() == 2) {
        (GetRewardnumberType(r.Type) == RewardNumberType::LimitedTime ? r.Time : r.Number) = fields[1];
    } else {
        return std::nullopt;
    }
    return r;
}

std::vector<RewardAttribute> RewardAttribute::ParseList(std::string_view text) {
    std::vector<RewardAttribute> out;
    // A trailing semicolon leaves start equal to the size, where substr gives an empty item and
    // the loop ends.
    for (size_t start = 0; start <= text.size();) {
        size_t semi = text.find(';', start);
        std::string_view item = text.substr(start, semi - start);
        if (!item.empty()) {
            if (auto r = Parse(item)) out.push_back(*r);
            else engine::Log::Error("reward \"" + std::string(item) + "\" is not kind,amount");
        }
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return out;
}
