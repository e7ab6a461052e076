// Colour and fire balls in play: armed from their buttons, shot or taken back (from the button or
// the overlay), with the stock after each step; their look while they wait; the fire ball's way
// through the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "field/AddElement.h"
#include "field/BallString.h"
#include "field/CheckFallBall.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "play/BoostMaskContral.h"
#include "play/GamePlay.h"
#include "progress/InitScript.h"
#include "progress/ScreenState.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"
#include "support/greedy_player.h"
#include "support/level_scene.h"

namespace {

using engine::Object;
using engine::Settings;
using testsupport::LevelScene;
using Effect = mFunctionManager::GameEffectType;

const std::string kRow = "2 2 2 2 2 2 2 2 2 2 2";

int Stock(BoostType t) { return Settings::GetInt(EnumName(t)); }
InitScript& Init() { return *InitScript::Instance; }
Object* Canvas() { return engine::Find(scene_names::kCanvas); }
Object* Overlay() { return Canvas()->Find(scene_names::kBoostMask); }
ball* Rec(Object* b) { return b ? b->GetComponent<ball>() : nullptr; }
float TintAlpha() {
    return engine::Find(scene_names::kCanvasOut)->Find(scene_names::kBallEffectBG)->GetComponent<engine::SpriteRenderer>()->color().a;
}
const char* ButtonOf(BoostType t) {
    return t == BoostType::ColorBallBoost ? scene_names::kColorBallButton : scene_names::kFireBallButton;
}

// A Vertical level past every unlock level, in play, with two of each boost in stock.
struct BoostRun {
    explicit BoostRun(std::vector<std::string> rows = {kRow, kRow, kRow}, int moves = 20)
        : run(0, moves, testsupport::Rows(rows), 20) {
        Settings::SetInt("OpenLevel", 20);
        for (BoostType t : {BoostType::FiveBallsBoost, BoostType::ColorBallBoost, BoostType::FireBallBoost})
            Settings::SetInt(EnumName(t), 2);
        EXPECT_TRUE(run.UntilPlaying());
        Init().ReloadBoosts();
    }
    /// A tap (press and release) on an object of the screen, as the player makes it.
    void Tap(Object* o) {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(o->transform()->position());
        engine::Input::FeedPointerDown({s.x, s.y});
        run.Step();
        engine::Input::FeedPointerUp({s.x, s.y});
        run.Step();
    }
    void TapBoost(BoostType t) { Tap(Canvas()->Find(ButtonOf(t))); }
    /// Armed: its effect rides the bubble waiting in the launcher, and the hand-over is over.
    bool UntilArmed() {
        return run.RunUntil([] { return Init().IsCouldRecoverBoost() && !mainscript::Instance->GetIsChangingBoost(); }, 120);
    }
    /// Aimed straight up the middle, where the field's bubbles are.
    void ShootUp() { run.Shoot(0.05f, 2); }
    LevelScene run;
};

TEST(BoostInPlay, ArmedTakenBackAndShotWithTheStockAfterEachStep) {
    struct Case {
        BoostType boost;
        Effect effect;
    };
    for (Case k : {Case{BoostType::ColorBallBoost, Effect::ColorBall}, Case{BoostType::FireBallBoost, Effect::FireBall}}) {
        SCOPED_TRACE(EnumName(k.boost));
        BoostRun level;
        engine::Ref<Object> plain = level.run.Catapult();
        const std::string colour = plain->tag();

        level.TapBoost(k.boost);  // armed
        ASSERT_TRUE(level.UntilArmed());
        EXPECT_EQ(Stock(k.boost), 1);
        EXPECT_EQ(mFunctionManager::GetmGameEffecting(), k.effect);
        EXPECT_EQ(BoostMaskContral::GetBoostType(), k.boost);
        EXPECT_TRUE(Overlay()->activeSelf());
        Object* armed = level.run.Catapult();
        EXPECT_EQ(armed->tag(), BallString::BallTagString);
        EXPECT_EQ(Rec(armed)->fireBall, k.boost == BoostType::FireBallBoost);
        ASSERT_EQ(mFunctionManager::ListBalls.size(), 1u);
        EXPECT_EQ(mFunctionManager::ListBalls[0].ballName, armed->name());

        level.TapBoost(k.boost);  // pressed again: taken back
        level.run.Step(40);
        EXPECT_EQ(Stock(k.boost), 2);
        EXPECT_EQ(mFunctionManager::GetmGameEffecting(), Effect::None);
        EXPECT_EQ(BoostMaskContral::GetBoostType(), BoostType::None);
        EXPECT_FALSE(Overlay()->activeSelf());
        EXPECT_EQ(armed->tag(), mFunctionManager::ListBalls[0].ballTar) << "a plain bubble of its colour again";
        EXPECT_FALSE(Rec(armed)->fireBall);
        EXPECT_EQ(armed->transform()->childCount(), 1) << "only its face is left";

        level.run.Step(30);
        level.TapBoost(k.boost);  // armed again, and shot
        ASSERT_TRUE(level.UntilArmed());
        EXPECT_EQ(Stock(k.boost), 1);
        const float moves = LevelData::LimitAmount();
        engine::Ref<Object> shot = level.run.Catapult();
        level.ShootUp();
        ASSERT_TRUE(Rec(shot)->launched);
        EXPECT_TRUE(Rec(shot)->ThisBallIsEffect);
        EXPECT_EQ(LevelData::LimitAmount(), moves) << "a boosted shot costs no move";
        EXPECT_EQ(BoostMaskContral::GetBoostType(), BoostType::None);
        // Presses while it flies give nothing back and spend nothing.
        level.TapBoost(k.boost);
        level.Tap(Overlay()->Find(scene_names::kBoostMaskButton));
        EXPECT_EQ(Stock(k.boost), 1);
        ASSERT_TRUE(level.run.UntilTurnEnds());
        level.run.Step(70);  // the effect ends a second after the shot
        EXPECT_EQ(Stock(k.boost), 1);
        EXPECT_EQ(mFunctionManager::GetmGameEffecting(), Effect::None);
        EXPECT_EQ(Init().UsingBoostTypeNumber(), -1);
        EXPECT_FALSE(Overlay()->activeSelf());
        EXPECT_FALSE(shot && !Rec(shot)->Destroyed()) << "the boost ball is spent with its shot";
        EXPECT_FLOAT_EQ(TintAlpha(), 0);
        EXPECT_EQ(LevelData::LimitAmount(), moves);
    }
}

TEST(BoostInPlay, TheOverlaysButtonTakesTheWaitingBallBackOnce) {
    BoostRun level;
    level.TapBoost(BoostType::FireBallBoost);
    // While the ball is still being handed to the launcher the button gives nothing back.
    level.Tap(Overlay()->Find(scene_names::kBoostMaskButton));
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 1);
    ASSERT_TRUE(level.UntilArmed());
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 1);

    engine::Ref<Object> armed = level.run.Catapult();
    level.Tap(Overlay()->Find(scene_names::kBoostMaskButton));
    level.run.Step(40);
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 2);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(mFunctionManager::GetmGameEffecting(), Effect::None);
    EXPECT_EQ(Init().UsingBoostTypeNumber(), -1);
    ball* back = Rec(armed);
    EXPECT_FALSE(back->fireBall);
    EXPECT_TRUE(std::none_of(back->fireballArray.begin(), back->fireballArray.end(),
                             [&](const engine::Ref<Object>& o) { return o.get() == armed.get(); }));
    // The next shot is a plain one again: it costs a move.
    const float moves = LevelData::LimitAmount();
    level.ShootUp();
    ASSERT_TRUE(level.run.UntilTurnEnds());
    EXPECT_EQ(LevelData::LimitAmount(), moves - 1);
    EXPECT_EQ(Stock(BoostType::FireBallBoost), 2);
}

