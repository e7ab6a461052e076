// The developer's test tools: the grid tester's cell registry and its neighbour table, the grid
// and sound test scenes opened by name and run headless, and the contact logger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "field/devtools/CreatMyFont.h"
#include "field/devtools/DevScenes.h"
#include "field/devtools/GuidePointObserve.h"
#include "field/devtools/HotPot.h"
#include "field/devtools/LevelManage.h"
#include "field/devtools/LookforNextBall.h"
#include "field/devtools/MoveUp.h"
#include "field/devtools/NewGuideLine.h"
#include "field/devtools/SelectLevels.h"
#include "field/devtools/Slot.h"
#include "field/devtools/SquareDataManager.h"
#include "field/devtools/TestAudio.h"
#include "field/devtools/TestSquare.h"
#include "support/level_scene.h"

using engine::Object;
using testsupport::LevelScene;

namespace {

class DevTools : public ::testing::Test {
protected:
    DevTools() : run(std::make_unique<LevelScene>()) {}
    // Loads the scene and runs two frames, so the tests look at its objects after the scene has
    // had time to start.
    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        run->Step(2);
    }
    /// A grid of rows x lines plain objects named by their row and column, registered.
    static std::vector<std::vector<Object*>> Grid(int rows, int lines) {
        // The registry is shared by the whole program, so each grid starts from a fresh one;
        // records of an earlier grid would otherwise mix with these.
        SquareDataManager::Init();
        SquareDataManager& squares = SquareDataManager::Instance();
        squares.mRows = rows;
        squares.mLines = lines;
        // Square needs its full size before the loop below, which writes into it by index. The
        // lookup by position and the neighbour table both depend on the sizes and cells set here
        // by hand.
        squares.Square.assign(rows, std::vector<engine::Ref<Object>>(lines));
        std::vector<std::vector<Object*>> cells(rows, std::vector<Object*>(lines));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < lines; ++c) {
                // Row and column are joined without a separator, so names stay unique only while
                // both are below 10: "42" is row 4, column 2.
                cells[r][c] = engine::CreateObject(std::to_string(r) + std::to_string(c));
                squares.Square[r][c] = cells[r][c];
                squares.AddSquareData(cells[r][c], r, c);
            }
        return cells;
    }
    static std::vector<std::string> Names(const std::vector<Object*>& list) {
        std::vector<std::string> out;
        for (Object* o : list) out.push_back(o->name());
        return out;
    }
    std::unique_ptr<LevelScene> run;
};

