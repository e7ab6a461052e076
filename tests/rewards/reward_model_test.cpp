// The reward model: reward texts granted by kind and amount, and timed periods started, lengthened,
// asked about and forgotten on a moved clock.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "progress/InitScript.h"
#include "progress/MGameDataInfo.h"
#include "rewards/DailyData.h"
#include "rewards/mDailyCheckPanel.h"

namespace {

using namespace std::chrono_literals;
using engine::Clock;
using engine::Settings;
using Kind = BubbleRewardType;
using RT = mDailyCheckPanel::RewardNumberType;
using RewardAttribute = mDailyCheckPanel::ExtraGift::RewardAttribute;

// An engine with an empty store on a fixed clock.
class RewardModel : public ::testing::Test {
protected:
    // Time stands still unless a test moves it, so stored start texts can be compared exactly.
    // Lives are set both in memory and in the store, because the static value would otherwise
    // carry over from the previous test.
    void SetUp() override {
        Clock::SetFixed(Clock::TimePoint{} + 24h * 20000);
        InitScript::Lifes = 3;
        Settings::SetInt("Lifes", 3);
    }
    // The clock is shared by the whole process, so a fixed time must not leak into later tests.
    void TearDown() override { Clock::UseSystem(); }
    // Moves the fixed clock without sleeping; a negative duration sets it back.
    void Wait(std::chrono::seconds s) { Clock::Advance(s); }

