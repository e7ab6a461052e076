// The field builder on the level scene: the grid's geometry, the bubbles placed in their cells by
// mode, the colliders, the registry of names, and a level file that is missing or broken.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/sprite.h"
#include "field/ColorBallScript.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "play/GamePlay.h"
#include "rewards/GameTypeCollect.h"
#include "support/level_scene.h"

namespace {

using testsupport::LevelScene;

using engine::Object;

// Three rows of 11 codes, where 0 is an empty cell. Row 0 holds 10 bubbles, row 1 is full with one
// 16 among the random 6s, and row 2 holds a centre bubble (7) and one plain bubble.
constexpr const char* kSmallLevel =
    "MODE 0\nSIZE 11/3\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/200/300\n"
    "1 2 3 0 1 2 3 1 2 3 1\n"
    "6 6 6 6 16 6 6 6 6 6 6\n"
    "0 0 7 0 0 0 0 0 0 0 2\n";

// Compares x and y only, to within 1e-4; z is left out.
void ExpectNear(engine::Vec3 got, float x, float y, const std::string& what) {
    EXPECT_NEAR(got.x, x, 1e-4) << what;
    EXPECT_NEAR(got.y, y, 1e-4) << what;
}

TEST(FieldBuilder, GridGeometry) {
    LevelScene scene(kSmallLevel);
    scene.Load();
    // The creator is moved between loading and the first frame because the grid is built in that
    // frame from the creator's position. Its height of 5 is the y of row 0 in the cases below.
    engine::Find("Creator")->transform()->SetPosition({0, 5, 0});
    scene.engine().Step();
    creatorBall* b = scene.builder();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->squares.size(), 71u * 11u);
    ASSERT_EQ(b->GetGameMesh().size(), 781u);
    struct Case {
        int row, col;
        float x, y, offset;
    };
    // x is 0.67 per column plus 0.33 on odd rows, y is 5 less 0.58 per row. Row 3, column 0 gives
    // 0.33 and 5 - 1.74 = 3.26; row 2, column 10 gives 6.7 and 5 - 1.16 = 3.84.
    const Case cases[] = {
        {3, 0, 0.33f, 3.26f, 0.33f}, {2, 10, 6.7f, 3.84f, 0}, {0, 0, 0, 5, 0},
        {1, 0, 0.33f, 4.42f, 0.33f}, {70, 10, 6.7f, 5 - 0.58f * 70, 0},
    };
    Object* meshes = engine::Find("-Meshes");
    for (const Case& c : cases) {
        Object* cell = b->GetSquare(c.row, c.col);
        ASSERT_NE(cell, nullptr);
        std::string what = "row " + std::to_string(c.row) + " col " + std::to_string(c.col);
        // The position is taken back into the space of "-Meshes", so the expected numbers hold
        // wherever that parent hangs in the scene.
        ExpectNear(meshes->transform()->InverseTransformPoint(cell->transform()->position()), c.x, c.y, what);
        EXPECT_FLOAT_EQ(cell->GetComponent<Grid>()->offset, c.offset) << what;
        EXPECT_EQ(cell->tag(), "Mesh");
        EXPECT_EQ(cell->layer(), GameLayers::Mesh);
        EXPECT_EQ(cell->transform()->parent(), meshes->transform());
    }
    // Names carry the running count of cells; the registry keeps the name a cell was made with.
    EXPECT_EQ(b->GetSquare(0, 0)->name(), "Mesh(Clone)1");
    // The count starts at 1 and runs row by row: 70 * 11 + 10 + 1 = 781 for the last cell.
    EXPECT_EQ(b->GetSquare(70, 10)->name(), "Mesh(Clone)781");
    Object* cell = b->GetSquare(1, 1);
    std::string name = cell->name();
    // Renaming the object must not reach the registry, which finds a cell by the object and not by
    // its present name.
    cell->SetName("renamed");
    EXPECT_EQ(b->GetGameNameFormObject(creatorBall::DicNameObjectType::box, cell), name);
    // Cells and bubbles have separate registries, and an object unknown to the one asked gives an
    // empty string.
    EXPECT_EQ(b->GetGameNameFormObject(creatorBall::DicNameObjectType::ball, cell), "");
    // The landing search knows every cell in build order; the cells' colliders start switched off.
    EXPECT_EQ(GameBallPositionData::Instance().mList_Meshdata.size(), 781u);
    EXPECT_FALSE(b->GetSquare(0, 0)->GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST(FieldBuilder, BubblesSitInTheirCells) {
    LevelScene scene(kSmallLevel);
    scene.Open();
    creatorBall* b = scene.builder();
    ASSERT_NE(b, nullptr);
    std::set<std::string> levelColours;
    // The names of the level's colours are kept as a set, because a random bubble may take any one
    // of them and is checked against it below.
    for (auto& [k, c] : LevelData::colorsDict) levelColours.insert(EnumName(c));
    EXPECT_EQ(levelColours, (std::set<std::string>{"blue", "green", "red"}));
    int placed = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 11; ++c) {
            // The map is one flat array of 11 codes a row: row 2, column 10 is index 32. In this
            // mode map rows and grid rows are the same.
            int code = LevelData::map[r * 11 + c];
            Grid* cell = b->GetSquare(r, c)->GetComponent<Grid>();
            Object* bubble = cell->Busy();
            std::string where = "row " + std::to_string(r) + " col " + std::to_string(c);
            if (code == 0) {
                EXPECT_EQ(bubble, nullptr) << where;
                continue;
            }
            ++placed;
            ASSERT_NE(bubble, nullptr) << where;
            auto* record = bubble->GetComponent<ball>();
            // Cell and bubble point at each other: the cell holds the bubble as Busy and the
            // bubble's record holds the cell as mesh. A change to one side has to keep the other
            // in step.
            EXPECT_EQ(record->mesh.get(), cell->gameObject()) << where;
            EXPECT_FALSE(record->enabled());
            // Bubbles of the top row are the targets in this mode; those in the rows below are
            // not.
            EXPECT_EQ(record->isTarget, r == 0) << where;
            EXPECT_EQ(bubble->layer(), GameLayers::Ball);
            // rfind from position 0 tests for a prefix, so whatever follows "ball(Clone)" in the
            // name is left open.
            EXPECT_EQ(bubble->name().rfind("ball(Clone)", 0), 0u) << bubble->name();
            EXPECT_EQ(bubble->transform()->parent()->gameObject()->name(), "-Ball");
            EXPECT_NEAR(engine::Vec3::Distance(bubble->transform()->position(), cell->transform()->position()), 0, 1e-4);
            if (code == 6)  // random: a colour of the level, never another
                EXPECT_TRUE(levelColours.count(bubble->tag())) << bubble->tag();
            else
                EXPECT_EQ(bubble->tag(), EnumName(static_cast<BallColor>(code)));
            auto* look = bubble->GetComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(look && look->sprite);
            EXPECT_EQ(look->sprite->name(), "ball_" + bubble->tag());
            // The child "chi" carries a second picture, named like the bubble's own with a 2 at
            // the end: "ball_red" goes with "ball_red2". The centre bubble is left out of this
            // check.
            auto* face = bubble->Find("chi")->GetComponent<engine::SpriteRenderer>();
            if (bubble->tag() != "centerball") {
                ASSERT_TRUE(face->sprite) << bubble->tag();
                EXPECT_EQ(face->sprite->name(), "ball_" + bubble->tag() + "2");
            }
            // Code 16 gets a smaller collider than the other kinds, 0.3 instead of 0.35.
            EXPECT_FLOAT_EQ(bubble->GetComponent<engine::CircleCollider2D>()->radius(), code == 16 ? 0.3f : 0.35f);
        }
    }
    // Counting the bubbles met guards against a map that was read as empty, with which the loop
    // would pass without checking one.
    EXPECT_EQ(placed, 10 + 11 + 2);
}

