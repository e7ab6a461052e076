// The log file's cap and old copy, debug lines kept off the console, and the helpers that keep a
// flood of like lines or a huge token out of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Returns the whole file as one string, or an empty one if it can't be opened.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFile, GrowsToItsCapThenKeepsOneOldCopy) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("bubble-log-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "bubble.log";
    Log::SetConsoleLevel(LogLevel::Error);
    Log::SetFile(file.string(), 1000);
    // Each message has at least 26 characters, so 200 of them come to over 5000, several times the
    // 1000-byte cap, and the file must roll over more than once.
    for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i) + std::string(20, '.'));
    Log::Debug("a debug line");
    Log::SetFile("");
    // The next test expects a warning on stderr, which the Error level set above would hold back.
    Log::SetConsoleLevel(LogLevel::Warning);
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(dir / "bubble.log.1"), 1000u);
    EXPECT_FALSE(fs::exists(dir / "bubble.log.2"));
    // Counts the directory's entries: the current file and its one old copy, nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    const std::string last = Read(file);
    EXPECT_NE(last.find("line 199"), std::string::npos);
    EXPECT_NE(last.find("[debug] a debug line"), std::string::npos) << "debug lines go to the file";
    fs::remove_all(dir);
}

TEST(LogFile, DebugLinesStayOffTheConsole) {
    testing::internal::CaptureStderr();
    Log::Debug("Fireballshowlimit:3");
    Log::Info("an info line");
    Log::Warning("a warning line");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("Fireballshowlimit"), std::string::npos);
    EXPECT_EQ(err.find("an info line"), std::string::npos);
    EXPECT_NE(err.find("[warning] a warning line"), std::string::npos);
}

TEST(LogHelpers, AQuoteShowsAShortPrefixOfAHugeToken) {
    EXPECT_EQ(Log::Quote("abc"), "\"abc\"");
    // 10 << 20 is 10485760, the size the quote must report beside the 16 characters it shows.
    const std::string huge(10 << 20, '9');
    const std::string q = Log::Quote(huge, 16);
    EXPECT_EQ(q, "\"9999999999999999...\" (10485760 bytes)");
    // Never cut inside a character: "é" is two bytes.
    EXPECT_EQ(Log::Quote("aé" + std::string(10, 'x'), 2), "\"a...\" (13 bytes)");
}

TEST(LogHelpers, ALimiterPassesTheFirstLinesAndCountsTheRest) {
    LogCapture log;
    {
        // The inner scope matters: the closing count line comes when the limiter is destroyed,
        // once the total is known. Here 1000 writes less 3 passed leave 997.
        LogLimiter limit("unknown codes", LogLevel::Warning, 3);
        for (int i = 0; i < 1000; ++i) limit.Write("code " + std::to_string(i));
        // The count takes in the lines passed as well as those held back.
        EXPECT_EQ(limit.count(), 1000);
    }
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[2].text, "code 2");
    EXPECT_EQ(log.Lines()[3].text, "... and 997 more unknown codes");
    {
        LogLimiter few("unknown codes", LogLevel::Warning, 3);
        few.Write("one");
    }
    // The capture still holds the four earlier lines, so the single new one makes five.
    EXPECT_EQ(log.Lines().size(), 5u) << "no count line when nothing was held back";
}

}  // namespace
