// The special bubbles on the real level scene: what each kind is, a bomb's explosion and its
// areas, the lightning's line down the field, the mist lifting beside a pop, a stone that no
// colour takes, the colour ball's area, the "light" line and the Rounded border test, and that
// an effect started twice for one bubble runs once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "field/ColorBallScript.h"
#include "field/GameLayers.h"
#include "field/AddElement.h"
#include "field/CheckFallBall.h"
#include "field/GameBallPositionData.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "play/ScriptedRun.h"
#include "play/ShotBallBGAnimation.h"
#include "rewards/GameTypeCollect.h"
#include "support/greedy_player.h"
#include "support/level_scene.h"

using engine::Object;
using testsupport::LevelScene;

namespace {

using Kind = GameTypeCollect::GameCollectType;

Object* CellAt(int r, int c) { return CheckFallBall::Instance().Cell(r, c); }
Object* BallIn(int r, int c) {
    Grid* g = CellAt(r, c)->GetComponent<Grid>();
    return g ? g->Busy() : nullptr;
}
ball* Rec(Object* b) { return b ? b->GetComponent<ball>() : nullptr; }
/// In its cell and neither popping nor falling.
bool Standing(int r, int c) {
    ball* b = Rec(BallIn(r, c));
    return b && !b->Destroyed() && !b->GetHadFallStatue() && !b->gameObject()->destroying();
}
int Collected(Kind k) { return GameTypeCollect::Instance().RunningCount(k); }
int Plays(const std::string& clip) {
    const auto& played = engine::Audio::Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](auto& p) { return p.clip == clip; }));
}

nlohmann::json State() { return nlohmann::json::parse(ScriptedRun::StateJson({})); }

const std::string kFull = "2 2 2 2 2 2 2 2 2 2 2";

class Specials : public ::testing::Test {
protected:
    void Open(std::vector<std::string> rows, int mode = 0) {
        run = std::make_unique<LevelScene>(mode, 20, testsupport::Rows(rows));
        ASSERT_TRUE(run->UntilPlaying());
        engine::Audio::ClearPlayed();
    }
    /// The level controller's drop step, as after a shot.
    void DropStep() {
        mainscript* ms = mainscript::Instance.get();
        ms->StartCoroutine(ms->Overrid_destroyAloneBall(false, 0));
    }
    std::unique_ptr<LevelScene> run;
};

TEST(SpecialKinds, TheTagDecidesTheKindAndItsRecord) {
    using T = AddElement::ElementType;
    struct Case {
        std::string tag;
        bool special, effect;
        T fromTag;
        std::optional<T> record;
    };
    const std::vector<Case> cases = {
        {"stone", true, false, T::none, T::none},  // a stone has a record, yet no element type
        {"redmisty", true, false, T::none, T::misty},
        {"yellowmisty", true, false, T::none, T::misty},
        {"lightning", true, true, T::lightning, T::lightning},
        {"bomb", true, true, T::bomb, T::bomb},
        {"soap", true, false, T::none, std::nullopt},
        {"red", false, false, T::none, std::nullopt},
        {"misty", false, false, T::none, T::misty},  // only the five misty colours are special tags
    };
    engine::Object probe("probe");
    for (const Case& k : cases) {
        probe.SetTag(k.tag);
        EXPECT_EQ(AddElement::Instance().IsContinueType(k.tag), k.special) << k.tag;
        EXPECT_EQ(AddElement::IsContainsEffect(k.tag), k.effect) << k.tag;
        EXPECT_EQ(AddElement::GetBallElementTypeFromTag(&probe), k.fromTag) << k.tag;
        auto record = AddElement::JudgeBallType(k.tag);
        ASSERT_EQ(record.has_value(), k.record.has_value()) << k.tag;
        if (record) {
            EXPECT_EQ(record->elementType, *k.record) << k.tag;
        }
    }
}