    engine::Engine engine_;
};

// Each row gives the full state expected after one grant, so a reward that lands in the wrong
// counter fails as well. Lives start at 3, which is why the row for kind 2 expects 3 + 5 = 8. The
// last row shows that blanks around a number and a leading plus are accepted.
TEST_F(RewardModel, CountedRewardsByKindText) {
    struct Case {
        const char* kind;
        const char* amount;
        int gems, lives, five, color, fire;
    };
    const Case cases[] = {
        {"1", "10", 10, 3, 0, 0, 0},
        {"2", "5", 0, 8, 0, 0, 0},  // past the lives cap
        {"4", "1", 0, 3, 1, 0, 0},
        {"3", "2", 0, 3, 0, 2, 0},
        {"5", "3", 0, 3, 0, 0, 3},
        {"7", "30", 0, 3, 0, 0, 0},  // a timed kind counted: nothing
        {"0", "9", 0, 3, 0, 0, 0},
        {" 1 ", "+4", 4, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Empties the store so that counts do not add up from row to row; the lives then have to
        // be put back in both places.
        Settings::DeleteAll();
        InitScript::Lifes = 3;
        Settings::SetInt("Lifes", 3);
        // True means the texts could be read, not that something was granted: kinds 7 and 0 return
        // true and change nothing.
        EXPECT_TRUE(DailyData::RewardLogic(RT::Number, c.kind, c.amount)) << c.kind;
        EXPECT_EQ(MGameDataInfo::GetGem(), c.gems) << c.kind;
        EXPECT_EQ(InitScript::Lifes, c.lives) << c.kind;
        EXPECT_EQ(Settings::GetInt("Lifes"), c.lives) << c.kind;
        EXPECT_EQ(Settings::GetInt("FiveBallsBoost"), c.five) << c.kind;
        EXPECT_EQ(Settings::GetInt("ColorBallBoost"), c.color) << c.kind;
        EXPECT_EQ(Settings::GetInt("FireBallBoost"), c.fire) << c.kind;
        EXPECT_FALSE(Settings::HasKey("LimitTime_LimitColorPaopaom")) << c.kind;
    }
}

TEST_F(RewardModel, TextsThatAreNotNumbersGrantNothing) {
    // Both texts must be whole numbers to the last character, so a trailing letter, a fraction, a
    // double sign or an empty text is refused, whichever of the two it is in.
    for (auto [kind, amount] : {std::pair{"1x", "10"}, {"1", "ten"}, {"", "1"}, {"1", "1.5"}, {"+-1", "1"}, {"6", ""}}) {
        EXPECT_FALSE(DailyData::RewardLogic(RT::Number, kind, amount)) << kind << "," << amount;
        EXPECT_FALSE(DailyData::RewardLogic(RT::LimitedTime, kind, amount)) << kind << "," << amount;
    }
    EXPECT_EQ(MGameDataInfo::GetGem(), 0);
    // Kind 6 is the energy period, so the last pair, with its empty amount, is the one that could
    // have written this key.
    EXPECT_FALSE(Settings::HasKey("LimitTime_LimitEnergy_Time"));
    // An amount type that is neither grants nothing either.
    EXPECT_TRUE(DailyData::RewardLogic(static_cast<RT>(2), "1", "10"));
    EXPECT_EQ(MGameDataInfo::GetGem(), 0);
}

TEST_F(RewardModel, TimedPeriodStartsRunsAndIsForgotten) {
    EXPECT_FALSE(DailyData::IsLimitTime(Kind::LimitEnergy, true));
    ASSERT_TRUE(DailyData::RewardLogic(RT::LimitedTime, "6", "30"));
    // Amounts are minutes and the store keeps seconds: 30 * 60 = 1800.
    EXPECT_EQ(Settings::GetInt("LimitTime_LimitEnergy_Time"), 1800);
    EXPECT_EQ(Settings::GetString("LimitTime_LimitEnergy"), Clock::ToText(Clock::Now()));
    EXPECT_EQ(InitScript::Lifes, 3);  // nothing at once

    Wait(1800s);  // exactly as long as it lasts: still running
    // Starting at -1 makes a call that leaves them unwritten fail the sum below.
    int h = -1, m = -1, s = -1;
    EXPECT_TRUE(DailyData::IsLimitTime(Kind::LimitEnergy, h, m, s));
    EXPECT_EQ(h + m + s, 0);
    Wait(1s);
    // Asking after the end is what clears the period: the answer is false and both keys are gone.
    EXPECT_FALSE(DailyData::IsLimitTime(Kind::LimitEnergy, false));
    EXPECT_FALSE(Settings::HasKey("LimitTime_LimitEnergy"));
    EXPECT_FALSE(Settings::HasKey("LimitTime_LimitEnergy_Time"));
}

// The second grant adds its length and leaves the start alone: 1800 + 1800 = 3600 seconds from the
// first grant. Restarting at the second grant would lose the 20 minutes still left.
TEST_F(RewardModel, GrantToARunningPeriodLengthensIt) {
    std::string start = Clock::ToText(Clock::Now());
    DailyData::SaveLimtType(Kind::LimitEnergy, 30);
    Wait(10min);
    DailyData::SaveLimtType(Kind::LimitEnergy, 30);
    EXPECT_EQ(Settings::GetInt("LimitTime_LimitEnergy_Time"), 3600);
    EXPECT_EQ(Settings::GetString("LimitTime_LimitEnergy"), start);
    Wait(50min);  // 60 minutes after the first grant
    EXPECT_TRUE(DailyData::IsLimitTime(Kind::LimitEnergy, false));
    Wait(1s);
    EXPECT_FALSE(DailyData::IsLimitTime(Kind::LimitEnergy, false));
}

// The old keys stay until somebody asks, so a grant must check for itself whether the period has
// run out. Simply adding 30 minutes would end one hour after the old start, which is already an
// hour ago, and the reward would be lost.
TEST_F(RewardModel, GrantAfterThePeriodRanOutStartsAFreshOne) {
    DailyData::SaveLimtType(Kind::LimitEnergy, 30);
    Wait(2h);  // ran out, and nobody asked
    ASSERT_TRUE(Settings::HasKey("LimitTime_LimitEnergy"));
    DailyData::SaveLimtType(Kind::LimitEnergy, 30);
    EXPECT_EQ(Settings::GetInt("LimitTime_LimitEnergy_Time"), 1800);
    EXPECT_EQ(Settings::GetString("LimitTime_LimitEnergy"), Clock::ToText(Clock::Now()));
    Wait(29min);
    EXPECT_TRUE(DailyData::IsLimitTime(Kind::LimitEnergy, false));
}

TEST_F(RewardModel, TimeLeftKindsWithoutNameAndABackwardClock) {
    DailyData::SaveLimtType(Kind::LimitAddStep, 62);
    Wait(5s);
    int h, m, s;
    // 62 minutes are 3720 seconds, less the 5 that passed. 3715 splits into 3600 + 60 + 55, hence
    // 1, 1 and 55.
    ASSERT_TRUE(DailyData::IsLimitTime(Kind::LimitAddStep, h, m, s));  // 3715 s left
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(s, 55);
    DailyData::TimeData t = DailyData::GetLimitPropRementTime(Kind::LimitAddStep);
    EXPECT_EQ(t.hour * 3600 + t.minute * 60 + t.second, 3715);

    // The star table's kinds without a name are kept under their number.
    ASSERT_TRUE(DailyData::RewardLogic(RT::LimitedTime, "13", "5"));
    EXPECT_EQ(Settings::GetInt("LimitTime_13_Time"), 300);
    EXPECT_TRUE(Settings::HasKey("LimitTime_13"));

    // A clock set back before the start keeps the period.
    Wait(-3h);
    // The start now lies almost three hours ahead, so the time passed is negative; that must not
    // count as run out.
    EXPECT_TRUE(DailyData::IsLimitTime(Kind::LimitAddStep, false));
    EXPECT_FALSE(DailyData::GetLimitPropRementTime(Kind::None).hour);
}

// A start text in another form than the clock writes cannot be read, so the period ends although
// its 1800 seconds are stored. The keys are removed too, and a later grant begins afresh.
TEST_F(RewardModel, UnreadableStartEndsThePeriod) {
    Settings::SetString("LimitTime_LimitEnergy", "26/12/2026 12:00:00");
    Settings::SetInt("LimitTime_LimitEnergy_Time", 1800);
    EXPECT_FALSE(DailyData::IsLimitTime(Kind::LimitEnergy, false));
    EXPECT_FALSE(Settings::HasKey("LimitTime_LimitEnergy"));
    DailyData::SaveLimtType(Kind::LimitEnergy, 10);
    EXPECT_TRUE(DailyData::IsLimitTime(Kind::LimitEnergy, false));
}

// The flag decides whether reading also takes: false leaves the 7 in place, true returns it once
// and leaves 0.
TEST_F(RewardModel, StoredCountsAreTakenOnUse) {
    Settings::SetInt("PropData_Gold", 7);
    EXPECT_EQ(DailyData::GetPropData(Kind::Gold, false), 7);
    EXPECT_EQ(DailyData::GetPropData(Kind::Gold, true), 7);
    EXPECT_EQ(DailyData::GetPropData(Kind::Gold, true), 0);
}

// Three fields are type, number and time, and Amount picks the one that fits the kind. With two
// fields the kind decides where the value goes: 15 becomes the time for kind 8, while 2 becomes
// the number for kind 4.
TEST(RewardStrings, OneRewardAndLists) {
    auto three = RewardAttribute::Parse("6,0,30");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->Type, 6);
    EXPECT_EQ(three->Amount(), 30);
    auto counted = RewardAttribute::Parse("1,50,0");
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->Amount(), 50);
    auto two = RewardAttribute::Parse("8,15");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->Time, 15);
    EXPECT_EQ(two->Number, 0);
    EXPECT_FALSE(RewardAttribute::Parse("1"));
    EXPECT_FALSE(RewardAttribute::Parse("1,2,3,4"));
    EXPECT_FALSE(RewardAttribute::Parse("1,a"));

    // Empty and unreadable entries are skipped without ending the list, so three of the five parts
    // remain, in their order.
    auto list = RewardAttribute::ParseList("1,100;;4,2;bad;13,30");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].Number, 2);
    EXPECT_EQ(list[2].Time, 30);
    // Kinds 5 and 6 sit on either side of the border between counted and timed rewards.
    EXPECT_EQ(mDailyCheckPanel::GetRewardnumberType(5), RT::Number);
    EXPECT_EQ(mDailyCheckPanel::GetRewardnumberType(6), RT::LimitedTime);
}

}  // namespace
