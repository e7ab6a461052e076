// Boost stock in a level: buying, using, taking back, the five-moves effect that is never lost.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/settings.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "play/BoostMaskContral.h"
#include "play/GamePlay.h"
#include "progress/InitScript.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"
#include "support/level_scene.h"

namespace {

using engine::Settings;
using testsupport::LevelScene;
using K = GameTypeCollect::GameCollectType;

// Counted at 60 frames a second: 2.3 * 60 = 138.
constexpr int kFrames23s = 138;  // the five-moves effect, 2.3 s
const std::string kField = "1 1 0 0 0 0 3 3 3 3 3\n";

// Reads the stored count, which is kept under the boost's enum name, and not the copy that
// InitScript holds.
int Stock(BoostType t) { return Settings::GetInt(EnumName(t)); }
// Instance must be set, so this is called only once a BoostLevel has been built.
InitScript& Init() { return *InitScript::Instance; }

// A level past every unlock level, in play, with a stock of each boost.
struct BoostLevel {
    // The stocks are stored first and ReloadBoosts comes last, so that InitScript's own counts
    // match the stored ones when a test begins. A failed wait is reported with EXPECT, since
    // ASSERT returns from the function and cannot be used in a constructor.
    BoostLevel(int stock = 2) : run(0, 10, kField, 20) {
        Settings::SetInt("OpenLevel", 20);
        for (BoostType t : {BoostType::FiveBallsBoost, BoostType::ColorBallBoost, BoostType::FireBallBoost})
            Settings::SetInt(EnumName(t), stock);
        EXPECT_TRUE(run.UntilPlaying());
        Init().ReloadBoosts();
    }
    LevelScene run;
};

TEST(BoostStock, BuyPaysFirstAndAddsNothingWhenRefused) {
    BoostLevel level(0);
    // The gems are held both in InitScript and in the settings, so both are set to the same
    // amount. The first purchase leaves 50 - 30 = 20, too little for the second, which must change
    // neither gems nor stock.
    InitScript::Gems = 50;
    Settings::SetInt("Gems", 50);
    EXPECT_TRUE(Init().BuyBoost(BoostType::FireBallBoost, 3, 30));
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 3);
    EXPECT_EQ(Init().FireBallBoost(), 3);
    EXPECT_EQ(Settings::GetInt("Gems"), 20);
    EXPECT_FALSE(Init().BuyBoost(BoostType::FireBallBoost, 3, 30));  // 20 gems do not pay 30
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 3);
    EXPECT_EQ(Settings::GetInt("Gems"), 20);
}

TEST(BoostStock, FireBallArmedAndTakenBack) {
    BoostLevel level;
    GameTypeCollect::Instance().IsUpdateLocalCollectData(false);
    // False means the boost is paid from the stock, which drops from 2 to 1 at once, before the
    // bubble is swapped.
    Init().SpendBoost(BoostType::FireBallBoost, false);
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 1);
    EXPECT_EQ(BoostMaskContral::GetBoostType(), BoostType::FireBallBoost);
    level.run.Step(40);  // the swap hands the launcher bubble over
    ASSERT_TRUE(mFunctionManager::GetGameEffect());
    EXPECT_TRUE(Init().IsCouldRecoverBoost());
    EXPECT_EQ(GameTypeCollect::Instance().RunningCount(K::Prop_FireBall), 1);

    // The same call that arms a boost takes it back when that boost is already armed, so the stock
    // returns to 2 and the running count to 0.
    Init().SpendBoost(BoostType::FireBallBoost, false);  // pressed again: taken back
    level.run.Step(40);
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 2);
    // The value -1 stands for no boost in use.
    EXPECT_EQ(Init().UsingBoostTypeNumber(), -1);
    EXPECT_FALSE(Init().BoostActivated);
    EXPECT_EQ(BoostMaskContral::GetBoostType(), BoostType::None);
    EXPECT_EQ(GameTypeCollect::Instance().RunningCount(K::Prop_FireBall), 0);
    EXPECT_FALSE(mFunctionManager::GetGameEffect());
    engine::Object* back = mainscript::Instance->GetBoxSecond_Grid()->Busy();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->GetComponent<ball>()->fireBall);  // a plain bubble again
}

