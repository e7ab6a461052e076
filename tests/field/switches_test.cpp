// The configuration holders: the tutorial rule by platform, the free five-moves boost, the line
// colour table and the server address setting.
#include <gtest/gtest.h>

#include "support/level_scene.h"
#include "engine/log.h"
#include "field/GameConfiguration.h"
#include "field/GameProperties.h"
#include "field/MGameSwitch.h"
#include "field/mDevelopmentContranl.h"
#include "progress/MGameDataInfo.h"
#include "shared/ProcessState.h"

namespace {

using testsupport::LevelScene;

TEST(LeadManager, IsOpenLeadByPlatform) {
    struct Case {
        engine::Platform platform;
        int level;
        const char* seen;  // stored "LeadLevel"+level, or none
        int stars;
        bool due;
        bool logsError;
    };
    const Case cases[] = {
        {engine::Platform::Android, 1, nullptr, 0, true, false},
        {engine::Platform::Android, 1, nullptr, 2, false, false},  // already won: no tutorial
        {engine::Platform::Android, 76, "false", 0, true, false},
        {engine::Platform::Android, 13, "true", 0, false, false},
        {engine::Platform::Android, 4, nullptr, 0, false, false},  // no tutorial on level 4
        {engine::Platform::IOS, 1, nullptr, 2, true, true},       // elsewhere the key alone decides
        {engine::Platform::Desktop, 8, "true", 0, false, true},
        {engine::Platform::Desktop, 9, nullptr, 0, false, false},
    };
    for (const Case& c : cases) {
        LevelScene scene(std::nullopt, c.level, c.platform);
        engine::Settings::SetInt("OpenLevel", c.level);
        if (c.seen) engine::Settings::SetString("LeadLevel" + std::to_string(c.level), c.seen);
        MGameDataInfo::SetStarForLvel(c.level, c.stars);
        engine::LogCapture log;
        std::string what = std::string(engine::Application::PlatformName(c.platform)) + " level " + std::to_string(c.level);
        EXPECT_EQ(MGameSwitch::LeadManager::IsOpenLead(), c.due) << what;
        EXPECT_EQ(!log.Errors().empty(), c.logsError) << what;
    }
}

TEST(LeadManager, HadLeadMarksTheOpeningLevel) {
    LevelScene scene;
    engine::Settings::SetInt("OpenLevel", 21);
    MGameSwitch::LeadManager::HadLead();
    EXPECT_EQ(engine::Settings::GetString("LeadLevel21"), "true");
    EXPECT_FALSE(MGameSwitch::LeadManager::IsOpenLead());
}

TEST(PropManage, FreeFiveMovesGivesThreeEachTime) {
    LevelScene scene;
    engine::Settings::SetInt("FiveBallsBoost", 1);
    MGameSwitch::PropManage::GetInfiniteAddFiveBall(true);
    MGameSwitch::PropManage::GetInfiniteAddFiveBall(true);
    MGameSwitch::PropManage::GetInfiniteAddFiveBall(false);
    EXPECT_EQ(engine::Settings::GetInt("FiveBallsBoost"), 7);
}

// The aiming line asks the table by name; a colour pair added for a line replaces the built-in
// one, and the one reset brings the built-in pair back.
TEST(GameEffectLine, AddedPairsReplaceAndTheResetRestores) {
    using Line = GameProperties::GameEffectLine;
    ProcessState::ResetAll();
    EXPECT_EQ(Line::GetLineColor("Color_other"), nullptr);
    const engine::Color fireMain = Line::GetLineColor("Color_fireball")->MainLine;
    Line::AddLineColor("Color_other", engine::Color::Black(), engine::Color::White());
    Line::AddLineColor("Color_fireball", engine::Color::Black(), engine::Color::Black());
    EXPECT_EQ(Line::GetLineColor("Color_other")->BGLine, engine::Color::White());
    EXPECT_EQ(Line::GetLineColor("Color_fireball")->MainLine, engine::Color::Black());
    ProcessState::ResetAll();
    EXPECT_EQ(Line::GetLineColor("Color_other"), nullptr);
    EXPECT_EQ(Line::GetLineColor("Color_fireball")->MainLine, fireMain);
}

// The address in use follows the build switch at the moment of asking, so a debug build that
// turns on later reaches the test server; with no address set there is none to reach.
TEST(GameConfiguration, ServerAddressFollowsTheBuildSwitch) {
    ProcessState::ResetAll();
    EXPECT_EQ(GameConfiguration::Server_url(), "");
    GameConfiguration::ProductionServerUrl = "http://prod.test";
    EXPECT_EQ(GameConfiguration::Server_url(), "http://prod.test");
    GameConfiguration::TestServerUrl = "http://debug.test";
    GameConfiguration::Version_Debug = true;
    EXPECT_EQ(GameConfiguration::Server_url(), "http://debug.test");
    EXPECT_EQ(GameConfiguration::Text_version2_rewardSystem(), true);
    ProcessState::ResetAll();
    EXPECT_EQ(GameConfiguration::Server_url(), "");
    EXPECT_FALSE(GameConfiguration::Text_version2_rewardSystem());
}

}  // namespace

TEST(DevelopmentSwitches, DefaultsAndTheDelayedFailureRunsOnce) {
    LevelScene scene;
    mDevelopmentContranl& dev = mDevelopmentContranl::Instance();
    EXPECT_FALSE(dev.GetDevelopmentStatue());
    EXPECT_TRUE(dev.NetStatue);
    EXPECT_EQ(dev.GetFallingLogic(), 1);
    EXPECT_EQ(dev.mDataCombinType, mDevelopmentContranl::DataCombinType::UseCombinData);
    dev.NetStatue = false;
    ProcessState::ResetAll();
    EXPECT_TRUE(mDevelopmentContranl::Instance().NetStatue) << "the reset gives the start-up values back";

    struct Host : engine::Component {};
    auto* host = engine::CreateObject("Host")->AddComponent<Host>();
    int failed = 0;
    host->StartCoroutine(mDevelopmentContranl::NetStatueDleyLogic([&] { ++failed; }, 2.5f));
    scene.Step(149);
    EXPECT_EQ(failed, 0) << "not before 2.5 s";
    scene.Step(3);
    EXPECT_EQ(failed, 1);
    scene.Step(200);
    EXPECT_EQ(failed, 1) << "once";
}
