// `bubble`'s command line: numbers read strictly, every wrong flag named on stderr with exit 2,
// the data folder checked, and a windowed run with no display refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "play/ScriptedRun.h"

namespace fs = std::filesystem;

namespace {

// Starts the built game through the shell and judges each run by its exit code and its two output
// streams. The streams pass through files in a temporary folder named after the process and come
// back in a Result, whose code stays -1 unless a normal exit is seen. The last test starts no
// process: it calls the script parser and feeder directly, carrying one cursor from call to call.
struct Result {
    int code = -1;
    std::string out, err;
};

class CommandLine : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder;
    // removing it first clears what an earlier process with the same id left.
    CommandLine() : dir_(fs::temp_directory_path() / ("bubble-cli-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~CommandLine() override { fs::remove_all(dir_); }

    // Runs the game with `args` (and `env` before it), standard output and error apart.
    Result Run(const std::string& args, const std::string& env = "") const {
        const std::string out = (dir_ / "out.txt").string(), err = (dir_ / "err.txt").string();
        // The arguments go in unquoted, so the shell splits them and honours quotes within:
        // --level ' 3' arrives as one value with a leading space, --data-dir '' as an empty one.
        const std::string cmd = env + " " + std::string(BUBBLE_BINARY_DIR) + "/app/bubble " + args + " >" + out +
                                " 2>" + err;
        Result r;
        int status = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code, so it must be unpacked before it
        // can be compared with 2.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Ends in the folder's path, so a caller can append a subfolder to it.
    std::string Data() const { return "--data-dir " + (dir_ / "data").string(); }

    fs::path dir_;
};

TEST_F(CommandLine, AWrongFlagIsNamedOnStandardErrorWithExit2) {
    std::ofstream(dir_ / "afile") << "x";
    const std::string file = (dir_ / "afile").string();
    struct Case {
        std::string args, named;
    };
    const Case cases[] = {
        {"--frames -5", "--frames"},
        {"--frames 10x", "--frames"},
        {"--frames 0", "--frames"},
        {"--frames", "--frames"},
        {"--frames 99999999999999999999", "--frames"},
        {"--level 1abc", "--level"},
        {"--level 0", "--level"},
        {"--level ' 3'", "--level"},
        {"--seed -1", "--seed"},
        {"--seed +1", "--seed"},
        {"--seed 18446744073709551616", "--seed"},
        {"--platform windows", "--platform"},
        {"--bogus", "--bogus"},
        {"--data-dir ''", "--data-dir"},
        {"--data-dir " + file, "--data-dir"},
        {"--data-dir " + file + "/inside", "--data-dir"},
        {"--input ''", "--input"},
        {"--scene game", "--scene"},
        {"--scene TestAudio --level 2", "--scene"},
    };
    for (const Case& c : cases) {
        // The prefix test leaves --data-dir cases with their own folder; the others get a usable
        // one, so only the flag under test is wrong.
        Result r = Run("--headless " + c.args + (c.args.rfind("--data-dir", 0) == 0 ? "" : " " + Data()));
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args << ": the usage goes to stderr too";
    }
    // The largest seed is a seed, and a clean run stores into a folder it makes.
    Result ok = Run("--headless --frames 2 --seed 18446744073709551615 " + Data() + "/made/here");
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_TRUE(fs::is_directory(dir_ / "data" / "made" / "here"));
    // A developer's scene opens by its name.
    Result scene = Run("--headless --frames 3 --scene TestSquare " + Data());
    EXPECT_EQ(scene.code, 0) << scene.err;
    Result help = Run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: bubble"), std::string::npos);
}

TEST_F(CommandLine, AWindowedRunWithNoDisplaySaysSoAndStops) {
    // Unsetting the display variables gives the same result on a desktop, where the child would
    // otherwise inherit them.
    Result r = Run("--frames 5 " + Data(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(ScriptedInput, EventsPastFrame2To31AreKeptAndFedInTurn) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ScriptedRun::Parse("2147483650 down 1 2\n5 down 1 2\n5 up 1 2\n7 key escape\n", events, error)) << error;
    // The script lists this frame first, yet it comes out last: parsing orders events by frame.
    EXPECT_EQ(events.back().frame, 2147483650LL);
    EXPECT_EQ(ScriptedRun::DefaultFrames(events), 2147483650LL + 600);
    // This is the largest signed 64-bit value, so adding the 600 frames of the default length
    // would overflow.
    EXPECT_FALSE(ScriptedRun::Parse("9223372036854775807 down 1 2", events, error)) << "no room to run after it";
    EXPECT_FALSE(ScriptedRun::Parse("+5 down 1 2", events, error));

    ASSERT_TRUE(ScriptedRun::Parse("5 down 1 2\n5 up 1 2\n7 key escape\n2147483650 down 1 2\n", events, error));
    // Index of the first event not yet passed; each Feed call moves it on, here 0, 2, 3, then 4.
    size_t next = 0;
    ScriptedRun::Feed(events, 4, next);
    EXPECT_EQ(next, 0u);
    ScriptedRun::Feed(events, 5, next);
    EXPECT_EQ(next, 2u);
    ScriptedRun::Feed(events, 9, next);  // frame 7 went by unfed: passed over
    EXPECT_EQ(next, 3u);
    ScriptedRun::Feed(events, 2147483650LL, next);
    EXPECT_EQ(next, 4u);
}

}  // namespace
