// The cells' Busy rules and the launcher slots: refill by moves and game state, one new bubble
// per shot, and the scripted first bubbles of the tutorial levels.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/sprite.h"
#include "field/ColorBallScript.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/ball.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "support/level_scene.h"

namespace {

using testsupport::LevelScene;

using engine::Object;

Grid* SlotGrid(const char* name) { return engine::Find(std::string("MainCameraObject/") + name)->GetComponent<Grid>(); }
bool Shown(const char* path) { return engine::Find(std::string("MainCameraObject/ShotBallBGAnimation/") + path) != nullptr; }

TEST(CellBusy, PutInKeepAndClean) {
    LevelScene scene;
    scene.Open();
    creatorBall* b = scene.builder();
    Grid* cell = b->GetSquare(40, 3)->GetComponent<Grid>();
    Object* bubble = b->createBall(cell->transform()->position(), BallColor::red, false, 5);
    cell->Busy(bubble);
    EXPECT_EQ(cell->Busy(), bubble);
    EXPECT_EQ(bubble->GetComponent<ball>()->mesh.get(), cell->gameObject());
    cell->Busy(nullptr);  // nothing: the cell keeps its bubble
    EXPECT_EQ(cell->Busy(), bubble);
    cell->CleanBusy();
    EXPECT_EQ(cell->Busy(), nullptr);

    // A target marks its cell as a top cell; any bubble put there later is a target too.
    Object* target = b->createBall(cell->transform()->position(), BallColor::blue, false, 0);
    ASSERT_TRUE(target->GetComponent<ball>()->isTarget);
    cell->Busy(target);
    EXPECT_TRUE(cell->IsTopBox);
    cell->CleanBusy();
    cell->Busy(bubble);
    EXPECT_TRUE(bubble->GetComponent<ball>()->isTarget);

    // A bubble that keeps its own drawing order keeps its own cell reference too.
    Grid* other = b->GetSquare(40, 5)->GetComponent<Grid>();
    Object* loose = b->createBall(other->transform()->position(), BallColor::green, false, 5);
    loose->GetComponent<ball>()->NotSorting = true;
    other->Busy(loose);
    EXPECT_EQ(other->Busy(), loose);
    EXPECT_EQ(loose->GetComponent<ball>()->mesh.get(), nullptr);

    // A destroyed bubble leaves its cell by itself at the end of the frame.
    Object* gone = bubble;
    engine::Destroy(gone);
    scene.Run(1);
    EXPECT_EQ(cell->Busy(), nullptr);
}

int Order(Object* o) { return o->GetComponent<engine::SpriteRenderer>()->sortingOrder; }
int FaceOrder(Object* o) { return Order(o->Find("chi")); }

TEST(CellBusy, DrawingOrders) {
    LevelScene scene(std::nullopt, 5);
    scene.Open();
    creatorBall* b = scene.builder();
    Grid* cell = b->GetSquare(40, 3)->GetComponent<Grid>();
    Object* plain = b->createBall(cell->transform()->position(), BallColor::red, false, 5);
    plain->GetComponent<engine::SpriteRenderer>()->sortingOrder = 50;
    cell->Busy(plain);
    EXPECT_EQ(Order(plain), 6);
    EXPECT_EQ(FaceOrder(plain), 7);
    Object* centre = b->createBall(cell->transform()->position(), BallColor::centerball, false, 5);
    cell->CleanBusy();
    cell->Busy(centre);
    EXPECT_EQ(Order(centre), 0);
    EXPECT_EQ(FaceOrder(centre), 101);
    EXPECT_FALSE(centre->Find("chi")->activeSelf());  // the centre bubble shows no face

    // The catapult's own bubble keeps its drawing order, yet learns the cell.
    GamePlay::GameStatus(GameState::Playing);
    scene.Run(4);
    Object* shot = SlotGrid("boxCatapult")->Busy();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(Order(shot), 100);
    EXPECT_EQ(FaceOrder(shot), 101);
    Grid* other = b->GetSquare(40, 6)->GetComponent<Grid>();
    other->Busy(shot);
    EXPECT_EQ(Order(shot), 100);
    EXPECT_EQ(shot->GetComponent<ball>()->mesh.get(), other->gameObject());
}

TEST(LauncherSlots, RefillByMovesAndState) {
    struct Case {
        GameState state;
        float moves;
        bool bubbles;  // the slots fill
        bool bg1, bg2;
    };
    const Case cases[] = {
        {GameState::Playing, 5, true, true, true},
        {GameState::Win, 5, true, true, true},
        {GameState::WaitForTarget2, 5, true, true, true},
        {GameState::Pause, 5, false, true, true},
        {GameState::BlockedGame, 5, false, true, true},
        {GameState::Playing, 1, false, true, false},   // the last move: no next bubble
        {GameState::Playing, 0.5f, false, false, false},
    };
    for (const Case& c : cases) {
        LevelScene scene(std::nullopt, 5);
        scene.Open();
        GamePlay::GameStatus(c.state);
        LevelData::LimitAmount(c.moves);
        scene.Run(4);
        std::string what = EnumName(c.state) + " with " + std::to_string(c.moves) + " moves";
        EXPECT_EQ(SlotGrid("boxCatapult")->Busy() != nullptr, c.bubbles) << what;
        EXPECT_EQ(SlotGrid("boxSecond")->Busy() != nullptr, c.bubbles) << what;
        EXPECT_EQ(Shown("BG"), c.bg1) << what;
        EXPECT_EQ(Shown("BG2"), c.bg2) << what;
    }
}

TEST(LauncherSlots, OneNewBubblePerShot) {
    LevelScene scene(std::nullopt, 5);
    scene.Open();
    ASSERT_TRUE(scene.UntilPlaying());
    LevelData::LimitAmount(10);
    scene.Run(24);  // the first bubble has moved into the launcher (0.3 s)
    Grid* catapult = SlotGrid("boxCatapult");
    Grid* second = SlotGrid("boxSecond");
    Object* a = catapult->Busy();
    Object* nextBall = second->Busy();
    ASSERT_TRUE(a && nextBall);
    EXPECT_EQ(a->layer(), 17);
    EXPECT_TRUE(a->GetComponent<ball>()->newBall);
    EXPECT_EQ(second->mCreatball, 2);
    EXPECT_TRUE(nextBall->GetComponent<engine::CircleCollider2D>()->isTrigger());

    // Writes before the second bubble exist are ignored; after it one write lets one more come.
    Grid fresh;
    fresh.mCreatball = 1;
    fresh.IsCouldCreatBall = false;
    fresh.CouldCreatBall(true);
    EXPECT_FALSE(fresh.IsCouldCreatBall);

    // The shot: the catapult lets go, takes the next bubble, and the second slot waits for its go.
    a->GetComponent<ball>()->setTarget = true;
    a->transform()->SetPosition({0, 3, 0});
    scene.Run(20);
    EXPECT_EQ(catapult->Busy(), nextBall);
    EXPECT_EQ(second->Busy(), nullptr);
    second->CouldCreatBall(true);
    scene.Run(2);
    EXPECT_NE(second->Busy(), nullptr);
    EXPECT_EQ(second->mCreatball, 3);
    EXPECT_FALSE(second->IsCouldCreatBall);

    // While a swap moves the bubbles no slot takes or makes any.
    Grid::waitForAnim = true;
    catapult->CleanBusy();
    scene.Run(3);
    EXPECT_EQ(catapult->Busy(), nullptr);
}

TEST(LauncherSlots, PauseTakesTheNextBubble) {
    LevelScene scene(std::nullopt, 5);
    scene.Open();
    ASSERT_TRUE(scene.UntilPlaying());
    scene.Run(24);
    Grid* catapult = SlotGrid("boxCatapult");
    Object* waiting = SlotGrid("boxSecond")->Busy();
    catapult->Busy()->GetComponent<ball>()->setTarget = true;
    GamePlay::GameStatus(GameState::Pause);
    scene.Run(3);
    EXPECT_EQ(catapult->Busy(), waiting);
}

TEST(LauncherSlots, ScriptedFirstBubbles) {
    struct Case {
        int level;
        BallColor catapult, second;
    };
    const Case cases[] = {{1, BallColor::green, BallColor::blue},  {2, BallColor::yellow, BallColor::blue},
                          {3, BallColor::yellow, BallColor::blue}, {41, BallColor::blue, BallColor::red},
                          {61, BallColor::red, BallColor::yellow}, {76, BallColor::red, BallColor::blue}};
    for (const Case& c : cases) {
        for (uint64_t seed : {1, 2, 3}) {
            engine::Random::Seed(seed);
            LevelScene scene(std::nullopt, c.level);
            LevelScene::MarkTutorialSeen(c.level);
            scene.Open();
            ASSERT_TRUE(scene.UntilPlaying());
            scene.Run(16);  // the two launcher bubbles are made, the colours not yet set
            scene.Run(10);  // 0.3 s after the first one was made
            std::string what = "level " + std::to_string(c.level);
            ASSERT_NE(SlotGrid("boxCatapult")->Busy(), nullptr) << what;
            ASSERT_NE(SlotGrid("boxSecond")->Busy(), nullptr) << what;
            EXPECT_EQ(SlotGrid("boxCatapult")->Busy()->tag(), EnumName(c.catapult)) << what;
            EXPECT_EQ(SlotGrid("boxSecond")->Busy()->tag(), EnumName(c.second)) << what;
            EXPECT_EQ(SlotGrid("boxSecond")->Busy()->GetComponent<ColorBallScript>()->mainColor, c.second) << what;
        }
    }
}

}  // namespace