TEST(FieldBuilder, EveryShippedLevelBuildsWhole) {
    // Each level gets a scene of its own and is built from its shipped file, as no text is passed
    // in.
    for (int level = 1; level <= 90; ++level) {
        LevelScene scene(std::nullopt, level);
        engine::LogCapture log;
        scene.Open();
        ASSERT_NE(scene.builder(), nullptr);
        EXPECT_TRUE(log.Errors().empty()) << "level " << level;
        bool rounded = LevelData::Mode() == ModeGame::Rounded;
        int codes = 0, seated = 0;
        for (int i = 0; i < LevelData::kCells; ++i) {
            if (!LevelData::map[i]) continue;
            ++codes;
            // A Rounded field starts six grid rows lower. Map index 49 is row 4, column 5, and
            // sits in grid row 10 there but in grid row 4 in the other modes.
            Grid* cell = scene.builder()->GetSquare(i / 11 + (rounded ? 6 : 0), i % 11)->GetComponent<Grid>();
            // A bubble counts as seated only if its cell is taken and its main colour is the map's
            // code, so a bubble in the wrong cell shows up as a difference between the two counts.
            if (Object* bubble = cell->Busy())
                if (bubble->GetComponent<ColorBallScript>()->mainColor == static_cast<BallColor>(LevelData::map[i]))
                    ++seated;
        }
        EXPECT_GT(codes, 0);
        EXPECT_EQ(seated, codes) << "level " << level;
        // The grid has its 71 * 11 cells whatever the mode and however few rows the level uses.
        EXPECT_EQ(static_cast<int>(engine::FindGameObjectsWithTag("Mesh").size()), 781);
    }
}

