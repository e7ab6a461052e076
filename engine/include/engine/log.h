// The log: debug, info, warning and error lines in UTF-8, to stderr and a file in the data folder.
// The console shows warnings and errors (what means something to a player or a maintainer); the
// file also keeps info and debug lines. The file is capped in size: when it grows past the cap it
// becomes "NAME.1" (one old copy, replacing the one before) and a fresh file starts.
// Tests capture lines with a LogCapture; nothing in the log carries logic.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static constexpr size_t kDefaultFileCap = 1 << 20;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Lines at or above this level go to stderr (all go to the file). Default Warning.
    static void SetConsoleLevel(LogLevel level);
    /// Also append every line to this file (empty closes it), capped at `capBytes`.
    static void SetFile(const std::string& path, size_t capBytes = kDefaultFileCap);

    /// `text` in double quotes, cut to its first `max` bytes (at a UTF-8 boundary) with "..." after.
    static std::string Quote(std::string_view text, size_t max = 40);
};

/// Keeps a flood of like lines out of the log: the first `shown` lines pass, the rest are counted
/// and summed up in one line ("... and 120 more WHAT") when the limiter goes.
class LogLimiter {
public:
    explicit LogLimiter(std::string what, LogLevel level = LogLevel::Warning, int shown = 5);
    ~LogLimiter();
    LogLimiter(const LogLimiter&) = delete;
    LogLimiter& operator=(const LogLimiter&) = delete;

    void Write(std::string_view text);
    int count() const { return count_; }

private:
    std::string what_;
    LogLevel level_;
    int shown_;
    int count_ = 0;
};

/// Records every line written while it lives (nested captures each see all lines).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view fragment) const;

private:
    friend class Log;
    std::vector<Line> lines_;
};

}  // namespace engine
