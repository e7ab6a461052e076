// The level file reader and the level record: what each line does, the default colour set, and
// the broken files that must stop a level instead of building a wrong field.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/level_scene.h"
#include "engine/log.h"
#include "engine/random.h"
#include "field/LevelData.h"
#include "field/LevelFileReader.h"

namespace {

using testsupport::LevelScene;

std::vector<BallColor> Colours() {
    std::vector<BallColor> out;
    for (auto& [key, value] : LevelData::colorsDict) out.push_back(value);
    return out;
}

// A fresh reader serves each call, so warnings do not add up between calls. It is copied out after
// a failed read too, since the tests of broken files then look at errorLine and error. The level
// itself lands in the static members of LevelData.
bool Read(const std::string& text, LevelFileReader* out = nullptr) {
    LevelFileReader reader;
    bool ok = reader.Read(text, "Levels/test");
    if (out) *out = reader;
    return ok;
}

class LevelReaderTest : public ::testing::Test {
protected:
    // LevelData is static and a read leaves values it was not given as they were, so without this
    // a test would start from the mode, limits and stars of the one before it.
    void SetUp() override { LevelData::Reset(); }
};

TEST_F(LevelReaderTest, KeywordLinesAndRows) {
    LevelFileReader r;
    // Of LIMIT 0/25 the second number is the count of moves. STARS accepts a plus sign and spaces
    // around its numbers, and a fourth value does not fail the read.
    ASSERT_TRUE(Read("MODE 3\nSIZE 11/2\n\nLIMIT 0/25\nCOLOR LIMIT 4\nSTARS 100/+200/ 300 /400\n"
                     "2  0   5 8\n\n1 1\n",
                     &r));
    EXPECT_EQ(LevelData::Mode(), ModeGame::CleanAllBall);
    EXPECT_EQ(r.maxCols, 11);
    EXPECT_EQ(r.maxRows, 2);
    EXPECT_EQ(LevelData::LimitAmount(), 25);
    EXPECT_EQ(LevelData::colors, 4);
    EXPECT_EQ((std::vector<int>{LevelData::star1, LevelData::star2, LevelData::star3}), (std::vector<int>{100, 200, 300}));
    // Runs of spaces are one separator; empty lines do not count as rows.
    EXPECT_EQ((std::vector<int>(LevelData::map.begin(), LevelData::map.begin() + 4)), (std::vector<int>{2, 0, 5, 8}));
    // A cell's index is row * 11 + column, so the second row, "1 1", starts at 11 although the
    // first row gave four cells.
    EXPECT_EQ(LevelData::map[11], 1);
    EXPECT_EQ(LevelData::map[12], 1);
    // Codes 2, 5 and 1 are green, yellow and blue; 0 and 8 add no colour and the second 1 is not
    // added again. That leaves three, although COLOR LIMIT says 4.
    EXPECT_EQ(Colours(), (std::vector<BallColor>{BallColor::green, BallColor::yellow, BallColor::blue}));
}

TEST_F(LevelReaderTest, ColoursOfTheRowsInOrderOfFirstAppearance) {
    // COLOR LIMIT has no effect once the rows hold plain colours; misty and random add nothing.
    for (const char* limit : {"1", "5", "9"}) {
        ASSERT_TRUE(Read(std::string("SIZE 11/1\nCOLOR LIMIT ") + limit + "\n0 11 6 3 1 3 9 1\n"));
        EXPECT_EQ(Colours(), (std::vector<BallColor>{BallColor::red, BallColor::blue})) << limit;
    }
}

TEST_F(LevelReaderTest, DefaultColourSetWithoutPlainColours) {
    struct Case {
        std::string colourLine;
        size_t expected;
    };
    const Case cases[] = {
        {"COLOR LIMIT 4\n", 4},
        {"COLOR LIMIT 2\n", 2},
        {"", 2},                 // no line at the first start of the process: colors is 0
        {"COLOR LIMIT 5\n", 5},
        {"COLOR LIMIT 9\n", 5},  // more than the five colours there are: capped, not a hang
    };
    for (const Case& c : cases) {
        // The colours after the second are drawn at random, so one seed could hide a repeated
        // draw; twenty make it likely to show.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            LevelData::Reset();
            engine::Random::Seed(seed);
            engine::LogCapture log;
            // None of these codes is a plain colour, which is what brings in the default set. The
            // row still counts as holding bubbles, so the read succeeds.
            ASSERT_TRUE(Read("SIZE 11/1\n" + c.colourLine + "0 6 8 14 15 16 7\n"));
            std::vector<BallColor> got = Colours();
            ASSERT_EQ(got.size(), c.expected) << c.colourLine;
            EXPECT_EQ(got[0], BallColor::yellow);
            EXPECT_EQ(got[1], BallColor::red);
            std::set<BallColor> distinct(got.begin(), got.end());
            EXPECT_EQ(distinct.size(), got.size());
            // With a limit of 4, two of these three are drawn; with 5, all three. The distinct
            // check above rules out one standing in twice.
            for (size_t i = 2; i < got.size(); ++i)
                EXPECT_TRUE(got[i] == BallColor::blue || got[i] == BallColor::green || got[i] == BallColor::violet);
            EXPECT_EQ(log.Contains("capped at 5"), c.colourLine == "COLOR LIMIT 9\n");
        }
    }
}

