/*
 * Supplies the time and the UTC offset, from the system or from values set by the caller, and
 * converts times to and from text. A mutex guards both overrides. A fixed time stands still until
 * SetFixed or Advance changes it or UseSystem drops it.
 */
#include "engine/clock.h"

#include <cstdio>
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
    // The system offset is read once and kept, so a later zone change goes unnoticed until
    // UseSystem clears it.
    if (!g_offset) g_offset = SystemOffset();
    return *g_offset;
}

void Clock::SetFixed(TimePoint t) {
    std::lock_guard lock(g_mutex);
    g_fixed = t;
}

void Clock::Advance(std::chrono::milliseconds d) {
    std::lock_guard lock(g_mutex);
    // On a running clock this also stops it, at the present moment plus d.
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

std::string Clock::ToText(TimePoint t) {
    // floor goes to the earlier second even before 1970: -0.5 s becomes -1 s, not 0.
    std::time_t s = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm u{};
    gmtime_r(&s, &u);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &u);
    return buf;
}

bool Clock::FromText(const std::string& text, TimePoint& out) {
    std::tm u{};
    int used = 0;
    // %n is not counted in the result, so 6 means every field was read. used stays 0 when the Z is
    // missing, and differs from the length when text follows it.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &u.tm_year, &u.tm_mon, &u.tm_mday, &u.tm_hour,
                    &u.tm_min, &u.tm_sec, &used) != 6 ||
        used != static_cast<int>(text.size()))
        return false;
    u.tm_year -= 1900;
    u.tm_mon -= 1;
    std::time_t s = timegm(&u);
    // timegm folds 31 February into March: such a text was not written by ToText.
    if (s == -1 || ToText(std::chrono::system_clock::from_time_t(s)) != text) return false;
    out = std::chrono::system_clock::from_time_t(s);
    return true;
}

std::string Clock::LocalDay(TimePoint t) {
    // Adding the offset and then formatting as UTC yields the local date: 23:30 UTC at +60 minutes
    // falls on the next day. UtcOffset takes g_mutex, so this must not be called with it held.
    std::time_t s = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t + UtcOffset()));
    std::tm u{};
    gmtime_r(&s, &u);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d", &u);
    return buf;
}

}  // namespace engine
