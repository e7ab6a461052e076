// Lives: the refill counter over a moved clock, the spends and grants, unlimited lives.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"
#include "progress/MGameDataInfo.h"
#include "rewards/DailyData.h"

namespace {

using namespace std::chrono_literals;
using engine::Clock;
using engine::Object;

constexpr int kFramesPerSecond = 60;

// The map's lives area with its counter, on a fixed clock.
class Lives : public ::testing::Test {
protected:
    // The counter's state is static and outlives its objects, so it is cleared here. The table
    // test also calls this for each case, which puts the clock back to the same instant.
    void SetUp() override {
        Clock::SetFixed(Clock::TimePoint{} + 24h * 20000);
        LIFESAddCounter::Reset();
        InitScript::RestLifeTimer = 0;
        InitScript::DateOfExit.clear();
    }
    // Without this the fixed clock would stay in force for later tests in the same process.
    void TearDown() override { Clock::UseSystem(); }

    // Lives and the time the map was left, then the map shows.
    void Open(int lives, std::optional<std::string> dateOfExit = std::nullopt, double timer = 0) {
        InitScript::Lifes = lives;
        engine::Settings::SetInt("Lifes", lives);
        // The countdown and the exit date have to be in place before the counter's first frame,
        // which runs at the end of this method. With no date given, the field stays empty from
        // SetUp.
        InitScript::RestLifeTimer = timer;
        if (dateOfExit) InitScript::DateOfExit = *dateOfExit;
        // The counter is given no references, so it has to find the texts and the mark by itself.
        // Their names and nesting therefore matter, and it is added last, when the rest of the
        // tree exists.
        Object* lifeArea = engine::CreateObject("LifeArea");
        Object* area = engine::CreateObject("area", lifeArea->transform());
        Object* heart = engine::CreateObject("heart", lifeArea->transform());
        heartText_ = engine::CreateObject("Text", heart->transform())->AddComponent<engine::Text>();
        unlimitedMark_ = engine::CreateObject("unlimited", heart->transform());
        unlimitedText_ = engine::CreateObject("txt_unlimited", area->transform())->AddComponent<engine::Text>();
        Object* text = engine::CreateObject("Text", area->transform());
        text_ = text->AddComponent<engine::Text>();
        counter_ = text->AddComponent<LIFESAddCounter>();
        engine_.Step();
    }
    // Runs the map for `s` seconds of frames, the clock going with them.
    void Stay(std::chrono::seconds s) {
        // The clock jumps a whole second on the first of every 60 frames, so Stay(30s) means 30
        // jumps and 1800 frames.
        for (int64_t i = 0; i < s.count() * kFramesPerSecond; ++i) {
            if (i % kFramesPerSecond == 0) Clock::Advance(1s);
            engine_.Step();
        }
    }
    // The app is away for `s` seconds, then comes back and runs one frame.
    void Away(std::chrono::seconds s) {
        // The clock moves between pause and return, so the counter sees the whole gap at once. A
        // negative time sets the clock back.
        engine::Application::SendPause(true);
        Clock::Advance(s);
        engine::Application::SendPause(false);
        engine_.Step();
    }
    // A negative time gives a moment ahead of the clock. The texts stay right through the whole
    // table because every case starts at the same instant.
    std::string Ago(std::chrono::seconds s) { return Clock::ToText(Clock::Now() - s); }

