// Scripted headless runs: the input script format, and whole levels shot from a script, won and
// lost, in-process and through `bubble --headless`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>

#include "engine/log.h"
#include "field/LevelData.h"
#include "play/ScriptedRun.h"
#include "progress/UIManager.h"
#include "support/greedy_player.h"
#include "support/level_scene.h"

using testsupport::LevelScene;

namespace {

TEST(ScriptedInput, ReadsEventsAndRefusesBrokenLines) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ScriptedRun::Parse("# a comment\n12 up 10 20\n\n10 down 1.5 2  # trailing\n11 move 3 4\n40 key escape\n",
                                   events, error));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].frame, 10);  // in frame order
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_FLOAT_EQ(events[0].x, 1.5f);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::Up);
    EXPECT_EQ(events[3].kind, ScriptEvent::Kind::KeyEscape);

    for (const char* bad : {"x down 1 2", "0 down 1 2", "5 jump 1 2", "5 down 1", "5 key space", "5 up 1 2 3"}) {
        EXPECT_FALSE(ScriptedRun::Parse(bad, events, error)) << bad;
        EXPECT_NE(error.find("input line 1"), std::string::npos) << error;
    }
}

std::string RunBinary(const std::string& args, std::string data = "") {
    std::string out = testsupport::TempFolder("state") + "/state.json";
    if (data.empty()) data = testsupport::TempFolder("data");
    std::string cmd = std::string(BUBBLE_BINARY_DIR) + "/app/bubble --headless --data-dir " + data + " " + args +
                      " --state-out " + out + " 2>/dev/null";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd;
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A data folder of a player who has seen the level's tutorial: the level was opened once.
std::string SeenTutorial(int level) {
    std::string data = testsupport::TempFolder("data");
    RunBinary("--level " + std::to_string(level) + " --frames 300", data);
    return data;
}

std::string WriteScript(const std::string& text) {
    std::string file = testsupport::TempFolder("script") + "/input.txt";
    std::ofstream(file) << text;
    return file;
}

int Bubbles(const nlohmann::json& state) {
    int n = 0;
    for (auto& c : state["cells"]) n += !c["kind"].is_null();
    return n;
}

TEST(ScriptedLevel, AShippedLevelIsWonFromAScriptAndReplaysTheSame) {
    // Level 10: clear every bubble, 27 moves.
    std::string script;
    int score = 0;
    const std::string store = testsupport::TempFolder("store") + "/settings.db";
    {
        LevelScene run(10, 7);
        ASSERT_TRUE(run.UntilPlaying());
        ASSERT_TRUE(engine::Settings::Open(store));  // the progress in a file from here on
        testsupport::GreedyPlayer player(run);
        script = player.Play(20000);
        ASSERT_EQ(GamePlay::GameStatus(), GameState::Win) << script;
        ASSERT_TRUE(run.RunUntil([] { return UIManager::Instance().GetOpeningPanel() == "GameCountPanel(Clone)"; }, 2000));
        score = mainscript::Score();
        EXPECT_GT(score, 0);
        EXPECT_EQ(LevelData::LimitAmount(), 0);  // the moves left went out as bonus bubbles
        EXPECT_EQ(engine::Settings::GetInt("Score10"), score);
        // The won level is in the last good copy already, before any exit.
        sqlite3* copy = nullptr;
        ASSERT_EQ(sqlite3_open_v2((store + ".last-good").c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT value FROM prefs WHERE key = 'Score10'", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), score);
        sqlite3_finalize(st);
        sqlite3_close(copy);
        engine::Settings::Open("");
    }
    std::string file = testsupport::TempFolder("script") + "/shots.txt";
    std::ofstream(file) << "# recorded\n" << script;
    auto state = nlohmann::json::parse(RunBinary("--level 10 --seed 7 --input " + file + " --frames 2000"));
    EXPECT_EQ(state["state"], "Win");
    EXPECT_EQ(state["mode"], "CleanAllBall");
    EXPECT_EQ(state["level"], 10);
    EXPECT_EQ(Bubbles(state), 0);
    EXPECT_EQ(state["moves"], 0);
    EXPECT_GT(state["score"].get<int>(), 0);
    EXPECT_EQ(state["cells"].size(), 781u);
    EXPECT_TRUE(state["errors"].empty()) << state["errors"];
}

TEST(ScriptedLevel, ARoundedLevelIsWonOnceItsCentreBubbleIsFree) {
    std::string script;
    {
        LevelScene run(6, 5);
        ASSERT_TRUE(run.UntilPlaying());
        testsupport::GreedyPlayer player(run);
        script = player.Play(20000);
        ASSERT_EQ(GamePlay::GameStatus(), GameState::Win) << script;
    }
    std::string file = testsupport::TempFolder("script") + "/rounded.txt";
    std::ofstream(file) << script;
    auto state = nlohmann::json::parse(RunBinary("--level 6 --seed 5 --input " + file + " --frames 3000"));
    EXPECT_EQ(state["mode"], "Rounded");
    EXPECT_EQ(state["state"], "Win");
    EXPECT_EQ(Bubbles(state), 0);  // the centre bubble flew out too
    EXPECT_TRUE(state["errors"].empty()) << state["errors"];
}

TEST(ScriptedLevel, ThePredictedCellIsShownOnlyWhileAnAimIsHeld) {
    // Level 2, aimed up at its bubbles: held at the end, then released (shot) before the end.
    // A player who has seen the level's tutorial.
    auto held = nlohmann::json::parse(RunBinary(std::string("--level 2 --seed 1 --frames 405 --input ") +
                                                WriteScript("400 down 400 300\n"), SeenTutorial(2)));
    ASSERT_EQ(held["state"], "Playing");
    EXPECT_TRUE(held["predicted"].is_object()) << held["predicted"];
    auto released = nlohmann::json::parse(RunBinary("--level 2 --seed 1 --frames 500 --input " +
                                                    WriteScript("400 down 400 300\n402 up 400 300\n"), SeenTutorial(2)));
    EXPECT_LT(released["moves"].get<int>(), held["moves"].get<int>());  // it shot
    EXPECT_TRUE(released["predicted"].is_null()) << released["predicted"];
}

TEST(ScriptedLevel, AShippedLevelIsLostWhenTheMovesRunOut) {
    // Level 2 (37 moves): every shot goes off low to the right, never clearing the field. A few
    // more releases than moves: one made while the field scrolls does not shoot. (With some seeds
    // the field grows down to the launcher first, which loses too, with moves left.)
    std::ostringstream script;
    // The first shot once the level has opened (its first bubble presented).
    for (int i = 0; i < 45; ++i) script << 240 + i * 150 << " down 700 700\n" << 242 + i * 150 << " up 700 700\n";
    std::string file = testsupport::TempFolder("script") + "/lose.txt";
    std::ofstream(file) << script.str();
    auto state = nlohmann::json::parse(RunBinary("--level 2 --seed 4 --input " + file + " --frames 7800", SeenTutorial(2)));
    EXPECT_EQ(state["state"], "GameOver");
    EXPECT_EQ(state["moves"], 0);
    EXPECT_GT(Bubbles(state), 0);
    // What fell from the field was caught by the pots, left to right.
    ASSERT_EQ(state["pots"].size(), 4u);
    int paid = 0;
    for (const auto& p : state["pots"]) paid += p.get<int>();
    EXPECT_GT(paid, 0);
    EXPECT_LE(paid, state["score"].get<int>());
    EXPECT_TRUE(state["errors"].empty()) << state["errors"];
}

TEST(ScriptedLevel, TheStateNamesTheLauncherAndTheCellsOnScreen) {
    auto state = nlohmann::json::parse(RunBinary("--level 2 --seed 1 --frames 90"));
    EXPECT_EQ(state["frame"], 90);
    EXPECT_EQ(state["state"], "Playing");
    EXPECT_EQ(state["launcher"]["catapult"], "yellow");  // the tutorial's first bubbles
    EXPECT_EQ(state["launcher"]["second"], "blue");
    EXPECT_TRUE(state["predicted"].is_null());
    const auto& first = state["cells"][0];
    EXPECT_EQ(first["row"], 0);
    EXPECT_EQ(first["col"], 0);
    EXPECT_EQ(first["kind"], "yellow");
    // Screen pixels, origin top left, for the cell's world point.
    EXPECT_NEAR(first["sx"].get<float>(), 360 + first["x"].get<float>() * 1280 / 14, 0.5);
    EXPECT_NEAR(first["sy"].get<float>(), 640 - first["y"].get<float>() * 1280 / 14, 0.5);
    // The progress the level starts with: lives, the seconds to the next one (none when full), boosts.
    ASSERT_TRUE(state["lives"].is_number_integer());
    EXPECT_EQ(state["lifeTimer"].is_null(), state["lives"].get<int>() >= 5);
    for (const char* boost : {"FiveBallsBoost", "ColorBallBoost", "FireBallBoost"})
        EXPECT_TRUE(state["boosts"][boost].is_number_integer()) << boost;
}

TEST(ScriptedLevel, ProgressThatCannotBeStoredIsAnErrorOfTheRun) {
    const std::string data = testsupport::TempFolder("data");
    std::filesystem::create_directories(data + "/settings.db");  // a folder where the store should be
    auto state = nlohmann::json::parse(RunBinary("--level 2 --seed 1 --frames 30", data));
    ASSERT_EQ(state["errors"].size(), 1u) << state["errors"];
    EXPECT_NE(state["errors"][0].get<std::string>().find("cannot open " + data + "/settings.db"), std::string::npos)
        << state["errors"];
}

TEST(ScriptedLevel, ALevelStartAndAShotPutNoDebugTextOnTheConsole) {
    engine::LogCapture log;
    LevelScene run(5, 3);
    ASSERT_TRUE(run.UntilPlaying());
    run.Shoot(0.3f, 3);
    ASSERT_TRUE(run.UntilTurnEnds());
    bool debug = false;
    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
        debug = debug || line.level == engine::LogLevel::Debug;
    }
    EXPECT_TRUE(debug) << "the debug texts still reach the log file";
}

TEST(ScriptedLevel, ScriptedRunsLeaveNoFoldersBehind) {
    if (std::getenv("BUBBLE_TEMP_CHECK")) GTEST_SKIP() << "the run being checked";
    const std::string tmp = std::filesystem::temp_directory_path() / ("bubble-tmpcheck-" + std::to_string(getpid()));
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    const std::string cmd = "BUBBLE_TEMP_CHECK=1 TMPDIR=" + tmp + " " + std::string(BUBBLE_BINARY_DIR) +
                            "/tests/test_play --gtest_filter='ScriptedLevel.*:-*LeaveNoFolders*' >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(tmp)) left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.size() << " left, such as " << (left.empty() ? "" : left[0]);
    std::filesystem::remove_all(tmp);
}

}  // namespace