TEST_F(Specials, EachSpecialKindGetsItsOverlaysOnce) {
    Open({"8 9 14 15 16 2 2 2 2 2 2"});
    struct Case {
        int col;
        std::vector<std::pair<std::string, bool>> overlays;  // name, shown
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {{"misty(Clone)", false}}},
        {2, {{"lightning2(Clone)", false}, {"lightning(Clone)", true}}},
        {3, {{"bomb(Clone)", true}}},
        {4, {}},
    };
    for (const Case& k : cases) {
        Object* b = BallIn(0, k.col);
        ASSERT_TRUE(b) << k.col;
        for (auto& [name, shown] : k.overlays) {
            Object* o = b->Find(name);
            ASSERT_TRUE(o) << b->tag() << " lacks " << name;
            EXPECT_EQ(o->activeSelf(), shown) << name;
        }
        int children = b->transform()->childCount();
        EXPECT_EQ(children, 1 + static_cast<int>(k.overlays.size())) << b->tag();  // the face and the overlays
        // Taking a special kind again makes no second overlay.
        b->GetComponent<ColorBallScript>()->SetColor(static_cast<BallColor>(b->GetComponent<ColorBallScript>()->mainColor));
        EXPECT_EQ(b->transform()->childCount(), children) << b->tag();
    }
    EXPECT_TRUE(BallIn(0, 3)->GetComponent<engine::SkeletonAnimation>() == nullptr);
    auto* fuse = BallIn(0, 3)->Find("bomb(Clone)")->GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(fuse && fuse->GetCurrent(0));
    EXPECT_EQ(fuse->GetCurrent(0)->animation, "idle") << "the bomb's explosion follows the end of its idle";
}

TEST_F(Specials, ABombQueuedTwiceExplodesOnceAndPopsItsArea) {
    // The bomb at (2, 5), a stone beside it, everything else green.
    Open({kFull, kFull, "2 2 2 2 8 15 2 2 2 2 2", kFull, kFull});
    Object* bomb = BallIn(2, 5);
    ASSERT_TRUE(bomb);
    AddElement::Instance().AddWilldestroyEffectList(bomb);
    AddElement::Instance().AddWilldestroyEffectList(bomb);
    DropStep();
    EXPECT_TRUE(AddElement::Instance().WilldestroyEfectList().empty());
    EXPECT_TRUE(AddElement::Instance().GetBallIsPlayingEffect(bomb));
    engine::Ref<Object> kept = bomb;
    ASSERT_TRUE(run->RunUntil([&] { return !kept; }, 120)) << "the bomb goes when its explosion completes";
    run->Step(60);
    EXPECT_EQ(Plays("fireExplosion"), 1);
    EXPECT_EQ(Collected(Kind::bomb), 1);
    EXPECT_EQ(State()["collected"]["bomb"], 1);
    // Its neighbours, the stone among them, popped; two cells away the field stands.
    for (auto [r, c] : {std::pair{2, 4}, {2, 6}, {1, 4}, {1, 5}, {3, 4}, {3, 5}})
        EXPECT_FALSE(Standing(r, c)) << r << "," << c;
    EXPECT_EQ(Collected(Kind::stone), 1);
    for (auto [r, c] : {std::pair{2, 1}, {2, 9}, {0, 0}, {4, 10}}) EXPECT_TRUE(Standing(r, c)) << r << "," << c;
}

TEST_F(Specials, ABombGoingOffHoldsPlayUntilItHasGone) {
    // Its area pops a moment after the explosion starts, and what it leaves hanging falls once it
    // has gone: till then no aim is taken on the field (it would show bubbles about to go).
    Open({kFull, kFull, "2 2 2 2 2 15 2 2 2 2 2"});
    engine::Ref<Object> bomb = BallIn(2, 5);
    ASSERT_TRUE(bomb);
    AddElement::Instance().AddWilldestroyEffectList(bomb.get());
    DropStep();
    mainscript* ms = mainscript::Instance.get();
    int open = 0;
    for (int frame = 0; bomb && frame < 200; ++frame, run->Step())
        if (!ms->DestoryCoring()) ++open;
    ASSERT_FALSE(bomb);
    EXPECT_EQ(open, 0) << "frames in which play went on while the bomb went off";
    EXPECT_TRUE(run->RunUntil([&] { return !ms->DestoryCoring(); }, 120));
}

