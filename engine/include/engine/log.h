// The log: info, warning and error lines in UTF-8, to stderr and a file in the data folder.
// Tests capture lines with a LogCapture; nothing in the log carries logic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Lines at or above this level go to stderr (all go to the file). Default Warning.
    static void SetConsoleLevel(LogLevel level);
    /// Also append every line to this file (empty closes it).
    static void SetFile(const std::string& path);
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
