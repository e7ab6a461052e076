/*
 * Sends log lines to the console, to an optional size-capped file and to registered captures. One
 * mutex guards all the shared state, so the public entry points lock it while OpenFile and Rotate
 * expect it to be held already. The mutex is not recursive: code running under it must not log.
 */
#include "engine/log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
LogLevel g_console = LogLevel::Warning;
FILE* g_file = nullptr;
std::string g_path;
size_t g_cap = Log::kDefaultFileCap;
size_t g_size = 0;
std::vector<LogCapture*> g_captures;

const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}

// Appends to an existing file, so the size count starts from what is already there.
void OpenFile() {
    g_file = g_path.empty() ? nullptr : std::fopen(g_path.c_str(), "a");
    g_size = 0;
    if (g_file) {
        std::error_code ec;
        auto size = std::filesystem::file_size(g_path, ec);
        g_size = ec ? 0 : static_cast<size_t>(size);
    }
}

// The full file becomes the one old copy and a fresh one starts.
void Rotate() {
    std::fclose(g_file);
    std::error_code ec;
    std::filesystem::rename(g_path, g_path + ".1", ec);
    OpenFile();
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    if (level >= g_console) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
    if (g_file) {
        // The 4 covers two brackets, a space and the newline: "hello" at level info is 5 + 4 + 4 =
        // 13 bytes.
        size_t line = text.size() + std::char_traits<char>::length(Prefix(level)) + 4;
        // An empty file is not rotated, so a line longer than the cap is still written.
        if (g_size > 0 && g_size + line > g_cap) Rotate();
        if (g_file) {
            std::fprintf(g_file, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
            std::fflush(g_file);
            g_size += line;
        }
    }
    // Captures receive every level; the console level does not filter them.
    for (LogCapture* c : g_captures) c->lines_.push_back({level, std::string(text)});
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_console = level;
}

// An empty path turns file logging off.
void Log::SetFile(const std::string& path, size_t capBytes) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_path = path;
    g_cap = capBytes;
    OpenFile();
}

// Cutting backs up over UTF-8 continuation bytes. With max 2, the three bytes of "aé" would be
// split inside the é, so the cut moves from 2 to 1 and only "a" is kept.
std::string Log::Quote(std::string_view text, size_t max) {
    if (text.size() <= max) return "\"" + std::string(text) + "\"";
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return "\"" + std::string(text.substr(0, cut)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

LogLimiter::LogLimiter(std::string what, LogLevel level, int shown)
    : what_(std::move(what)), level_(level), shown_(shown) {}

// With shown at 3 and five writes, three lines appear and the destructor reports 2 more. The
// summary comes only when the limiter goes out of scope.
LogLimiter::~LogLimiter() {
    if (count_ > shown_) Log::Write(level_, "... and " + std::to_string(count_ - shown_) + " more " + what_);
}

void LogLimiter::Write(std::string_view text) {
    if (++count_ <= shown_) Log::Write(level_, text);
}

// The list holds a raw pointer to this capture, which the destructor takes out again.
LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    std::erase(g_captures, this);
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