TEST_F(Specials, AHangingBombExplodesWhereItHangs) {
    // Rows 3 and 4 hang from nothing: a bomb among reds.
    Open({kFull, kFull, "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 3 3 15 3 3 0 0 0", "0 0 0 3 3 3 3 3 0 0 0"});
    Object* bomb = BallIn(3, 5);
    ASSERT_TRUE(bomb);
    engine::Ref<Object> kept = bomb;
    DropStep();
    EXPECT_TRUE(AddElement::Instance().IsPlayEffectAnimation()) << "the drop step waits for the explosion";
    // Right around it the bubbles leave their cells at once; the bomb stays where it hangs.
    for (auto [r, c] : {std::pair{3, 4}, {3, 6}}) EXPECT_FALSE(BallIn(r, c)) << r << "," << c;
    EXPECT_EQ(BallIn(3, 5), bomb);
    EXPECT_FALSE(Rec(bomb)->GetHadFallStatue() && bomb->layer() == GameLayers::Falling);
    run->Step(30);
    EXPECT_FALSE(AddElement::Instance().IsPlayEffectAnimation());
    ASSERT_TRUE(run->RunUntil([&] { return !kept; }, 120));
    EXPECT_EQ(Collected(Kind::bomb), 1);
    run->Step(90);
    // Nothing of the hanging rows is left in the field.
    for (int c = 3; c <= 7; ++c) {
        EXPECT_FALSE(Standing(3, c)) << c;
        EXPECT_FALSE(Standing(4, c)) << c;
    }
    EXPECT_TRUE(Standing(0, 5));
    EXPECT_TRUE(Standing(1, 0));
}

TEST_F(Specials, TwoTouchingLightningBubblesBesideALandingStrikeOnceEach) {
    // Two lightning bubbles touch each other; a red shot lands below both, at (4, 5).
    Open({kFull, kFull, kFull, "2 2 2 2 14 14 2 2 2 2 2", "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0"});
    engine::Ref<Object> first = BallIn(3, 4), second = BallIn(3, 5);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(run->LoadCatapult(BallColor::red));
    engine::Vec3 target = CellAt(4, 5)->transform()->position();
    run->Shoot(target.x, target.y);
    ASSERT_TRUE(run->RunUntil([&] { return !first && !second; }, 200));
    EXPECT_EQ(Collected(Kind::lightning), 2);
    EXPECT_EQ(Plays("light"), 2);
    // Their row and the shot below fall; the rows above stand.
    run->Step(30);
    for (int c : {0, 3, 6, 10}) EXPECT_FALSE(Standing(3, c)) << c;
    EXPECT_FALSE(Standing(4, 5));
    for (int c : {0, 5, 10}) EXPECT_TRUE(Standing(2, c)) << c;
}

TEST_F(Specials, ALightningsLineIsItsRowAndEveryRowBelow) {
    std::vector<std::string> rows(8, kFull);
    rows[5] = "14 2 2 2 2 2 2 2 2 2 2";
    Open(rows);
    Object* lightning = BallIn(5, 0);
    auto line = Rec(lightning)->GetDestroyLine();
    EXPECT_EQ(line.size(), 33u) << "rows 5 to 7, across the whole width";
    EXPECT_TRUE(std::find(line.begin(), line.end(), lightning) != line.end());
    for (auto& b : line) EXPECT_GE(Rec(b)->mesh->transform()->localPosition().y, CellAt(7, 0)->transform()->localPosition().y);

    bool isContinue = false;
    AddElement::Instance().Lightning(lightning, isContinue);
    EXPECT_TRUE(isContinue);
    run->Step(60);
    for (int c : {0, 10}) {
        EXPECT_TRUE(Standing(4, c)) << c;
        EXPECT_FALSE(Standing(5, c)) << c;
        EXPECT_FALSE(Standing(7, c)) << c;
    }
}