TEST(BoostStock, AFreeBallTakenBackGivesNothingBack) {
    BoostLevel level;
    MGameSwitch::PropManage::InfiniteColorBall = true;
    Init().SpendBoost(BoostType::ColorBallBoost, true);
    level.run.Step(40);
    EXPECT_EQ(Stock(BoostType::ColorBallBoost), 2);
    // The tutorial's free flag went off meanwhile: still nothing was spent, nothing comes back.
    MGameSwitch::PropManage::InfiniteColorBall = false;
    // What comes back depends on how the ball was given and not on the flags at this moment.
    // Otherwise the stock would rise to 3 without anything having been spent.
    Init().SpendBoost(BoostType::ColorBallBoost, false);
    level.run.Step(40);
    EXPECT_EQ(Stock(BoostType::ColorBallBoost), 2);
}

TEST(BoostStock, NoStockNoBoost) {
    BoostLevel level(0);
    float moves = LevelData::LimitAmount();
    for (BoostType t : {BoostType::FiveBallsBoost, BoostType::ColorBallBoost, BoostType::FireBallBoost}) {
        Init().SpendBoost(t, false);
        // The wait is longer than the whole five-moves effect, so moves wrongly granted at its end
        // would show in the check after the loop.
        level.run.Step(kFrames23s + 5);
        EXPECT_EQ(Stock(t), 0) << EnumName(t);
    }
    EXPECT_EQ(LevelData::LimitAmount(), moves);
    EXPECT_FALSE(mFunctionManager::GetGameEffect());
    EXPECT_FALSE(Init().BoostActivated);
}

// The moves arrive only when the effect ends, so the limit is unchanged at frame 30 although the
// stock has already gone down to 1.
TEST(BoostStock, FiveMovesOncePerEffectAndAtItsEnd) {
    BoostLevel level;
    float moves = LevelData::LimitAmount();
    Init().SpendBoost(BoostType::FiveBallsBoost, false);
    level.run.Step(30);
    Init().SpendBoost(BoostType::FiveBallsBoost, false);  // ignored while the effect runs
    EXPECT_EQ(Stock(BoostType::FiveBallsBoost), 1);
    EXPECT_EQ(LevelData::LimitAmount(), moves);
    // The last move is shot meanwhile: the level waits for the moves on their way.
    LevelData::LimitAmount(0);
    // With the 30 frames already run this makes 140, two past the end of the effect. The limit
    // goes from 0 to 5; it would be 10 if the second press had counted.
    level.run.Step(kFrames23s - 30 + 2);
    EXPECT_EQ(LevelData::LimitAmount(), 5);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
    EXPECT_FALSE(Init().EffectIsPlaying);
}

TEST(BoostStock, FiveMovesComeBackWhenTheLevelEndsDuringTheEffect) {
    auto level = std::make_unique<BoostLevel>();
    Init().SpendBoost(BoostType::FiveBallsBoost, false);
    level->run.Step(30);
    EXPECT_EQ(Stock(BoostType::FiveBallsBoost), 1);
    // The scene is replaced about 30 frames into the 138, before the moves are granted, so the
    // spent boost has to go back into the stock: 1 + 1 = 2.
    engine::SceneManager::LoadScene("game");
    level->run.Step(2);
    EXPECT_EQ(Stock(BoostType::FiveBallsBoost), 2);
}

TEST(BoostStock, PressingTheLevelsButtonsUsesTheBoosts) {
    BoostLevel level;
    float moves = LevelData::LimitAmount();
    // Finds the button in the level's canvas, turns its world position into a screen point and
    // taps there. Down and up are fed in separate frames, so the whole path from pointer to boost
    // is tested.
    auto press = [&](const char* button) {
        engine::Vec3 at = engine::Find("Canvas")->Find(button)->transform()->position();
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(at);
        engine::Input::FeedPointerDown({s.x, s.y});
        level.run.Step();
        engine::Input::FeedPointerUp({s.x, s.y});
        level.run.Step();
    };
    press("5BallsBoost");
    EXPECT_EQ(Stock(BoostType::FiveBallsBoost), 1);
    level.run.Step(kFrames23s);
    // The sum has to be exact: a press that also fired the launcher would have cost a move and
    // left one less.
    EXPECT_EQ(LevelData::LimitAmount(), moves + 5);  // and no shot went off
    press("FireBallBoost");
    level.run.Step(40);
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 1);
    EXPECT_EQ(Init().UsingBoostTypeNumber(), static_cast<int>(BoostType::FireBallBoost));
    press("FireBallBoost");  // again: given back
    level.run.Step(40);
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 2);
    EXPECT_EQ(Init().UsingBoostTypeNumber(), -1);
}

}  // namespace