TEST(FieldBuilder, RoundedFieldTurnsAboutItsCentreBubble) {
    // Map row 0 goes into grid row 6; the centre bubble (map row 4, column 5) lands on the
    // origin of "-Meshes", which hangs 2.2 below the top border; no bubble is a target.
    std::string text = "MODE 1\nSIZE 11/66\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 1/2/3\n1 1\n0\n0\n0\n0 0 0 0 2 7 2\n";
    // Five rows are written above and 60 empty ones here, so the 3 added next is map row 65, the
    // last of the 66 that SIZE announces. Rows may be shorter than 11 codes; the rest stays empty.
    for (int r = 5; r < 65; ++r) text += "0\n";
    text += "3\n";  // map row 65 has no cell in a Rounded field
    LevelScene scene(text);
    engine::LogCapture log;
    scene.Open();
    creatorBall* b = scene.builder();
    ASSERT_NE(b, nullptr);
    // With the shift of six, map row 65 would need grid row 71, one past the last row, 70. The
    // builder logs this and carries on with the other rows.
    EXPECT_TRUE(log.Contains("below the field"));
    Object* first = b->GetSquare(6, 0)->GetComponent<Grid>()->Busy();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->GetComponent<ball>()->isTarget);
    EXPECT_EQ(b->GetSquare(0, 0)->GetComponent<Grid>()->Busy(), nullptr);
    // Map row 4 plus the shift of six is grid row 10.
    Object* centre = b->GetSquare(10, 5)->GetComponent<Grid>()->Busy();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->tag(), "centerball");
    Object* meshes = engine::Find("-Meshes");
    Object* top = engine::Find("TopBorder");
    // Without a parent the border stays where it is when "-Meshes" turns, and its position can be
    // compared directly in world space.
    EXPECT_EQ(top->transform()->parent(), nullptr);
    EXPECT_NEAR(meshes->transform()->position().y, top->transform()->position().y - 2.2f, 1e-4);
    // A parent turns about its own origin, so the centre bubble has to lie exactly there; any
    // distance would make it circle instead of spinning in place.
    EXPECT_NEAR(engine::Vec3::Distance(centre->transform()->position(), meshes->transform()->position()), 0, 1e-4);
    EXPECT_EQ(GamePlay::GameStatus(), GameState::PreTutorial);
}

