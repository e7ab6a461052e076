// Services under the game: stored settings, resources, random ranges, the main-thread queue, dates.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/clock.h"
#include "engine/dispatcher.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id keeps test processes running at the same time apart. Anything already under that
// name is wiped first, so each name must be used by one test at a time; the caller removes the
// folder when done.
fs::path TempDir(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("bubble-test-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}
}  // namespace

TEST(Settings, AFrameCommittedSurvivesTheProcessBeingKilled) {
    fs::path dir = TempDir("kill");
    // The child runs an engine and dies, so the parent can see only what reached the disk. The
    // parent builds its own engine after waitpid, when nothing else has the folder open.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        EngineConfig cfg;
        cfg.dataDir = dir.string();
        Engine eng(cfg);
        Settings::SetInt("Lifes", 4);
        Settings::SetString("Name", "Ana");
        Settings::SetFloat("Volume", 0.5f);
        eng.Step();
        Settings::SetInt("Lifes", 3);  // written during the next frame, which never ends
        // SIGKILL cannot be caught, so the engine's destructor and exit handlers never run and
        // cannot save anything late. The _exit below is reached only if kill fails, and then the
        // parent's WIFSIGNALED check stops the test.
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EngineConfig cfg;
    cfg.dataDir = dir.string();
    Engine eng(cfg);
    // 4 and not 3: the write of 3 came after Step, in a frame that was never finished.
    EXPECT_EQ(Settings::GetInt("Lifes"), 4);
    EXPECT_EQ(Settings::GetString("Name"), "Ana");
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.5f);
    fs::remove_all(dir);
}

TEST(Settings, KindsDefaultsAndDeletion) {
    fs::path dir = TempDir("kinds");
    {
        // The inner scope destroys this engine before the next one opens the same folder.
        EngineConfig cfg;
        cfg.dataDir = dir.string();
        Engine eng(cfg);
        EXPECT_EQ(Settings::GetInt("Sound", 1), 1);
        Settings::SetInt("Gems", 100);
        // The quote and the SQL words are plain data here and must come back character for
        // character after the reopen.
        Settings::SetString("Gems2", "x'); DROP TABLE prefs; --");
        EXPECT_EQ(Settings::GetString("Gems", "def"), "def");  // an int key read as text gives the default
        // Set and deleted before the same Step, so the key must be absent after the reopen.
        Settings::SetInt("gone", 1);
        Settings::DeleteKey("gone");
        eng.Step();
    }
    EngineConfig cfg;
    cfg.dataDir = dir.string();
    Engine eng(cfg);
    EXPECT_EQ(Settings::GetInt("Gems"), 100);
    EXPECT_EQ(Settings::GetString("Gems2"), "x'); DROP TABLE prefs; --");
    EXPECT_FALSE(Settings::HasKey("gone"));
    Settings::DeleteAll();
    // No Step in between: a deletion is visible to reads at once.
    EXPECT_FALSE(Settings::HasKey("Gems"));
    fs::remove_all(dir);
}

TEST(Resources, AMissingResourceReadsAsNoneAndLogs) {
    fs::path dir = TempDir("res");
    fs::create_directories(dir / "Levels");
    { std::ofstream(dir / "Levels" / "1.txt") << "MODE 0\n"; }
    EngineConfig cfg;
    cfg.resourceDir = dir.string();
    Engine eng(cfg);
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("Levels/1").value_or(""), "MODE 0\n");
    EXPECT_FALSE(Resources::LoadText("Levels/999").has_value());
    EXPECT_FALSE(Resources::LoadText("../../etc/passwd").has_value());
    // One error for each failed load, the path that climbs out of the folder included; the load
    // that succeeds adds none.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains("Levels/999"));
    fs::remove_all(dir);
}