    engine::Engine engine_;
    engine::Ref<LIFESAddCounter> counter_;
    engine::Ref<engine::Text> text_, heartText_, unlimitedText_;
    engine::Ref<Object> unlimitedMark_;
};

// A life takes 300 s and refilling stops at 5. From 3 lives, 601 s away passes the 600 s needed
// for both missing ones and fills up, while 420 s gives one. From 2 lives, 700 s is short of the
// 900 s for three, so it gives only one. Closed for 150 s with 200 to go leaves 50, shown as 00:49
// after the first frame.
TEST_F(Lives, RefillOverAMovedClock) {
    struct Case {
        const char* what;
        int lives;
        std::optional<std::string> exit;  // none: the map was never left
        double timer;                     // the countdown when the map was left
        std::chrono::seconds stay, away;
        int livesAfter;
        const char* textAfter;
    };
    // Held in a variable because the loop compares each exit date with it to know which case must
    // log an error.
    std::string badDate = "26/12/2026 12:00";
    // The map's first frame starts the countdown, so after a stay of whole seconds it reads one
    // frame less.
    const Case cases[] = {
        {"a life when the countdown reaches 0", 3, std::nullopt, 0, 300s, 0s, 4, "04:59"},
        {"one second short of it", 3, std::nullopt, 0, 299s, 0s, 3, "00:00"},
        {"paused 420 s: one life, the countdown from the full period", 3, std::nullopt, 0, 10s, 420s, 4, "04:59"},
        {"paused 601 s: full", 3, std::nullopt, 0, 0s, 601s, 5, "FULL"},
        {"closed 150 s with 200 s to go", 4, Ago(150s), 200, 0s, 0s, 4, "00:49"},
        {"closed an hour: full", 1, Ago(1h), 120, 0s, 0s, 5, "FULL"},
        {"closed longer than one life, short of all: one life", 2, Ago(700s), 100, 0s, 0s, 3, "04:59"},
        {"seven lives after a reward", 7, std::nullopt, 0, 400s, 0s, 7, "FULL"},
        {"the exit date ahead of the clock", 3, Ago(-1h), 120, 0s, 0s, 3, "01:59"},
        {"the clock set back while away", 3, std::nullopt, 0, 100s, -600s, 3, "03:19"},
        {"an unreadable exit date counts as now", 3, badDate, 120, 0s, 0s, 3, "01:59"},
    };
    for (const Case& c : cases) {
        SetUp();
        engine::LogCapture log;
        Open(c.lives, c.exit, c.timer);
        // Zero times are skipped, so the cases of a closed app run only the single frame in Open
        // and never get a pause or a return.
        if (c.stay.count()) Stay(c.stay);
        if (c.away.count()) Away(c.away);
        EXPECT_EQ(InitScript::Lifes, c.livesAfter) << c.what;
        EXPECT_EQ(engine::Settings::GetInt("Lifes"), c.livesAfter) << c.what;
        EXPECT_EQ(InitScript::GetLife(), c.livesAfter) << c.what;
        EXPECT_EQ(text_->text, c.textAfter) << c.what;
        // Guards the clock set back by 600 s: adding that gap to the 200 s left would give a
        // countdown longer than one life takes.
        EXPECT_LE(InitScript::RestLifeTimer, 300.0) << c.what;
        int dateErrors = 0;
        // Each comparison adds 0 or 1, so only errors that name the exit date are counted.
        for (const std::string& e : log.Errors()) dateErrors += e.find("DateOfExit") != std::string::npos;
        EXPECT_EQ(dateErrors, c.exit == badDate ? 1 : 0) << c.what;
        // From the counter's text the parents lead over the area to the whole lives area. A tree
        // left behind would keep counting beside that of the next case, and the extra frame lets
        // the removal finish.
        engine::Destroy(counter_->gameObject()->transform()->parent()->parent()->gameObject());
        engine_.Step();
    }
}

// With true a grant stops at 5, so 0 and 9 make 5; with false it does not, so 5 and 2 make 7.
// RestoreLifes sets exactly 5 and does take the two extra away.
TEST_F(Lives, SpendsAndGrants) {
    InitScript::Lifes = 1;
    InitScript::SpendLife(3);
    EXPECT_EQ(InitScript::Lifes, 0);  // never below 0
    InitScript::SpendLife(1);
    EXPECT_EQ(engine::Settings::GetInt("Lifes"), 0);
    InitScript::AddLife(9, true);
    EXPECT_EQ(InitScript::Lifes, 5);
    InitScript::AddLife(2, false);
    EXPECT_EQ(InitScript::Lifes, 7);
    InitScript::AddLife(2, true);
    EXPECT_EQ(InitScript::Lifes, 7);  // the cap never takes lives away
    InitScript::RestoreLifes();
    EXPECT_EQ(engine::Settings::GetInt("Lifes"), 5);
}

TEST_F(Lives, OneFreeRefillADayByTheLocalCalendar) {
    Clock::SetUtcOffset(std::chrono::minutes(120));
    Clock::SetFixed(Clock::TimePoint{} + 24h * 20813 + 21h);  // 23:00 local
    EXPECT_EQ(MGameDataInfo::checkRefreshFree(), 1);
    // Set after the first check, so that the next check meets a day already seen. At 23:59 local
    // it must therefore still read 0.
    engine::Settings::SetInt("freeLives", 0);  // used
    Clock::Advance(59min);
    EXPECT_EQ(MGameDataInfo::checkRefreshFree(), 0);
    Clock::Advance(1min);  // midnight, local
    // In UTC it is only 22:00 of the same day, so a refill counted by UTC days would still give 0
    // here.
    EXPECT_EQ(MGameDataInfo::checkRefreshFree(), 1);
    EXPECT_EQ(engine::Settings::GetString("freeLiveRefreshDate"), "20261227");
}

TEST_F(Lives, UnlimitedLivesShowTheirTimeAndEndWithFullLives) {
    // The 2 is in minutes, 120 s in all, and is saved before the map opens so that the first frame
    // already shows the mark.
    DailyData::SaveLimtType(BubbleRewardType::LimitEnergy, 2);
    Open(2);
    EXPECT_TRUE(LIFESAddCounter::isUnLimitedLife);
    EXPECT_TRUE(unlimitedMark_->activeSelf());
    EXPECT_FALSE(heartText_->gameObject()->activeSelf());
    Stay(30s);
    EXPECT_EQ(unlimitedText_->text, "01:30");
    EXPECT_EQ(InitScript::Lifes, 2);  // no refill meanwhile
    // Together with the first 30 s this makes 121 s, one second past the end. The lives then go
    // from 2 straight to 5, and the heart shows its number again.
    Stay(91s);
    EXPECT_FALSE(LIFESAddCounter::isUnLimitedLife);
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_FALSE(unlimitedMark_->activeSelf());
    EXPECT_EQ(heartText_->text, "5/5");
    EXPECT_EQ(text_->text, "FULL");
}

}  // namespace