TEST_F(Specials, ABubbleHeldByTwoCellsIsOnALightningsLineOnceAtItsFirstCell) {
    std::vector<std::string> rows(8, kFull);
    rows[5] = "14 2 2 2 2 2 2 2 2 2 2";
    Open(rows);
    Object* lightning = BallIn(5, 0);
    Object* twice = BallIn(6, 4);
    CellAt(7, 3)->GetComponent<Grid>()->Busy(twice);
    // Asked twice: what the first asking saw must not hide anything from the second.
    for (int ask = 0; ask < 2; ++ask) {
        std::vector<Object*> line;
        for (auto& r : Rec(lightning)->GetDestroyLine()) line.push_back(r.get());
        ASSERT_EQ(line.size(), 32u) << ask;
        EXPECT_EQ(std::count(line.begin(), line.end(), twice), 1) << ask;
        EXPECT_EQ(line[11 + 4], twice) << ask << ": at its own cell, before the one below";
        EXPECT_EQ(line[22 + 3], BallIn(7, 4)) << ask;
    }
}

TEST(LightningLine, TheLineIsTheWalkOfEveryRegisteredCellAsTheFieldChanges) {
    // The plain walk: every registered cell standing no higher than the bubble's own, by the
    // registry's order, with its grid's bubble; a bubble held twice counts at its first cell.
    auto walked = [](ball* b) {
        GameBallPositionData& registry = GameBallPositionData::Instance();
        const float y = b->mesh->transform()->localPosition().y;
        std::vector<Object*> line;
        for (size_t i = 0; i < registry.cells().size(); ++i)
            if (Object* cell = registry.cells()[i].get(); cell && cell->transform()->localPosition().y <= y)
                if (Grid* g = registry.GetMeshGridAt(i))
                    if (Object* in = g->Busy(); in && std::find(line.begin(), line.end(), in) == line.end()) line.push_back(in);
        return line;
    };
    auto seated = [] {
        std::vector<ball*> out;
        for (const auto& ref : GameBallPositionData::Instance().cells())
            if (Object* cell = ref.get())
                if (Grid* g = cell->GetComponent<Grid>())
                    if (ball* b = Rec(g->Busy()); b && b->mesh) out.push_back(b);
        return out;
    };
    auto differs = [&](const std::string& when) -> std::string {
        for (ball* b : seated()) {
            std::vector<Object*> line;
            for (auto& r : b->GetDestroyLine()) line.push_back(r.get());
            if (line != walked(b)) return when + ": the line of " + b->gameObject()->name();
        }
        return "";
    };
    std::string rounded;
    for (int r = 0; r < 11; ++r) rounded += r % 3 ? "1 2 3 16 4 5 1 2 16 3 4\n" : "2 0 1 3 5 16 4 0 2 1 3\n";
    const std::pair<const char*, std::function<std::unique_ptr<LevelScene>()>> fields[] = {
        {"level 90", [] { return std::make_unique<LevelScene>(90, 42); }},
        {"a Rounded field", [&] { return std::make_unique<LevelScene>(1, 20, rounded, 5, 7); }},
    };
    for (const auto& [what, open] : fields) {
        std::unique_ptr<LevelScene> scene = open();
        ASSERT_TRUE(scene->UntilPlaying()) << what;
        ASSERT_EQ(differs("as opened"), "") << what;
        for (int shot = 0; shot < 2 && scene->UntilPlaying(); ++shot) {
            std::vector<ball*> now = seated();
            ASSERT_FALSE(now.empty()) << what;
            const engine::Vec3 aim = now[now.size() / 2]->transform()->position();
            scene->Shoot(aim.x, aim.y);
            scene->Run(90);
            ASSERT_EQ(differs("after shot " + std::to_string(shot)), "") << what;
        }
        // A cell's grid and a cell going, then the registry forgetting its grids.
        std::vector<ball*> now = seated();
        ASSERT_GT(now.size(), 4u) << what;
        engine::Destroy(now[1]->mesh->GetComponent<Grid>());
        engine::Destroy(now[3]->mesh.get());
        scene->Step();
        ASSERT_EQ(differs("with a grid and a cell gone"), "") << what;
        GameBallPositionData& registry = GameBallPositionData::Instance();
        registry.ClealDicMeshGrid();
        ASSERT_EQ(differs("with the grids forgotten"), "") << what;
        std::vector<Object*> cells;
        for (const auto& ref : registry.cells()) cells.push_back(ref.get());
        registry.CleamList();
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) registry.AddmList_meshdata(*it);
        ASSERT_EQ(differs("with the cells registered again, last first"), "") << what;
    }
}

