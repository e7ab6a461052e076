// The opening of a level: the cameras and the interface come in, the field slides until its
// lowest bubble stands at 0.92 (a touch skips it), the field scan seats the bubbles, and the first
// launcher bubble is presented before play and the tutorial begin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "field/CheckFallBall.h"
#include "field/CheckMeshMove.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/MGameSwitch.h"
#include "field/creatorBall.h"
#include "play/DrawLine.h"
#include "play/GamePlay.h"
#include "play/ThreadManager.h"
#include "support/level_scene.h"

using engine::Object;
using testsupport::LevelScene;

namespace {

// Eleven cells of codes 2 and 3 in turn, so a row is full and no two neighbours in it share a
// colour.
const std::string kFull = "2 3 2 3 2 3 2 3 2 3 2";

// SIZE states the number of rows that follow, because the reader refuses a file with fewer rows
// than SIZE gives.
std::string Level(int mode, int rows) {
    std::string text = "MODE " + std::to_string(mode) + "\nSIZE 11/" + std::to_string(rows) +
                       "\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 10/20/30\n";
    for (int r = 0; r < rows; ++r) text += kFull + "\n";
    return text;
}

float FieldY() { return engine::Find("-Meshes")->transform()->position().y; }
// Rounds to the nearest frame at 60 a second: 1.13 s is 67.8, so 68 frames.
int Frames(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }

TEST(OpeningSlide, TheLowestBubbleRisesTo092AndTheLevelGoesOnToItsBanner) {
    struct Case {
        int rows;
        float rise;  // row r stands at 5.8 - 0.58 r
    };
    // With 10 rows the lowest, row 9, stands at 5.8 - 5.22 = 0.58 and has to rise 0.34 to reach
    // 0.92. With 5 rows, row 4 stands at 3.48, already higher than that, so the field stays where
    // it is.
    for (const Case& k : {Case{10, 0.92f - (5.8f - 0.58f * 9)}, Case{5, 0}}) {
        LevelScene scene(Level(0, k.rows), 5);
        scene.Open();
        creatorBall* b = scene.builder();
        // Eight frames in, the slide of the 10 rows is under way but not yet at its end.
        scene.Run(Frames(0.1f) + 2);
        EXPECT_EQ(b->IsPlayingPreview, k.rise > 0) << k.rows << " rows";
        if (k.rise > 0) {
            EXPECT_EQ(GamePlay::GameStatus(), GameState::BlockedGame);
            EXPECT_GT(FieldY(), 0);
            EXPECT_LT(FieldY(), k.rise) << "it slides, it does not jump";
        }
        // About 0.56 s with the speed divisor 10.
        scene.Run(Frames(0.6f));
        // 8 + 36 = 44 frames, about 0.73 s, have run since Open, enough for the slide to finish.
        EXPECT_NEAR(FieldY(), k.rise, 1e-4) << k.rows << " rows";
        EXPECT_FALSE(b->IsPlayingPreview);
        EXPECT_EQ(GamePlay::GameStatus(), GameState::PreTutorial) << k.rows << " rows";
        EXPECT_NE(engine::Find("StartFallMesh")->GetComponent<CheckMeshMove>(), nullptr);
    }
}

TEST(OpeningSlide, ATouchSkipsThisSlideAndEveryLaterOne) {
    LevelScene scene(Level(0, 10), 5);
    scene.Open();
    creatorBall* b = scene.builder();
    scene.Run(Frames(0.1f) + 3);
    ASSERT_TRUE(b->IsPlayingPreview);
    // The touch comes in the middle of the slide, and within two frames the field stands at the
    // full rise of 0.34.
    engine::Input::FeedPointerDown({360, 300});
    scene.Run(2);
    EXPECT_TRUE(b->IsQuickedPreview);
    EXPECT_NEAR(FieldY(), 0.34f, 1e-4);
    engine::Input::FeedPointerUp({360, 300});
    ASSERT_TRUE(scene.UntilPlaying());

    // The bottom row goes; a slide during play brings the field down a row at once.
    for (int c = 0; c < 11; ++c)
        if (Grid* g = CheckFallBall::Instance().Cell(9, c)->GetComponent<Grid>(); g && g->Busy()) engine::Destroy(g->Busy());
    scene.Step();
    // With row 9 gone the lowest bubble is in row 8, at 5.8 - 4.64 + 0.34 = 1.5. To bring it back
    // to 0.92 the field goes down 0.58, from 0.34 to -0.24.
    b->MoveLevelDown();
    scene.Run(Frames(0.2f) + 2);
    EXPECT_NEAR(FieldY(), 0.34f - 0.58f, 1e-3);
    EXPECT_TRUE(b->UsedDownMoveSpeed) << "every later slide takes the up speed";
    EXPECT_EQ(GamePlay::GameStatus(), GameState::Playing);
}

TEST(SceneEntry, TheInterfaceComesInLaterOutsideTheRoundedMode) {
    struct Case {
        int mode;
        float animators, banner;  // seconds after the start
    };
    // In both modes the banner's pieces move 1.5 s after the animators start; Rounded just skips
    // the first 2.5 s.
    for (const Case& k : {Case{0, 2.5f, 4.0f}, Case{1, 0, 1.5f}}) {
        // The Rounded field is written out because it needs a centre bubble, code 7, which the
        // rows of Level do not have.
        std::string text = k.mode == 1 ? "MODE 1\nSIZE 11/5\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 10/20/30\n"
                                         "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n"
                                         "0 0 0 0 2 2 0 0 0 0 0\n0 0 0 0 0 7 0 0 0 0 0\n"
                                       : Level(0, 4);
        LevelScene scene(text, 5);
        scene.Load();
        Object* banner = engine::Find("Canvas_out")->Find("BottomBanner");
        // Two pieces beside the banner's five parts (one a pot and one for the rest).
        ASSERT_EQ(banner->transform()->childCount(), 5);
        // Children 5 and 6 are the sixth and seventh, the ones that leave the banner later.
        for (int i = 5; i < 7; ++i) engine::CreateObject("Piece" + std::to_string(i), banner->transform());
        auto* canvas = engine::Find("Canvas")->GetComponent<engine::Animator>();
        auto* outer = engine::Find("Canvas_out")->GetComponent<engine::Animator>();
        scene.Step();  // the builder starts
        int elapsed = 0;
        // Takes a time since the start, not a duration, and runs the frames still missing.
        // Subtracting the whole frames already run keeps rounding from adding up; the times must
        // be given in rising order.
        auto runTo = [&](float seconds) {
            scene.Run(Frames(seconds) - elapsed);
            elapsed = Frames(seconds);
        };
        std::string what = "mode " + std::to_string(k.mode);
        // In Rounded the animators start at 0, and 0.05 s before that there is no frame to check.
        if (k.animators > 0) {
            runTo(k.animators - 0.05f);
            EXPECT_FALSE(canvas->enabled()) << what;
        }
        runTo(k.animators + 0.05f);
        EXPECT_TRUE(canvas->enabled()) << what;
        EXPECT_TRUE(outer->enabled()) << what;
        EXPECT_EQ(engine::Find("Main Camera")->transform()->position().y, 0) << what;
        runTo(k.banner - 0.05f);
        EXPECT_EQ(banner->transform()->childCount(), 7) << what;
        runTo(k.banner + 0.05f);
        EXPECT_EQ(banner->transform()->childCount(), 5) << what << ": from the sixth on they move";
        // The piece hung under Canvas_out until now, so finding it under Canvas proves the move.
        Object* moved = engine::Find("Canvas")->Find("Piece6");
        ASSERT_NE(moved, nullptr) << what;
        EXPECT_EQ(moved->layer(), GameLayers::UI);
    }
}

TEST(FieldScan, EachCellHoldsTheBubbleOnItAndEmptyCellsRest) {
    for (bool oldLine : {false, true}) {
        LevelScene scene(Level(0, 3), 5);
        // Has to be set before Open, since the scan that switches empty cells off or leaves them
        // on belongs to the opening.
        MGameSwitch::OldDrawLineScript = oldLine;
        scene.Open();
        auto& cells = CheckFallBall::Instance();
        for (int c = 0; c < 11; ++c) {
            Grid* g = cells.Cell(2, c)->GetComponent<Grid>();
            ASSERT_NE(g->Busy(), nullptr) << c;
            EXPECT_LT(engine::Vec2::Distance(g->Busy()->transform()->position(), g->transform()->position()), 0.01f);
            // The link goes both ways: the cell's Busy is the bubble and the bubble's mesh is the
            // cell.
            EXPECT_EQ(g->Busy()->GetComponent<ball>()->mesh.get(), g->gameObject());
            EXPECT_TRUE(g->enabled());
        }
        // Row 3 is the first below the three filled ones.
        Grid* empty = cells.Cell(3, 4)->GetComponent<Grid>();
        EXPECT_EQ(empty->Busy(), nullptr);
        EXPECT_EQ(empty->enabled(), oldLine) << (oldLine ? "the older aiming keeps every cell on" : "an empty cell rests");
    }
}

TEST(FirstBall, ItIsPresentedFor113SecondsBeforePlayComesAlive) {
    LevelScene scene(Level(0, 3), 5);
    scene.Open();
    creatorBall* b = scene.builder();
    auto* line = engine::Find("Line")->GetComponent<DrawLine>();
    auto* moves = engine::Find("CanvasMoves")->Find("Moves")->GetComponent<engine::CanvasGroup>();
    auto* boost = engine::Find("Canvas")->Find("ColorBallBoost")->GetComponent<engine::Button>();
    EXPECT_FALSE(boost->interactable);
    // The presentation is on once the count has left 0; the checks that follow describe that same
    // frame, and the waiting below is measured from it.
    ASSERT_TRUE(scene.RunUntil([&] { return b->mCountShotBall > 0; }, 300));
    Object* first = engine::Find("MainCameraObject")->Find("Vfx_GamesStart");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(b->ShowingShow);
    EXPECT_TRUE(MGameSwitch::IsBanGameingClickShot()) << "no shot by touch while it shows";
    EXPECT_TRUE(ThreadManager::PlayStartAnimation);
    EXPECT_FALSE(line->enabled());
    // 68 - 3 = 65 frames in, shots are still banned; four more make 69, just past 1.13 s.
    scene.Run(Frames(1.13f) - 3);
    EXPECT_TRUE(MGameSwitch::IsBanGameingClickShot());
    scene.Run(4);
    EXPECT_FALSE(b->ShowingShow);
    EXPECT_FALSE(MGameSwitch::IsBanGameingClickShot());
    EXPECT_FALSE(ThreadManager::PlayStartAnimation);
    EXPECT_TRUE(line->enabled());
    EXPECT_TRUE(boost->interactable);
    Object* catapult = scene.Catapult();
    ASSERT_NE(catapult, nullptr);
    EXPECT_TRUE(catapult->GetComponent<engine::SpriteRenderer>()->enabled()) << "the launcher bubble shows again";
    // Half a second later the moves display has reached full alpha and the start effect is gone
    // from under the camera object.
    scene.Run(Frames(0.5f) + 2);
    EXPECT_FLOAT_EQ(moves->alpha, 1);
    EXPECT_EQ(engine::Find("MainCameraObject")->Find("Vfx_GamesStart"), nullptr);
}

TEST(FirstBall, ATutorialLevelAsksForItsPanelAndRemembersItOnEveryPlatform) {
    struct Case {
        int level;
        engine::Platform platform;
        bool panel;
        const char* stored;
    };
    const std::vector<Case> cases = {
        {1, engine::Platform::Android, true, "true"},
        {1, engine::Platform::Desktop, true, "true"},
        {4, engine::Platform::Android, false, "false"},
    };
    for (const Case& k : cases) {
        LevelScene scene(std::nullopt, k.level, k.platform);
        scene.Open();
        std::string what = "level " + std::to_string(k.level);
        if (k.panel) {
            ASSERT_TRUE(scene.RunUntil([] { return ThreadManager::GetExistLeadPanelStatue(); }, 600)) << what;
            scene.Step(2);  // the panel has started
            EXPECT_FALSE(MGameSwitch::GetGameLogicActiveStatue()) << what << ": no play under the tutorial";
        } else {
            ASSERT_TRUE(scene.UntilPlaying()) << what;
            // Three more frames give a panel asked for late the chance to show up.
            scene.Run(3);
            EXPECT_FALSE(ThreadManager::GetExistLeadPanelStatue()) << what;
        }
        // A missing key reads as "false", so for level 4 this holds whether false was stored or
        // nothing was.
        EXPECT_EQ(engine::Settings::GetString("LeadLevel" + std::to_string(k.level), "false"), k.stored) << what;
    }
}

}  // namespace
