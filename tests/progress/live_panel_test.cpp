// The lives panel on the map: the price it shows is the price it charges, the free refill once a
// day for a rewarded video, and only the play button with full lives.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/button.h"
#include "engine/clock.h"
#include "engine/text.h"
#include "services/SDKManager.h"
#include "progress/LivePanel.h"
#include "progress/ScreensFixture.h"

namespace {

using namespace std::chrono_literals;
using engine::Clock;
using engine::Settings;
using screens_test::GameRun;

// The map with the lives panel open over it.
struct LivesOnTheMap {
    explicit LivesOnTheMap(int lives, int gems = 0) {
        Clock::SetFixed(Clock::TimePoint{} + 24h * 20813 + 10h);
        run.Open();
        engine::SceneManager::LoadScene("map");
        run.Step(3);
        InitScript::Lifes = lives;
        Settings::SetInt("Lifes", lives);
        InitScript::Instance->AddGems(gems);
        Push();
    }
    ~LivesOnTheMap() { Clock::UseSystem(); }
    void Push() {
        UIManager::Instance().PushPanel(UIPanelType::LivePanel);
        run.Step(2);
    }
    engine::Object* Panel() { return engine::Find("LivePanel(Clone)"); }
    bool Shown(const char* path) { return Panel()->Find(path)->activeSelf(); }
    std::string Text(const char* path) { return Panel()->Find(path)->GetComponent<engine::Text>()->text; }
    void Click(const char* path) {
        Panel()->Find(path)->GetComponent<engine::Button>()->onClick.Invoke();
        run.Step(2);
    }
    GameRun run;
};

TEST(LivePanel, GemsBuyTheMissingLivesAtThePriceShown) {
    LivesOnTheMap map(3, 16);
    EXPECT_TRUE(map.Shown("Panel/Coin"));
    EXPECT_FALSE(map.Shown("Panel/PlayBtn"));
    EXPECT_EQ(map.Text("Panel/Coin/Btn/Number"), "x16");
    map.Click("Panel/Coin/Btn");
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(MGameDataInfo::GetGem(), 0);
    EXPECT_TRUE(map.Shown("Panel/PlayBtn"));  // full now: only the play button
    EXPECT_FALSE(map.Shown("Panel/Coin"));
    EXPECT_FALSE(map.Shown("Panel/Free"));
}

TEST(LivePanel, TooFewGemsBuyNothing) {
    LivesOnTheMap map(3, 15);
    map.Click("Panel/Coin/Btn");
    EXPECT_EQ(InitScript::Lifes, 3);
    EXPECT_EQ(MGameDataInfo::GetGem(), 15);
}

TEST(LivePanel, OneFreeRefillADayForAWatchedVideo) {
    LivesOnTheMap map(1);
    EXPECT_TRUE(map.Shown("Panel/Free"));
    EXPECT_EQ(map.Text("Panel/Free/Btn/dot/Text"), "1");
    map.Click("Panel/Free/Btn");  // no video ready: nothing
    EXPECT_EQ(InitScript::Lifes, 1);
    SDKManager::ScriptVideos(SDKManager::VideoOutcome::Rewarded);
    map.Click("Panel/Free/Btn");
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(Settings::GetInt("freeLives"), 0);
    InitScript::SpendLife(2);
    map.Panel()->GetComponent<LivePanel>()->checkLives();
    EXPECT_FALSE(map.Shown("Panel/Free"));  // used today
    Clock::Advance(24h);
    map.Panel()->GetComponent<LivePanel>()->checkLives();
    EXPECT_TRUE(map.Shown("Panel/Free"));  // the next day again
}

}  // namespace