TEST(FieldBuilder, MissingOrBrokenLevelBuildsNothing) {
    struct Case {
        std::optional<std::string> text;
        int level;
        std::string message;
    };
    const Case cases[] = {
        {std::nullopt, 91, "level file \"Levels/91\" is missing"},
        // The messages name the file the level was read from.
        {std::string("MODE 0\nSIZE 11/1\nSTARS 1/2\n1 1\n"), 5, "/Levels/5.txt\" line 3"},
        {std::string(""), 5, "/Levels/5.txt\" line 1: no rows of bubbles"},
        {std::string("MODE 0\nSIZE 11/2\nLIMIT 0/20\nSTARS 1/2/3\n"), 5, "/Levels/5.txt\" line 4: no rows"},
        {std::string("MODE 3\nSIZE 11/1\nLIMIT 0/20\nSTARS 1/2/3\n0 0 0\n"), 5, "line 5: the rows hold no bubble"},
        {std::string("MODE 3\nSIZE 11/4\nLIMIT 0/20\nSTARS 1/2/3\n1 2 1\n2 1 2\n"), 5, "line 6: the file ends after 2"},
        {std::string("MODE 3\nSIZE 11/1\nLIMIT 0/-2\nSTARS 1/2/3\n1 2 1\n"), 5, "line 3: LIMIT of -2 moves"},
        {std::string("MODE 4\nSIZE 11/1\nLIMIT 0/9\nSTARS 1/2/3\n1 2 1\n"), 5, "line 1: MODE 4 is not a mode"},
    };
    for (const Case& c : cases) {
        LevelScene scene(c.text, c.level);
        engine::LogCapture log;
        scene.Open();
        scene.Run(5);
        // Exactly one error is expected after the extra frames too, so a failed start must not be
        // tried or reported again on each frame.
        EXPECT_EQ(log.Errors().size(), 1u) << c.message;
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_NE(log.Errors()[0].find(c.message), std::string::npos) << log.Errors()[0];
        // The message is also kept in a static of the builder, where other code can read why the
        // level did not start.
        EXPECT_NE(creatorBall::LevelStartError.find(c.message), std::string::npos);
        // The builder object itself still exists after a failed start, but it has made no cells.
        EXPECT_TRUE(scene.builder()->squares.empty());
        EXPECT_TRUE(engine::FindGameObjectsWithTag("Mesh").empty());
        // Never won at once: nothing of the level is stored.
        EXPECT_FALSE(engine::Settings::HasKey("Level.005.StarsCount")) << c.message;
        EXPECT_FALSE(engine::Settings::HasKey("Score5")) << c.message;
        EXPECT_NE(GamePlay::GameStatus(), GameState::Win) << c.message;
    }
}

TEST(FieldBuilder, LevelStartResetsThePlaySwitches) {
    LevelScene scene;
    // These switches are shared by the whole program and outlive a scene, so each is put in the
    // state a fresh level must not have before the level opens.
    MGameSwitch::GetGameLogicActiveStatue(false);
    MGameSwitch::BanBallShot(true);
    MGameSwitch::IsBanGameingClickShot(true);
    MGameSwitch::LeadManager::IsBanChangeBall(true);
    MGameSwitch::CloseLineOnAngle(true);
    Grid::waitForAnim = true;  // a swap cut short when the last level ended
    GameTypeCollect::Instance().UpdateCollectType("red", 4, true);
    scene.Open();
    EXPECT_TRUE(MGameSwitch::GetGameLogicActiveStatue());
    EXPECT_FALSE(MGameSwitch::BanBallShot());
    EXPECT_FALSE(MGameSwitch::IsBanGameingClickShot());
    EXPECT_FALSE(MGameSwitch::LeadManager::IsBanChangeBall());
    // CloseLineOnAngle is reset too, but the idle launcher pointer closes the line again each frame.
    EXPECT_FALSE(Grid::waitForAnim);
    // Four red ones were noted before the level opened, so 0 shows that the start clears the
    // running counts as well.
    EXPECT_EQ(GameTypeCollect::Instance().RunningCount(GameTypeCollect::GameCollectType::redball), 0);
}

TEST(FieldBuilder, ShotIntervalAndLogicBan) {
    LevelScene scene;
    scene.Open();
    creatorBall* b = scene.builder();
    // Passing false closes the shot and starts the wait that opens it again; the call without an
    // argument only asks.
    b->GetCoundShot(false);
    scene.Run(30);
    b->GetCoundShot(false);  // a second call 0.5 s later: the first routine still reopens at 0.7 s
    // 30 + 13 = 43 frames are about 0.72 s, just past the first routine's 0.7 s. Had the second
    // call started the wait anew, the shot would stay closed until 1.2 s.
    scene.Run(13);
    EXPECT_TRUE(b->GetCoundShot());

    b->BanShowLogic();
    EXPECT_TRUE(MGameSwitch::BanBallShot());
    EXPECT_FALSE(MGameSwitch::GetGameLogicActiveStatue());
    // The ban takes hold at once and lifts by itself: 19 frames, about 0.32 s, are enough for both
    // switches to be back.
    scene.Run(19);
    EXPECT_FALSE(MGameSwitch::BanBallShot());
    EXPECT_TRUE(MGameSwitch::GetGameLogicActiveStatue());
}

