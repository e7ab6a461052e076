#include "engine/log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
LogLevel g_console = LogLevel::Warning;
FILE* g_file = nullptr;
std::vector<LogCapture*> g_captures;

const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    if (level >= g_console) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
    if (g_file) {
        std::fprintf(g_file, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
        std::fflush(g_file);
    }
    for (LogCapture* c : g_captures) c->lines_.push_back({level, std::string(text)});
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_console = level;
}

void Log::SetFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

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