TEST_F(Specials, ALightningWithNothingBelowItDoesNotHoldTheDropStep) {
    Open({kFull, "2 2 2 2 2 14 2 2 2 2 2"});
    // Alone in the bottom row but for its row's neighbours: take them out first.
    std::vector<Object*> alone{BallIn(1, 5)};
    for (int c = 0; c < 11; ++c)
        if (c != 5) engine::Destroy(BallIn(1, c));
    run->Step();
    AddElement::Instance().IsPlayEffectAnimation(false);
    EXPECT_FALSE(AddElement::Instance().CheckEffect(alone));
    run->Step(60);
    EXPECT_EQ(Collected(Kind::lightning), 1) << "its own strike still plays";
}

TEST_F(Specials, MistLiftsBesideAPopAndPopsWithItsOwnColour) {
    // Three reds pop; a misty red beside them goes with them, a misty blue stays as a plain blue,
    // a stone beside them stays a stone.
    Open({"3 3 3 11 2 2 2 2 2 2 2", "9 2 2 2 2 2 2 2 2 2 2", "8 2 2 2 2 2 2 2 2 2 2"});
    Object* misty = BallIn(1, 0);
    run->Step();
    std::vector<engine::Ref<Object>> group{BallIn(0, 0), BallIn(0, 1), BallIn(0, 2)};
    Object* first = BallIn(0, 0);
    first->GetComponent<ball>()->StartCoroutine(first->GetComponent<ball>()->DestroyCor(group));
    run->Step(60);
    EXPECT_FALSE(Standing(0, 3)) << "the revealed red pops with the group";
    EXPECT_EQ(Collected(Kind::redball), 4);
    ASSERT_TRUE(Standing(1, 0));
    EXPECT_EQ(BallIn(1, 0), misty);
    EXPECT_EQ(misty->tag(), "blue");
    EXPECT_EQ(State()["cells"][11]["kind"], "blue");
    EXPECT_EQ(Collected(Kind::soap), 2) << "a revealed mist counts as soap";
    EXPECT_EQ(Collected(Kind::misty), 0);
    run->Step(90);
    EXPECT_FALSE(misty->Find("misty(Clone)")->activeSelf()) << "the mist is gone once it has lifted";
}

TEST_F(Specials, AColourBallTakesItsAreaButNotTheCentreAndSetsBombsOff) {
    Open({kFull, "2 2 2 2 7 15 2 2 2 2 2", "2 2 2 2 3 1 2 2 2 2 2", kFull});
    // The colour ball stands in for the blue at (2, 5): around it green, red, the centre bubble
    // and a bomb, each with two colliders within reach.
    Object* centre = BallIn(1, 4);
    engine::Ref<Object> bomb = BallIn(1, 5);
    ball* colourBall = Rec(BallIn(2, 5));
    int combo = mainscript::Instance->ComboCount();
    colourBall->DestroyAround();
    EXPECT_EQ(mainscript::Instance->ComboCount(), combo + 1);
    EXPECT_TRUE(AddElement::Instance().IsBallEfectting(bomb));
    run->Step(10);
    EXPECT_FALSE(Rec(centre)->Destroyed()) << "the centre bubble is never in an area";
    run->Step(50);
    EXPECT_FALSE(Standing(2, 5));
    for (auto [r, c] : {std::pair{2, 4}, {2, 6}, {3, 4}, {3, 5}, {1, 6}}) EXPECT_FALSE(Standing(r, c)) << r << "," << c;
    ASSERT_TRUE(run->RunUntil([&] { return !bomb; }, 120));
    EXPECT_EQ(Plays("fireExplosion"), 1) << "met twice, the bomb goes off once";
    EXPECT_EQ(Collected(Kind::bomb), 1);
}

