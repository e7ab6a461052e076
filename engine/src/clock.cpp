#include "engine/clock.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace engine {

namespace {
std::mutex g_mutex;
std::optional<Clock::TimePoint> g_fixed;
std::optional<std::chrono::minutes> g_offset;

std::chrono::minutes SystemOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::minutes(local.tm_gmtoff / 60);
}
}  // namespace

Clock::TimePoint Clock::Now() {
    std::lock_guard lock(g_mutex);
    return g_fixed ? *g_fixed : std::chrono::system_clock::now();
}

std::chrono::minutes Clock::UtcOffset() {
    std::lock_guard lock(g_mutex);
    if (!g_offset) g_offset = SystemOffset();
    return *g_offset;
}

void Clock::SetFixed(TimePoint t) {
    std::lock_guard lock(g_mutex);
    g_fixed = t;
}

void Clock::Advance(std::chrono::milliseconds d) {
    std::lock_guard lock(g_mutex);
    g_fixed = (g_fixed ? *g_fixed : std::chrono::system_clock::now()) + d;
}

void Clock::SetUtcOffset(std::chrono::minutes offset) {
    std::lock_guard lock(g_mutex);
    g_offset = offset;
}

void Clock::UseSystem() {
    std::lock_guard lock(g_mutex);
    g_fixed.reset();
    g_offset.reset();
}

}  // namespace engine