TEST_F(DevTools, TheCellRegistryAndItsNeighbourTable) {
    auto cells = Grid(6, 6);
    SquareDataManager& squares = SquareDataManager::Instance();
    {
        engine::LogCapture log;
        // One step outside on each of the four sides: -1 is below the first index and 6 is one
        // past the last of a 6 x 6 grid. x is the row and y the column.
        for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {6, 0}, {0, 6}}) EXPECT_EQ(squares.GetSquareByPos(x, y), nullptr);
        EXPECT_TRUE(log.Lines().empty()) << "outside the grid nothing is logged";
        EXPECT_EQ(squares.GetSquareByPos(1, 2), cells[1][2]);
        EXPECT_TRUE(log.Contains("x:1/y:2"));
    }
    squares.AddSquareData(cells[1][2], 5, 5);
    ASSERT_NE(squares.GetSquareDate(cells[1][2]), nullptr);
    EXPECT_EQ(squares.GetSquareDate(cells[1][2])->x, 1) << "registered twice, it keeps its first record";
    EXPECT_EQ(squares.GetSquareDate(cells[1][2])->y, 2);

    struct Case {
        int x, y;
        std::vector<std::string> cells;
    };
    // The list starts with the cell itself and goes on with cells of the two rows above, never
    // those beside or below it. An even row looks at columns y and y+1, an odd row at y-1 and y-2:
    // from (3,3) that gives 22, 12, 11 and 21. Places outside the grid are left out.
    const Case cases[] = {
        {4, 2, {"42", "32", "23", "22", "33"}},  // even row: (x-2, y+1) listed twice, kept once
        {3, 3, {"33", "22", "12", "11", "21"}},  // odd row
        {0, 0, {"00"}},                          // the top row has nothing above it
        {1, 0, {"10"}},                          // nor left of the first column on an odd row
        {5, 5, {"55", "44", "34", "33", "43"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(squares.GetSquareAlone(cells[c.x][c.y])), c.cells) << c.x << "," << c.y;
    Object* stranger = engine::CreateObject("stranger");
    // An object that was never registered has no position to start from, so the list is empty and
    // does not even hold the object itself.
    EXPECT_TRUE(squares.GetSquareAlone(stranger).empty());

    engine::LogCapture log;
    // The second argument leaves the result as it is, five cells, and makes the call write their
    // names to the log; 33 and 21 are the first and the last of them.
    EXPECT_EQ(squares.GetSquareAlone(cells[3][3], 2).size(), 5u);
    EXPECT_TRUE(log.Contains("33") && log.Contains("21"));
}

TEST_F(DevTools, TheGridSceneLaysOutNumberedCellsAndSpaceAsksRoundRow3Column4) {
    // The capture has to start before the scene opens, since the canvas and item sizes are logged
    // while the grid is being laid out.
    engine::LogCapture log;
    Open("TestSquare");
    EXPECT_TRUE(log.Contains("Canvas:Width:720     Height:1280"));
    EXPECT_TRUE(log.Contains("CreatItem:Witdth:100    Height:100"));
    auto* tester = engine::FindObjectOfType<TestSquare>();
    ASSERT_NE(tester, nullptr);
    ASSERT_EQ(tester->Square.size(), static_cast<size_t>(tester->rows));
    EXPECT_EQ(tester->Square[0][0], tester->CreatItem) << "the scene's own item stands at row 0, column 0";
    Object* cell = engine::Find("Square_34");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetComponentInChildren<engine::Text>()->text, "34");
    EXPECT_EQ(SquareDataManager::Instance().GetSquareDate(cell)->x, 3);
    // Rows 0.866 of an item apart, odd rows 50 to the left.
    auto at = [](const char* name) { return engine::Find(name)->GetComponent<engine::RectTransform>()->anchoredPosition(); };
    EXPECT_FLOAT_EQ(at("Square_00").x, 100);
    EXPECT_FLOAT_EQ(at("Square_00").y, -100);
    EXPECT_FLOAT_EQ(at("Square_34").x, 450);
    // Column 4 gives 100 + 4 * 100 = 500, less 50 for the odd row, so x is 450. Three rows of 86.6
    // below the first at -100 put y at -359.8.
    EXPECT_NEAR(at("Square_34").y, -(3 * 86.6f + 100), 0.1f);

    engine::LogCapture asked;
    engine::Input::FeedKeyTap(engine::Key::Space);
    run->Step(2);
    // Row 3 is odd, so its nearest neighbour above is one column to the left: (3,4) leads to
    // (2,3).
    EXPECT_TRUE(asked.Contains("Square_34") && asked.Contains("Square_23")) << "the cell and those round it, by name";
    // front() on an empty list is not reached here: the streamed text is evaluated only when the
    // check fails.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(DevTools, SpaceOnAGridSmallerThan4By5DoesNothing) {
    Open("TestSquare");
    // The cell asked about is row 3, column 4, which needs 4 rows and 5 columns. 3 x 6 has no such
    // row and 6 x 4 no such column.
    for (auto [rows, lines] : {std::pair{3, 6}, {6, 4}}) {
        auto* small = engine::CreateObject("Small")->AddComponent<TestSquare>();
        // The sizes and the item are set before the first frame of the new component, because the
        // layout is made from them.
        small->rows = rows;
        small->lines = lines;
        small->CreatItem = engine::Instantiate("DevTools/SquareItem");
        small->CreatItemTemplate = "DevTools/SquareItem";
        // A full-size tester left running would answer Space as well and put lines in the log that
        // is expected to stay empty.
        engine::FindObjectOfType<TestSquare>()->SetEnabled(false);
        run->Step();
        // Capturing starts after the layout frame, so the sizes logged there do not count.
        engine::LogCapture log;
        engine::Input::FeedKeyTap(engine::Key::Space);
        run->Step(2);
        EXPECT_TRUE(log.Lines().empty()) << rows << " x " << lines;
        engine::Destroy(small->gameObject());
        // The extra frame lets the destroyed tester go before the next size is tried.
        run->Step();
    }
}