TEST(BoostInPlay, TheWaitingLookComesAndGoes) {
    BoostRun level;
    level.TapBoost(BoostType::ColorBallBoost);
    ASSERT_TRUE(level.UntilArmed());
    level.run.Step(30);
    EXPECT_FLOAT_EQ(TintAlpha(), 1);
    Object* colour = mFunctionManager::GetBackgroub()->Find(scene_names::kColorBallBg);
    auto playing = [](Object* o) { return o->GetComponent<engine::ParticleSystem>()->isEmitting(); };
    EXPECT_TRUE(playing(colour->Find("Vfx_ColorBall_Bg/Glitter")));
    EXPECT_TRUE(playing(colour->Find("Vfx_ColorBall_Rise/LightsLeft")));
    // The effect sits round the launcher bubble: ring at its order, ball over it, halo behind.
    Object* fx = mFunctionManager::GetGameEffect();
    int o = level.run.Catapult()->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    EXPECT_EQ(fx->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder, o);
    EXPECT_EQ(fx->GetChild(1)->GetComponent<engine::SpriteRenderer>()->sortingOrder, o + 1);
    EXPECT_EQ(fx->GetChild(2)->GetComponent<engine::SpriteRenderer>()->sortingOrder, o - 1);
    // The overlay names the boost and hides the landing preview.
    auto* icon = Overlay()->Find(scene_names::kBoostMaskIcon)->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(icon->sprite, engine::Sprite::Load("Sprites/HUD/icon_ColorBallBoost"));
    EXPECT_FALSE(engine::Find(scene_names::kMeshes)->Find(scene_names::kPrefabPoint)->GetComponent<engine::SpriteRenderer>()->enabled());

    // Set to None twice: faded, stopped and hidden each time.
    for (int i = 0; i < 2; ++i) {
        Overlay()->SetActive(true);
        mFunctionManager::GetmGameEffecting(Effect::None);
        level.run.Step(30);
        EXPECT_FALSE(Overlay()->activeSelf());
        EXPECT_FLOAT_EQ(TintAlpha(), 0);
        EXPECT_FALSE(playing(colour->Find("Vfx_ColorBall_Bg/Glitter")));
        EXPECT_FALSE(MGameSwitch::GetGameShowLine());
    }
    BoostMaskContral::GetBoostType(BoostType::FiveBallsBoost);
    EXPECT_FALSE(engine::Find(scene_names::kMeshes)->Find(scene_names::kPrefabPoint)->GetComponent<engine::SpriteRenderer>()->enabled());
    BoostMaskContral::GetBoostType(BoostType::None);
    EXPECT_TRUE(engine::Find(scene_names::kMeshes)->Find(scene_names::kPrefabPoint)->GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST(BoostInPlay, WithTheEffectSwitchOffTheBallTakesTheBoostPictureAndNoEffectRuns) {
    BoostRun level;
    MGameSwitch::ChangeBallEffect = false;
    Object* b = level.run.Catapult();
    b->GetComponent<ball>()->SetBoost(BoostType::FireBallBoost);
    EXPECT_EQ(mFunctionManager::GetGameEffect(), nullptr);
    EXPECT_TRUE(mFunctionManager::ListBalls.empty());
    EXPECT_EQ(mFunctionManager::GetmGameEffecting(), Effect::None);
    EXPECT_EQ(b->GetComponent<engine::SpriteRenderer>()->sprite, engine::Sprite::Load("Sprites/Boosts/FireBallBoost"));
    EXPECT_TRUE(b->GetComponent<ball>()->fireBall);
    mFunctionManager::GameEffectAdd();
    EXPECT_FALSE(mFunctionManager::InvokeAction) << "no effect end is scheduled";
}

TEST(BoostInPlay, ALevelLeftWithABallWaitingGivesItBack) {
    auto level = std::make_unique<BoostRun>();
    level->TapBoost(BoostType::ColorBallBoost);
    ASSERT_TRUE(level->UntilArmed());
    EXPECT_EQ(Stock(BoostType::ColorBallBoost), 1);
    engine::SceneManager::LoadScene("game");
    level->run.Step(2);
    EXPECT_EQ(Stock(BoostType::ColorBallBoost), 2);
    EXPECT_EQ(mFunctionManager::GetmGameEffecting(), Effect::None) << "the new level starts without it";
    EXPECT_EQ(BoostMaskContral::GetBoostType(), BoostType::None);
}

TEST(BoostInPlay, ABallPoppedBeforeItIsSeatedLeavesTheLauncherItsNextBubble) {
    // A colour ball that bursts in flight (sent down by the Rounded top border) still names the
    // launcher slot as its cell; the slot holds the next bubble by then, and keeps it.
    BoostRun level;
    Grid* cat = mainscript::Instance->GetBoxCatapult_Grid();
    engine::Ref<Object> shot = level.run.Catapult();
    level.ShootUp();
    ASSERT_TRUE(level.run.RunUntil([&] { return cat->Busy() && cat->Busy() != shot.get(); }, 60));
    engine::Ref<Object> next = cat->Busy();
    Rec(shot)->mesh = cat->gameObject();
    Rec(shot)->OverrideGrowUp(0, false);
    EXPECT_EQ(cat->Busy(), next.get());
    Rec(shot)->StartFall();
    EXPECT_EQ(cat->Busy(), next.get());
}

// ---- the fire ball's way -------------------------------------------------------------------

Object* BallIn(int r, int c) {
    Grid* g = CheckFallBall::Instance().Cell(r, c)->GetComponent<Grid>();
    return g ? g->Busy() : nullptr;
}

TEST(FireBall, BreaksThroughWhatItMeetsSetsBombsOffAndEndsAtTheTop) {
    // Five rows; a bomb in the second row in the middle, in the fire ball's way.
    BoostRun level({kRow, "2 2 2 2 2 15 2 2 2 2 2", kRow, kRow, kRow});
    std::vector<engine::Ref<Object>> before;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 11; ++c) before.emplace_back(BallIn(r, c));
    engine::Ref<Object> bomb = BallIn(1, 5);
    const int score = mainscript::Score();
    level.TapBoost(BoostType::FireBallBoost);
    ASSERT_TRUE(level.UntilArmed());
    engine::Ref<Object> fire = level.run.Catapult();
    const float x = bomb->transform()->position().x;
    level.run.Shoot(x, 3);
    bool bombSet = false;
    ASSERT_TRUE(level.run.RunUntil(
        [&] {
            bombSet |= bomb && AddElement::Instance().IsBallEfectting(bomb.get());
            return !fire || Rec(fire)->Destroyed();
        },
        200));
    EXPECT_TRUE(bombSet) << "the bomb gets its effect, not a plain pop";
    ASSERT_TRUE(level.run.UntilTurnEnds());
    level.run.Step(60);
    // Gone: the bubbles straight up its way (rows 4 to 0, near its x), the bomb and its area.
    auto gone = [](const engine::Ref<Object>& b) { return !b || Rec(b.get())->Destroyed() || Rec(b.get())->GetHadFallStatue(); };
    int popped = 0;
    for (auto& b : before) popped += gone(b);
    EXPECT_GE(popped, 7);
    for (int r = 2; r < 5; ++r) {
        Object* in = before[static_cast<size_t>(r * 11 + 5)].get();
        EXPECT_TRUE(gone(before[static_cast<size_t>(r * 11 + 5)])) << "row " << r << " in its way" << (in ? "" : " (gone)");
    }
    // Far to the side nothing was touched.
    for (int r = 2; r < 5; ++r)
        for (int c : {0, 1, 9, 10}) EXPECT_FALSE(gone(before[static_cast<size_t>(r * 11 + c)])) << r << "," << c;
    EXPECT_GT(mainscript::Score(), score);
    EXPECT_EQ(mFunctionManager::GetmGameEffecting(), Effect::None);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
}

TEST(FireBall, StopsWhereItsLimitRunsOut) {
    BoostRun level({kRow, kRow, kRow, kRow, kRow, kRow});
    level.TapBoost(BoostType::FireBallBoost);
    ASSERT_TRUE(level.UntilArmed());
    engine::Ref<Object> fire = level.run.Catapult();
    Rec(fire)->fireBallLimit(3);  // breaks two, stops at the third
    std::vector<engine::Ref<Object>> field;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 11; ++c) field.emplace_back(BallIn(r, c));
    level.run.Shoot(BallIn(0, 5)->transform()->position().x, 3);
    ASSERT_TRUE(level.run.RunUntil([&] { return !fire || Rec(fire)->Destroyed(); }, 200));
    ASSERT_TRUE(level.run.UntilTurnEnds());
    level.run.Step(30);
    int gone = 0;
    for (auto& b : field) gone += !b || Rec(b.get())->Destroyed();
    EXPECT_EQ(gone, 2) << "the two it broke; it stopped at the third";
    for (int c = 0; c < 11; ++c) EXPECT_TRUE(field[static_cast<size_t>(c)] && !Rec(field[static_cast<size_t>(c)].get())->Destroyed());
}