TEST_F(Specials, AColourBallLandsAgainstASoapAndItsAreaTakesIt) {
    // A soap bubble below the field, in the colour ball's way.
    Open({kFull, kFull, "2 2 2 2 2 16 2 2 2 2 2"});
    engine::Ref<Object> soap = BallIn(2, 5);
    ASSERT_TRUE(run->LoadCatapult(BallColor::red));
    engine::Ref<Object> shot = run->Catapult();
    shot->GetComponent<ball>()->SetBoost(BoostType::ColorBallBoost);
    engine::Vec3 at = soap->transform()->position();
    run->Shoot(at.x + 0.01f, at.y);
    ASSERT_TRUE(run->UntilTurnEnds());
    run->Step(30);
    EXPECT_FALSE(soap && !Rec(soap)->Destroyed()) << "the soap goes with the colour ball's area";
    EXPECT_FALSE(shot && !Rec(shot)->Destroyed()) << "the colour ball pops itself";
    EXPECT_FALSE(Standing(2, 4));
    EXPECT_FALSE(Standing(2, 6));
    EXPECT_TRUE(Standing(0, 0));
    EXPECT_TRUE(Standing(2, 0));
}

TEST_F(Specials, TheLauncherGlowFollowsARecolouredCatapultBubble) {
    // Red and violet are in play, so neither launcher colour is replaced.
    Open({kFull, "3 0 0 0 0 0 0 0 0 0 4"});
    ASSERT_TRUE(run->LoadCatapult(BallColor::red));
    ShotBallBGAnimation* glow = ShotBallBGAnimation::GetShotBallBG();
    ASSERT_TRUE(glow && glow->GetIsCouldSetting());
    run->Catapult()->GetComponent<ColorBallScript>()->SetColor(BallColor::violet);
    run->Step(2);
    engine::Color violet = ShotBallBGAnimation::TableColor(ShotBallBGAnimation::BallBGColor::violet);
    EXPECT_FLOAT_EQ(glow->EampTargetColor.r, violet.r);
    EXPECT_FLOAT_EQ(glow->EampTargetColor.b, violet.b);
}

TEST_F(Specials, ARandomColourIsOneStillOnTheField) {
    // Green and red at the start; once the reds are gone only green is drawn.
    Open({kFull, "3 3 3 3 3 3 3 3 3 3 3", "2 2 2 2 2 2 2 2 2 2 2"});
    for (int c = 0; c < 11; ++c) engine::Destroy(BallIn(1, c));
    run->Step();
    auto* look = BallIn(2, 5)->GetComponent<ColorBallScript>();
    for (int i = 0; i < 10; ++i) {
        look->SetColor(BallColor::violet);
        look->ChangeRandomColor();
        EXPECT_EQ(look->mainColor, BallColor::green);
    }
}

TEST_F(Specials, ALightBubblesLineFallsAndRaisesTheCombo) {
    Open({kFull, kFull, kFull});
    Object* light = BallIn(1, 5);
    light->SetTag("light");
    int combo = mainscript::Instance->ComboCount();
    Rec(light)->DestroySingle(light);
    EXPECT_EQ(mainscript::Instance->ComboCount(), combo + 1);
    for (int c : {0, 4, 6, 10}) {
        ball* b = Rec(BallIn(1, c));
        ASSERT_TRUE(b) << c;
        EXPECT_TRUE(b->GetHadFallStatue()) << c;
        EXPECT_FALSE(b->Destroyed()) << c << ": the line falls, it does not pop";
    }
    EXPECT_TRUE(Standing(0, 5));
    EXPECT_TRUE(Standing(2, 5));
}