TEST(FieldBuilder, TheLevelsCollisionTable) {
    LevelScene scene;
    scene.Open();
    using namespace GameLayers;
    struct Case {
        int a, b;
        bool collide;
    };
    // Falling bubbles and the bonus bubbles of a win (launcher bubbles) never meet one another
    // or the field; the walls and the field stop a flying bubble.
    const Case cases[] = {{Falling, Falling, false}, {Falling, Launcher, false}, {Falling, Ball, false},
                          {Launcher, Launcher, false}, {Mesh, Launcher, false},  {Mesh, Falling, false},
                          {Launcher, Ball, true},      {Launcher, Border, true}, {Falling, Border, true},
                          {Ball, Mesh, true}};
    for (const Case& c : cases) {
        // The engine is asked whether a pair is ignored, so the answer is turned round. Both
        // orders are asked because a pair of layers must behave the same either way.
        EXPECT_EQ(!engine::Physics2D::GetIgnoreLayerCollision(c.a, c.b), c.collide) << c.a << "/" << c.b;
        EXPECT_EQ(!engine::Physics2D::GetIgnoreLayerCollision(c.b, c.a), c.collide) << c.b << "/" << c.a;
    }
    // And in the physics itself: two falling bubbles on one spot pass through each other.
    Object* cell = scene.builder()->GetSquare(15, 3);
    Object* one = engine::Instantiate("GamePrefab/ball", cell->transform()->position(), 0);
    Object* two = engine::Instantiate("GamePrefab/ball", cell->transform()->position() + engine::Vec3(0.1f, 0, 0), 0);
    for (Object* o : {one, two}) {
        o->SetLayer(Falling);
        // Without gravity the bubbles rest where they were put, so a contact is the one thing here
        // that could change the distance between them.
        o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    }
    scene.Run(5);
    // The bubbles start 0.1 apart and overlap; a collision would push them away from each other,
    // so an unchanged distance shows that there was none.
    EXPECT_NEAR(engine::Vec3::Distance(one->transform()->position(), two->transform()->position()), 0.1f, 1e-3f);
}

TEST(FieldBuilder, CellsNeverCaptureFallingOrLauncherBubbles) {
    LevelScene scene;
    scene.Open();
    creatorBall* b = scene.builder();
    // The cells' colliders start switched off. Without this call no cell could capture a bubble,
    // and the two layers expected to be ignored would pass without being tested.
    b->EnableGridColliders();
    struct Case {
        int layer;
        bool captured;
    };
    const Case cases[] = {{GameLayers::Falling, false}, {GameLayers::Launcher, false}, {GameLayers::Ball, true}};
    int col = 0;
    for (const Case& c : cases) {
        Object* cell = b->GetSquare(15, col);  // in the field: lower bubbles start hidden
        Grid* g = cell->GetComponent<Grid>();
        Object* bubble = engine::Instantiate("GamePrefab/ball", cell->transform()->position(), 0);
        // The layer is set before the next frame runs, so the cell meets the bubble on the layer
        // under test from its first contact.
        bubble->SetLayer(c.layer);
        bubble->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        bool captured = false;
        for (int f = 0; f < 3; ++f) {
            scene.Run(1);
            // The result is kept across the three frames, so a capture counts even if the cell is
            // emptied again a frame later.
            captured = captured || g->Busy() == bubble;
        }
        EXPECT_EQ(captured, c.captured) << "layer " << c.layer;
        // Four columns are 4 * 0.67 = 2.68 apart, far enough that the bubble of one case does not
        // touch the cell of the next.
        col += 4;
    }
}

}  // namespace