TEST_F(DevTools, TheSoundSceneAndTheDevelopersScenesRunHeadless) {
    for (const std::string& name : field::DevSceneNames()) {
        engine::LogCapture log;
        Open(name);
        run->Step(60);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), name);
        EXPECT_TRUE(log.Errors().empty()) << name << ": " << log.Errors().front();
    }
    // In the sound scene the key S plays the sound under test.
    engine::Audio::ClearPlayed();
    engine::LogCapture log;
    engine::Input::FeedKeyTap(engine::Key::S);
    run->Step(2);
    // The scene open at this point is the last one of the loop above.
    EXPECT_TRUE(engine::Audio::Played().empty()) << "only in the sound scene";
    Open("TestAudio");
    // The flag is read when the key is pressed, so it is set before the tap; it reaches both the
    // played record and the log line.
    engine::FindObjectOfType<TestAudio>()->IsLoop = true;
    engine::Input::FeedKeyTap(engine::Key::S);
    run->Step(2);
    ASSERT_EQ(engine::Audio::Played().size(), 1u);
    EXPECT_EQ(engine::Audio::Played()[0].clip, "shootbubble");
    EXPECT_TRUE(engine::Audio::Played()[0].loop);
    EXPECT_TRUE(log.Contains("AudioManager::Play().PlayByName。loop:true"));
}

TEST_F(DevTools, TheContactLoggerNamesWhatTouchesItAndThePlaceholdersDoNothing) {
    Open("TestAudio");
    Object* floor = engine::CreateObject("Floor");
    floor->transform()->SetPosition({0, -2, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({6, 0.5f});
    floor->AddComponent<LookforNextBall>();
    Object* gate = engine::CreateObject("Gate");
    auto* trigger = gate->AddComponent<engine::BoxCollider2D>();
    trigger->SetSize({6, 0.2f});
    // A trigger reports the contact without stopping the body, so the stone falls on through the
    // gate to the floor.
    trigger->SetTrigger(true);
    gate->AddComponent<LookforNextBall>();
    // These components share the floor with the contact logger; they are there to live through the
    // frames without an error or an extra log line about the stone.
    floor->AddComponent<MoveUp>();
    floor->AddComponent<HotPot>();
    floor->AddComponent<SelectLevels>();
    floor->AddComponent<LevelManage>();
    floor->AddComponent<NewGuideLine>();
    floor->AddComponent<Slot>()->id = "7";
    GuidePointObserve observe;
    observe.ListListen.push_back(floor->AddComponent<GuidePoint>());
    CreatMyFont font;
    (void)font;

    // Stone and gate both keep the default position, so they overlap from the start. The floor's
    // upper edge is at -2 + 0.25 = -1.75 and the stone's lower edge at -0.3, which leaves a fall
    // of 1.45 within the 60 frames.
    Object* stone = engine::CreateObject("ball7");
    stone->AddComponent<engine::Rigidbody2D>();
    stone->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    engine::LogCapture log;
    run->Step(60);
    EXPECT_TRUE(log.Contains("LookforNextball:ball7"));
    int noted = 0;
    // Whole lines are compared and counted, so a contact noted again on a later frame would push
    // the count past 2.
    for (const auto& line : log.Lines()) noted += line.text == "LookforNextball:ball7";
    EXPECT_EQ(noted, 2) << "once through the gate, once on the floor";
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