// A cloud bubble beside a pop or a landing takes a new colour, one further off keeps its tag; a
// light bubble beside a landing goes, with the bubble that set it off.
TEST_F(Specials, CloudAndLightBubblesReactBesideThem) {
    Open({kFull, kFull, "3 3 3 3 3 3 3 3 3 3 3"});
    Object* cloud = BallIn(1, 5);
    Object* farCloud = BallIn(1, 9);
    cloud->SetTag("cloud");
    farCloud->SetTag("cloud");
    Rec(BallIn(1, 4))->CheckNearCloud();
    EXPECT_NE(cloud->tag(), "cloud") << "a pop beside it";
    EXPECT_EQ(farCloud->tag(), "cloud");
    Rec(BallIn(1, 8))->FindLight(BallIn(1, 8));
    EXPECT_NE(farCloud->tag(), "cloud") << "a landing beside it";
    Object* light = BallIn(1, 2);
    Object* landed = BallIn(1, 1);
    light->SetTag("light");
    Rec(landed)->FindLight(landed);
    EXPECT_TRUE(Rec(light)->Destroyed());
    EXPECT_TRUE(Rec(landed)->Destroyed());
}

TEST_F(Specials, TheBorderTestPopsOnlyWhatTouchesTheBorderOrTheLauncher) {
    Open({kFull, kFull});
    struct Case {
        const char* what;
        int col;
        engine::Vec3 at;
        bool popped;
    };
    const std::vector<Case> cases = {
        {"in the open field", 3, {0, 1, 0}, false},
        {"on the left wall", 4, {-3.95f, 1, 0}, true},
        {"on the bottom border", 5, {1, -3.0f, 0}, true},
        {"on the launcher bubble", 6, mainscript::Instance->GetBoxCatapult_Grid()->transform()->position(), true},
    };
    for (const Case& k : cases) {
        Object* b = BallIn(1, k.col);
        b->transform()->SetPosition(k.at);
        Rec(b)->CheckBallCrossedBorder();
        EXPECT_EQ(Rec(b)->Destroyed(), k.popped) << k.what;
    }
}

// Levels of the game with each special kind, played by the greedy player: the cells name the
// kinds, and the state carries the level's collect counters by name.
class SpecialLevels : public ::testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(SpecialLevels, TheStateNamesTheKindsAndCountsWhatWasCollected) {
    auto [level, kind] = GetParam();
    LevelScene run(level);
    ASSERT_TRUE(run.UntilPlaying());
    nlohmann::json start = State();
    int specials = 0;
    for (auto& c : start["cells"]) specials += c["kind"] == kind;
    EXPECT_GT(specials, 0) << "level " << level << " shows its " << kind;
    testsupport::GreedyPlayer player(run);
    player.Play(2400);
    nlohmann::json end = State();
    ASSERT_TRUE(end["collected"].is_object());
    int total = 0;
    for (int k = 0; k < GameTypeCollect::kKinds; ++k) {
        auto name = GameTypeCollect::KindName(static_cast<Kind>(k));
        ASSERT_TRUE(end["collected"].contains(name)) << name;
        EXPECT_EQ(end["collected"][name], Collected(static_cast<Kind>(k))) << name;
        total += end["collected"][name].get<int>();
    }
    EXPECT_GT(total, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, SpecialLevels,
                         ::testing::Values(std::pair{21, "stone"}, std::pair{31, "soap"}, std::pair{41, "yellowmisty"},
                                           std::pair{61, "bomb"}, std::pair{76, "lightning"}));

}  // namespace
