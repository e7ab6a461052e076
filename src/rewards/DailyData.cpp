/*
 * Grants rewards and keeps the clock of the timed ones in stored settings. RewardLogic turns the
 * texts into a kind and an amount, then hands counted rewards to SavePropData and timed ones to
 * SaveLimtType, which stores a start and a length per kind. SecondsLeft works out the remaining
 * time from that pair, and the other time queries are built on it. Asking is not read-only: a
 * period that has run out, or whose start is unreadable, is deleted on the way.
 */
#include "rewards/DailyData.h"

#include <charconv>
#include <chrono>
#include <algorithm>
#include <climits>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "progress/GetGameData.h"
#include "progress/InitScript.h"
#include "progress/MGameDataInfo.h"

namespace {

using engine::Settings;

// Whole seconds, cut toward zero; negative when the start lies in the future.
int64_t SecondsSince(engine::Clock::TimePoint start) {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::Now() - start).count();
}

// Hours are not carried into days: 90061 seconds become 25 h, 1 min, 1 s, and `day` stays 0.
DailyData::TimeData Split(int64_t r) {
    DailyData::TimeData t;
    t.hour = static_cast<int>(r / 3600);
    t.minute = static_cast<int>(r % 3600 / 60);
    t.second = static_cast<int>(r % 60);
    return t;
}

// Start and length belong together, so both go and no length is left without its start.
void Forget(BubbleRewardType kind) {
    Settings::DeleteKey(DailyData::StartKey(kind));
    Settings::DeleteKey(DailyData::SecondsKey(kind));
}

}  // namespace

bool DailyData::ParseDecimal(std::string_view text, int& out) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is taken off by hand.
    bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // Without the second test "+-5" would pass as -5 once its plus is gone.
    if (text.empty() || (plus && text.front() == '-')) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12a" stops at the letter, and a number beyond int sets an
    // error code. `out` is written only after this, so a failed parse leaves the caller's value
    // alone.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool DailyData::RewardLogic(RewardNumberType rewardNumberType, const std::string& rewardType,
                            const std::string& rewardNumebr) {
    int kind = 0;
    if (!ParseDecimal(rewardType, kind)) {
        engine::Log::Error("RewardLogic: the kind \"" + rewardType + "\" is not a number");
        return false;
    }
    engine::Log::Info("RewardLogic: " + rewardType + " " + std::to_string(static_cast<int>(rewardNumberType)));
    return RewardLogic(rewardNumberType, static_cast<BubbleRewardType>(kind), rewardNumebr);
}

bool DailyData::RewardLogic(RewardNumberType rewardNumberType, BubbleRewardType rewardType,
                            const std::string& rewardNumebr) {
    int amount = 0;
    if (!ParseDecimal(rewardNumebr, amount)) {
        engine::Log::Error("RewardLogic: the amount \"" + rewardNumebr + "\" is not a number");
        return false;
    }
    if (rewardNumberType == RewardNumberType::LimitedTime) SaveLimtType(rewardType, amount);
    else if (rewardNumberType == RewardNumberType::Number) SavePropData(rewardType, amount);
    // True means the amount was readable, not that something was granted.
    return true;
}

void DailyData::SavePropData(BubbleRewardType rewardType, int number) {
    switch (rewardType) {
        // The overload without an argument reads the total, and the one with an argument stores
        // the new one.
        case BubbleRewardType::Gold: MGameDataInfo::GetGem(MGameDataInfo::GetGem() + number); break;
        case BubbleRewardType::Energy: InitScript::AddLife(number, false); break;
        case BubbleRewardType::ColorPaopao: GetGameData::AddGamePropData(BoostType::ColorBallBoost, number); break;
        case BubbleRewardType::AddStep: GetGameData::AddGamePropData(BoostType::FiveBallsBoost, number); break;
        case BubbleRewardType::FirePaopao: GetGameData::AddGamePropData(BoostType::FireBallBoost, number); break;
        default: break;
    }
}

void DailyData::SaveLimtType(BubbleRewardType rewardType, int time) {
    // Widened before multiplying: 40,000,000 minutes are 2,400,000,000 seconds, more than an int
    // holds. The result is limited to the int range only when stored.
    int64_t add = static_cast<int64_t>(time) * 60;
    // A running period is lengthened from its own start. One that has run out, even if nobody
    // asked since, is over: the new minutes count from now, not from the old start.
    if (SecondsLeft(rewardType)) {
        // The minutes are added to the full length, not to what is left, because the start stays.
        // For 30 minutes begun 10 minutes ago, 15 more give 1800 + 900 = 2700 s; less the 600
        // elapsed, 2100 s or 35 minutes remain.
        int64_t total = Settings::GetInt(SecondsKey(rewardType), 0) + add;
        Settings::SetInt(SecondsKey(rewardType), static_cast<int>(std::min<int64_t>(total, INT_MAX)));
        return;
    }
    Settings::SetInt(SecondsKey(rewardType), static_cast<int>(std::clamp<int64_t>(add, INT_MIN, INT_MAX)));
    Settings::SetString(StartKey(rewardType), engine::Clock::ToText(engine::Clock::Now()));
}

std::optional<int64_t> DailyData::SecondsLeft(BubbleRewardType rewardType) {
    std::string text = Settings::GetString(StartKey(rewardType), "");
    if (text.empty()) return std::nullopt;
    engine::Clock::TimePoint start;
    if (!engine::Clock::FromText(text, start)) {
        // A start nobody could have written: the period cannot be trusted, so it ends here
        // rather than failing every time it is asked about.
        engine::Log::Error("timed reward " + KindName(rewardType) + ": unreadable start \"" + text + "\"");
        Forget(rewardType);
        return std::nullopt;
    }
    int64_t seconds = Settings::GetInt(SecondsKey(rewardType), 0);
    // A clock set back before the start keeps the period running.
    int64_t elapsed = SecondsSince(start);
    // At the exact end the result is 0 but still present, so the period counts as running for that
    // last second. Callers therefore test for a value, not for a number above 0. With 600 s stored
    // and a start 60 s ahead of the clock, 660 come back.
    if (seconds >= elapsed) return seconds - elapsed;
    Forget(rewardType);
    return std::nullopt;
}

bool DailyData::IsLimitTime(BubbleRewardType rewardType, bool isShowDebug) {
    if (isShowDebug) engine::Log::Info("IsLimitTime: " + KindName(rewardType));
    return SecondsLeft(rewardType).has_value();
}

bool DailyData::IsLimitTime(BubbleRewardType rewardType, int& hour, int& minute, int& secound) {
    std::optional<int64_t> left = SecondsLeft(rewardType);
    // All three outputs are set in either case; only the return value tells a period at 0 seconds
    // from none.
    TimeData t = Split(left.value_or(0));
    hour = t.hour, minute = t.minute, secound = t.second;
    return left.has_value();
}

// Gives zeros both for no period and for one at its very end; use IsLimitTime to tell them apart.
DailyData::TimeData DailyData::GetLimitPropRementTime(BubbleRewardType rewardType) {
    return Split(SecondsLeft(rewardType).value_or(0));
}

int DailyData::GetPropData(BubbleRewardType rewardType, bool IsUse) {
    std::string key = "PropData_" + KindName(rewardType);
    int n = Settings::GetInt(key, 0);
    // Deleted after the read, so a second call returns 0 until something is stored again.
    if (IsUse) Settings::DeleteKey(key);
    return n;
}