TEST_F(LevelReaderTest, MapIsClearedBeforeEachRead) {
    // Fills cells 0 to 2, 11 to 13 and 22 to 24. The next read writes cell 0 alone, so a leftover
    // would show in the loop below.
    ASSERT_TRUE(Read("SIZE 11/3\n1 1 1\n2 2 2\n3 3 3\n"));
    ASSERT_TRUE(Read("SIZE 11/1\n4\n"));
    EXPECT_EQ(LevelData::map[0], 4);
    for (int i = 1; i < LevelData::kCells; ++i) ASSERT_EQ(LevelData::map[i], 0) << i;
}

TEST_F(LevelReaderTest, KeywordsNotGivenKeepTheirLastValue) {
    ASSERT_TRUE(Read("MODE 1\nSIZE 11/1\nLIMIT 0/12\nSTARS 1/2/3\n1\n"));
    // This file has no MODE, LIMIT or STARS, so the values checked below come from the read
    // before.
    ASSERT_TRUE(Read("SIZE 11/1\n2\n"));
    EXPECT_EQ(LevelData::Mode(), ModeGame::Rounded);
    EXPECT_EQ(LevelData::LimitAmount(), 12);
    EXPECT_EQ(LevelData::star3, 3);
}

TEST_F(LevelReaderTest, BrokenFilesStopWithTheirLine) {
    struct Case {
        std::string text;
        int line;
        std::string why;
    };
    const Case cases[] = {
        {"MODE x\n", 1, "\"x\" is not a number"},
        {"MODE 0\nSTARS 1/2\n", 2, "STARS needs 3 values"},
        {"MODE 0\n\nLIMIT 0\n", 3, "LIMIT needs 2 values"},
        {"MODE 7\n", 1, "not a mode"},
        {"1 2 3\n", 1, "a row before SIZE"},
        {"SIZE 0/3\n", 1, "at least one column"},
        {"SIZE 11/1\n1 two 3\n", 2, "\"two\" is not a cell code"},
        // Nothing to play, or a file cut short: it would be won (or lost) at once.
        {"", 1, "no rows of bubbles"},
        {"\n  \n\t\n", 1, "no rows of bubbles"},
        {"MODE 0\nSIZE 11/2\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 1/2/3\n", 5, "no rows of bubbles"},
        {"MODE 0\nSIZE 11/2\n0 0 0 0\n0 0\n", 3, "the rows hold no bubble"},
        {"MODE 0\nSIZE 11/5\n1 2 3\n1 2 3\n", 4, "the file ends after 2 of the 5 rows that SIZE (line 2) gives"},
        {"SIZE 10/1\n1 2 3\n", 1, "SIZE has 10 columns; the field is 11 wide"},
        {"SIZE 12/1\n1 2 3\n", 1, "SIZE has 12 columns"},
        {"SIZE 11/0\n1 2 3\n", 1, "at least one row"},
        {"SIZE 11/1\nLIMIT 0/-3\n1\n", 2, "LIMIT of -3 moves"},
        {"SIZE 11/1\nLIMIT 0/0\n1\n", 2, "LIMIT of 0 moves"},
        {"SIZE 11/1\nLIMIT 0/2000000000\n1\n", 2, "LIMIT of 2000000000 moves"},
        {"SIZE 11/1\nLIMIT 0/99999999999\n1\n", 2, "is not a number"},
        {"MODE 4\nSIZE 11/1\n1\n", 1, "MODE 4 is not a mode"},
        {"MODE -1\nSIZE 11/1\n1\n", 1, "not a mode"},
        // An editor's byte order mark before a broken line still counts the lines right.
        {"\xEF\xBB\xBFMODE 9\r\n", 1, "not a mode"},
        {"MODE 0\rSIZE 11/1\rLIMIT 0/x\r1\r", 3, "\"x\" is not a number"},
    };
    for (const Case& c : cases) {
        LevelFileReader r;
        EXPECT_FALSE(Read(c.text, &r)) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        EXPECT_NE(r.error.find("Levels/test"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
}

TEST_F(LevelReaderTest, CodesOutsideTheMapOrTheKindsAreSkipped) {
    std::string text = "SIZE 11/71\n";
    // Rows 0 to 69 fill the map's 70 * 11 = 770 cells, so row 70 would begin at index 770, one
    // past the end.
    for (int r = 0; r < 70; ++r) text += "1\n";
    text += "5 5\n";  // row 70: past the 770 cells
    LevelFileReader r;
    engine::LogCapture log;
    ASSERT_TRUE(Read(text, &r));
    EXPECT_EQ(r.warnings.size(), 2u);
    EXPECT_TRUE(log.Contains("outside the map"));
    // Index 759, the first cell of row 69: the last row that fits is still written.
    EXPECT_EQ(LevelData::map[LevelData::kCells - 11], 1);

    // The 17 and the -2 leave their cells at 0 but still take up a column, so the 3 lands in cell
    // 2. The count is 2 again because r is replaced by a new reader.
    ASSERT_TRUE(Read("SIZE 11/1\n17 -2 3\n", &r));
    EXPECT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(LevelData::map[0], 0);
    EXPECT_EQ(LevelData::map[1], 0);
    EXPECT_EQ(LevelData::map[2], 3);
}

TEST_F(LevelReaderTest, MovesNeverBelowZero) {
    LevelData::LimitAmount(-3);
    EXPECT_EQ(LevelData::LimitAmount(), 0);
    EXPECT_EQ(LevelData::GetLimiaAmount(), 0);
}

TEST_F(LevelReaderTest, TextEditorsLineEndsAndByteOrderMarkReadAsPlainText) {
    const std::string plain = "MODE 3\nSIZE 11/2\nLIMIT 0/25\nCOLOR LIMIT 2\nSTARS 1/2/3\n1 2 1\n2 1\n";
    auto with = [&](const std::string& eol, bool bom) {
        std::string t = bom ? "\xEF\xBB\xBF" : "";
        for (char c : plain) t += c == '\n' ? eol : std::string(1, c);
        return t;
    };
    for (const auto& [eol, bom] : std::vector<std::pair<std::string, bool>>{{"\n", true}, {"\r\n", false}, {"\r\n", true}, {"\r", false}, {"\r", true}}) {
        LevelData::Reset();
        LevelFileReader r;
        ASSERT_TRUE(Read(with(eol, bom), &r)) << r.error;
        EXPECT_EQ(LevelData::Mode(), ModeGame::CleanAllBall);
        EXPECT_EQ(r.rowLines, 2);
        // Cell 12 is row 1, column 1, the last code of the text; a line end left stuck to it would
        // spoil the number.
        EXPECT_EQ(LevelData::map[11 + 1], 1);
        EXPECT_TRUE(r.warnings.empty());
        // The short reader of the map sees the same mode.
        LevelData::Mode(ModeGame::Vertical);
        // The mode was set to Vertical just before, so the value left by the full read cannot pass
        // for the result of this one.
        LevelData::ProcesDataFromString(with(eol, bom));
        EXPECT_EQ(LevelData::Mode(), ModeGame::CleanAllBall);
    }
}

TEST_F(LevelReaderTest, AFloodOfBadCodesLogsAFewAndACountAndHugeTokensAreCut) {
    std::string text = "SIZE 11/1\n1";
    for (int i = 0; i < 20000; ++i) text += " 99";
    text += "\n";
    engine::LogCapture log;
    LevelFileReader r;
    ASSERT_TRUE(Read(text, &r));
    // Five warnings of their own and one that sums up the rest: 20000 - 5 = 19995.
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(r.warnings.size(), 6u);
    EXPECT_NE(r.warnings.back().find("19995 more cell codes skipped"), std::string::npos) << r.warnings.back();

    EXPECT_FALSE(Read("SIZE 11/1\n1 " + std::string(1 << 20, '7') + "x\n", &r));
    EXPECT_LT(r.error.size(), 200u) << "a short prefix of the token, not all of it";
    EXPECT_NE(r.error.find("is not a cell code"), std::string::npos) << r.error;
}

TEST_F(LevelReaderTest, TipOfEachMode) {
    const std::pair<ModeGame, const char*> cases[] = {{ModeGame::Vertical, "clear+the+top"},
                                                      {ModeGame::Rounded, "clear+the+cake"},
                                                      {ModeGame::Animals, "clear+the+cake"},
                                                      {ModeGame::CleanAllBall, "clear+all+bubbles"}};
    for (auto [mode, tip] : cases) {
        LevelData::Mode(mode);
        EXPECT_EQ(LevelData::getLevelTip(), tip);
    }
}

TEST(LevelTarget, ShortReadOfTheShippedLevels) {
    LevelScene scene;  // the shipped resources
    // One colour and the mode serve as markers: the set keeps its single entry through
    // GetTarget(91), while GetTarget(6) empties it.
    LevelData::colorsDict = {{0, BallColor::blue}};
    LevelData::Mode(ModeGame::CleanAllBall);
    // Above the last level nothing is read.
    EXPECT_EQ(LevelData::GetTarget(91), Target::CleanAll);
    EXPECT_EQ(LevelData::colorsDict.size(), 1u);
    // Level 6 is Rounded: its target is the cake, and the colour set is emptied.
    EXPECT_EQ(LevelData::GetTarget(6), Target::Cherry);
    EXPECT_TRUE(LevelData::colorsDict.empty());
    EXPECT_EQ(LevelData::GetTarget(1), Target::Top);
    engine::LogCapture log;
    EXPECT_FALSE(LevelData::LoadLevel(0));
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
