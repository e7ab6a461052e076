// The shipped levels as a player starts them (the headless game on each level) and the level
// checker's refusals of files that break the format or the game's rules.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Exit code of a finished command, with its standard output and error text merged in the order
// written.
struct Outcome {
    int code;
    std::string output;
};

// Runs the command to its end, sending both streams to one temporary file that is read back and
// deleted. The file is named after this process, so every call reuses the same path and calls must
// not overlap.
Outcome Shell(const std::string& command) {
    fs::path out = fs::temp_directory_path() / ("bubble-run-" + std::to_string(::getpid()) + ".txt");
    int status = std::system((command + " >" + out.string() + " 2>&1").c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(out);
    return {WEXITSTATUS(status), text.str()};
}

std::string Game() { return std::string(BUBBLE_BINARY_DIR) + "/app/bubble"; }
std::string Checker() { return std::string(BUBBLE_BINARY_DIR) + "/tools/level_check"; }
std::string Levels() { return std::string(BUBBLE_SOURCE_DIR) + "/resources/Levels"; }

// A directory that lives as long as the object. Its name depends only on the process id, so a
// second instance alive at the same time would wipe the first one's files.
class Scratch {
public:
    Scratch() : dir_(fs::temp_directory_path() / ("bubble-levels-" + std::to_string(::getpid()))) {
        // An earlier process with the same id may have left files, and create_directories would
        // keep them.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Scratch() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

// All levels share one data directory, so anything a run leaves there is present for the next. A
// failing level is reported without stopping the rest.
TEST(HeadlessLevels, EveryLevelBuildsAndAMissingOneFails) {
    Scratch data;
    for (int n = 1; n <= 90; ++n) {
        Outcome r = Shell(Game() + " --headless --frames 60 --seed 3 --data-dir " + data.dir().string() + " --level " +
                      std::to_string(n));
        EXPECT_EQ(r.code, 0) << "level " << n << "\n" << r.output;
    }
    Outcome missing = Shell(Game() + " --headless --frames 60 --data-dir " + data.dir().string() + " --level 91");
    EXPECT_NE(missing.code, 0);
    EXPECT_NE(missing.output.find("level file \"Levels/91\" is missing"), std::string::npos) << missing.output;
}

TEST(LevelChecker, RefusesWhatTheGameCannotPlay) {
    struct Case {
        int level;
        // Must occur in the shipped file, or the test stops there; only the first occurrence is
        // replaced. Editing a level used below can therefore mean updating its case.
        std::string from, to;  // a text replaced in the shipped file
        // Matched as a part of the output, so a refusal for some other reason doesn't pass.
        std::string complaint;
    };
    // Each edit aims at one rule. In level 6, for example, the single 7 moves from index 5 of its
    // row to index 6: the count stays one and only the place is wrong.
    const Case cases[] = {
        {5, "MODE 0", "MODE 2", "Animals mode"},
        {5, "COLOR LIMIT 3", "COLOR LIMIT 6", "COLOR LIMIT"},
        {5, "MODE 0\n", "MODE 0\nMODE 3\n", "a second \"MODE \" line"},
        {5, "SIZE 11/5", "SIZE 10/5", "SIZE has 10 columns"},
        {5, "LIMIT 0/31", "LIMIT 0/3", "one move per fifteen bubbles"},
        {5, "STARS 550/1000/1450", "STARS 550/500/1450", "STARS are not rising"},
        {5, "3 3 3 3 3 2 2 2 2 2 1\n", "3 3 3 3 3 2 2 2 2 2 1 1\n", "row 0 has 12 codes"},
        {5, "3 3 3 3 3 2 2 2 2 2 1\n", "0 0 0 0 0 0 0 0 0 0 1\n", "fewer than six bubbles"},
        {5, "2 2 2 1 1 1 1 3 3 3 3", "2 2 2 1 1 1 8 3 3 3 3", "stone bubbles before level 21"},
        {21, "MODE 0", "MODE 1", "centre bubble"},
        {6, "0 0 0 3 3 7 3 3 0 0 0", "0 0 0 3 3 3 7 3 0 0 0", "one centre bubble at row 4, column 5"},
        {5, "LIMIT 0/31", "LIMIT 0/x", "\"x\" is not a number"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps one case's damage out of the next.
        Scratch scratch;
        for (auto& entry : fs::directory_iterator(Levels())) fs::copy(entry.path(), scratch.dir() / entry.path().filename());
        fs::path file = scratch.dir() / (std::to_string(c.level) + ".txt");
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        std::string body = text.str();
        size_t at = body.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        body.replace(at, c.from.size(), c.to);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the checker starts.
        std::ofstream(file, std::ios::trunc) << body;
        Outcome r = Shell(Checker() + " " + scratch.dir().string());
        EXPECT_NE(r.code, 0) << c.complaint;
        EXPECT_NE(r.output.find(c.complaint), std::string::npos) << c.complaint << "\n" << r.output;
    }
}

}  // namespace