// Answers are kept per path and extension list: asked again, or under another folder, they must
// still be what the folder holds.
TEST(Resources, ResolvedPathsFollowTheFolderAndTheExtensions) {
    fs::path one = TempDir("res1"), two = TempDir("res2");
    fs::create_directories(one / "Sounds");
    fs::create_directories(two / "Sounds");
    { std::ofstream(one / "Sounds" / "hit.ogg") << "x"; }
    { std::ofstream(one / "Sounds" / "bare") << "x"; }
    { std::ofstream(two / "Sounds" / "hit.wav") << "x"; }
    struct Case {
        const char* path;
        std::initializer_list<const char*> exts;
        std::string inOne, inTwo;  // relative to the folder; empty when missing
    };
    // A plain array: the extension lists live as long as it does (copied into a vector, a case's
    // list would point at arrays already gone).
    const Case cases[]{
        {"Sounds/hit", {".wav", ".ogg"}, "Sounds/hit.ogg", "Sounds/hit.wav"},
        {"Sounds/hit", {".ogg"}, "Sounds/hit.ogg", ""},
        {"Sounds/hit", {}, "", ""},
        {"Sounds/bare", {".ogg"}, "Sounds/bare", ""},
        {"Sounds/none", {".ogg"}, "", ""},
        {"../Sounds/hit", {".ogg"}, "", ""},
    };
    // Asks every case twice in a row, so a kept answer is compared with the same expectation as a
    // fresh one.
    auto expect = [&](const fs::path& dir, bool first) {
        for (const Case& c : cases)
            for (int ask = 0; ask < 2; ++ask) {
                const std::string& want = first ? c.inOne : c.inTwo;
                EXPECT_EQ(Resources::Resolve(c.path, c.exts), want.empty() ? "" : (dir / want).string())
                    << c.path << " with " << c.exts.size() << " extensions in " << dir;
            }
    };
    Resources::SetRoot(one.string());
    expect(one, true);
    // The same paths are asked again under another folder. "Sounds/hit" with .wav and .ogg gave
    // hit.ogg before and must now give hit.wav; an answer left over from the first folder fails
    // here.
    Resources::SetRoot(two.string());
    expect(two, false);
    // The root outlives this test, so it is pointed away from the temporary folders before they
    // are deleted.
    Resources::SetRoot(BUBBLE_RESOURCE_DIR);
    fs::remove_all(one);
    fs::remove_all(two);
}

TEST(Random, RangesAreHalfOpenForIntsAndClosedForFloats) {
    Engine eng;
    Random::Seed(7);
    // The bounds checks alone would pass if 0 never came up, so the lower end has to be seen at
    // least once.
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        float f = Random::Range(0.5f, 1.0f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(7);
    int a = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(MainThread, WorkPostedFromAnotherThreadRunsInTheNextFrame) {
    Engine eng;
    // A default-constructed id stands for no thread, which is how the check before Step tells that
    // the work has not run yet.
    std::thread::id ran;
    std::thread t([&] { MainThread::Post([&] { ran = std::this_thread::get_id(); }); });
    // Joining first guarantees the work is queued before Step and that no other thread touches ran
    // while it is read.
    t.join();
    EXPECT_EQ(ran, std::thread::id());
    eng.Step();
    EXPECT_EQ(ran, std::this_thread::get_id());
}

TEST(Clock, DateTextsReadBackAndLocalDays) {
    using namespace std::chrono_literals;
    Clock::TimePoint t = Clock::TimePoint{} + 24h * 20813 + 23h + 30min + 5s + 700ms;  // 2026-12-26
    EXPECT_EQ(Clock::ToText(t), "2026-12-26T23:30:05Z");
    Clock::TimePoint back;
    ASSERT_TRUE(Clock::FromText(Clock::ToText(t), back));
    EXPECT_EQ(back, t - 700ms);  // whole seconds
    // Each text breaks one rule: empty, another layout, no Z, a day February lacks, a trailing
    // space, hour 24.
    for (const char* bad : {"", "26/12/2026 23:30:05", "2026-12-26T23:30:05", "2026-02-30T10:00:00Z",
                            "2026-12-26T23:30:05Z ", "2026-12-26T24:00:00Z"}) {
        // Starts out holding t, so a failed parse that still wrote to its output would show.
        Clock::TimePoint untouched = t;
        EXPECT_FALSE(Clock::FromText(bad, untouched)) << bad;
        EXPECT_EQ(untouched, t) << bad;
    }
    // The day follows the device's zone: half past eleven at night in UTC is the next day in Berlin.
    Clock::SetUtcOffset(60min);
    EXPECT_EQ(Clock::LocalDay(t), "20261227");
    // 23:30:05 less five hours is 18:30:05, still the 26th.
    Clock::SetUtcOffset(-5h);
    EXPECT_EQ(Clock::LocalDay(t), "20261226");
    // The offset is shared by the whole process, so it must not stay set for later tests.
    Clock::UseSystem();
}
