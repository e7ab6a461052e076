// The configuration holders: the tutorial rule by platform, the free five-moves boost, the line
// colour table and the server address setting.
#include <gtest/gtest.h>

#include "support/level_scene.h"
#include "engine/log.h"
#include "field/GameConfiguration.h"
#include "field/GameProperties.h"
#include "field/MGameSwitch.h"
#include "progress/MGameDataInfo.h"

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

TEST(GameEffectLine, NamedColourPairs) {
    auto* fire = GameProperties::GameEffectLine::GetLineColor("Color_fireball");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->MainLine, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(fire->BGLine, engine::Color(0.7f, 0.7f, 0.3f, 1));
    EXPECT_EQ(GameProperties::GameEffectLine::GetLineColor("Color_other"), nullptr);
    GameProperties::GameEffectLine::AddLineColor("Color_fireball", engine::Color::Black(), engine::Color::White());
    EXPECT_EQ(GameProperties::GameEffectLine::GetLineColor("Color_fireball")->MainLine, engine::Color::Black());
    GameProperties::GameEffectLine::AddLineColor("Color_fireball", engine::Color(1, 1, 1, 1), engine::Color(0.7f, 0.7f, 0.3f, 1));
}

TEST(GameConfiguration, ServerAddressFollowsTheBuild) {
    EXPECT_EQ(GameConfiguration::Server_url(), "");
    GameConfiguration::ProductionServerUrl = "https://prod.test";
    GameConfiguration::TestServerUrl = "https://debug.test";
    EXPECT_EQ(GameConfiguration::Server_url(), "https://prod.test");
    GameConfiguration::Version_Debug = true;
    EXPECT_EQ(GameConfiguration::Server_url(), "https://debug.test");
    EXPECT_TRUE(GameConfiguration::Text_version2_rewardSystem());
    GameConfiguration::Version_Debug = false;
    GameConfiguration::ProductionServerUrl.clear();
    GameConfiguration::TestServerUrl.clear();
}

}  // namespace