// ---- whole levels won with boosts, replayed through the headless game ----------------------

struct WonLevel {
    int level;
    const char* mode;
    uint64_t seed;
};

class BoostedLevel : public ::testing::TestWithParam<WonLevel> {};

TEST_P(BoostedLevel, IsWonWithColourAndFireBallsFromAScriptThatReplaysTheSame) {
    const WonLevel k = GetParam();
    constexpr int kStock = 4;
    const BoostType kinds[] = {BoostType::FireBallBoost, BoostType::ColorBallBoost};
    std::string script;
    int used[2] = {0, 0};
    {
        LevelScene run(k.level, k.seed);
        for (BoostType t : kinds) Settings::SetInt(EnumName(t), kStock);
        ASSERT_TRUE(run.UntilPlaying());
        Init().ReloadBoosts();
        testsupport::GreedyPlayer player(run);
        int turn = 0;
        // Every third shot is a boost, fire and colour in turn, while they last; tapped on its
        // button as the state lists it.
        player.beforeShot = [&](testsupport::GreedyPlayer& p) {
            if (turn++ % 2 != 0) return;
            const int i = (turn / 2) % 2;
            if (Stock(kinds[i]) <= 0) return;
            for (const auto& b : progress::TappableButtons())
                if (b["path"] == std::string("Canvas/") + ButtonOf(kinds[i])) {
                    p.Tap(b["sx"].get<float>(), b["sy"].get<float>());
                    if (run.RunUntil([] { return Init().IsCouldRecoverBoost() && !mainscript::Instance->GetIsChangingBoost(); }, 120))
                        ++used[i];

                    return;
                }
        };
        script = player.Play(30000);
        ASSERT_EQ(GamePlay::GameStatus(), GameState::Win) << "boosts used " << used[0] << ", " << used[1];
        EXPECT_GE(used[0], 1);
        EXPECT_GE(used[1], 1);
        EXPECT_EQ(Stock(kinds[0]), kStock - used[0]);
        EXPECT_EQ(Stock(kinds[1]), kStock - used[1]);
    }
    // The same stock in a fresh folder of stored progress, and the script played by the game.
    const std::string data = testsupport::TempFolder("boost-data");
    ASSERT_TRUE(Settings::Open(data + "/settings.db"));
    for (BoostType t : kinds) Settings::SetInt(EnumName(t), kStock);
    Settings::Save();
    Settings::Open("");
    const std::string file = testsupport::TempFolder("boost-script") + "/shots.txt";
    std::ofstream(file) << script;
    const std::string out = testsupport::TempFolder("boost-state") + "/state.json";
    const std::string cmd = std::string(BUBBLE_BINARY_DIR) + "/app/bubble --headless --data-dir " + data + " --level " +
                            std::to_string(k.level) + " --seed " + std::to_string(k.seed) + " --input " + file +
                            " --state-out " + out + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    auto state = nlohmann::json::parse(text.str());
    EXPECT_EQ(state["mode"], k.mode);
    EXPECT_EQ(state["state"], "Win");
    EXPECT_EQ(state["boosts"]["FireBallBoost"], kStock - used[0]);
    EXPECT_EQ(state["boosts"]["ColorBallBoost"], kStock - used[1]);
    // Only the fixed texts the game writes at a fire ball's and a bomb's end.
    for (const auto& e : state["errors"]) EXPECT_TRUE(e == "destorFireball" || e == "Complete") << e;
}

INSTANTIATE_TEST_SUITE_P(Levels, BoostedLevel,
                         ::testing::Values(WonLevel{20, "Vertical", 5}, WonLevel{24, "Rounded", 5}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
