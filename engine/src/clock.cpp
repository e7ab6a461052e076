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
    if (!g_offset) g_offset = SystemOffset();
    return *g_offset;
}

std::string Clock::ToIso8601(TimePoint t) {
    using namespace std::chrono;
    const minutes offset = UtcOffset();
    const auto local = floor<seconds>(t) + offset;
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{local - day};
    const long off = offset.count();
    const long absOff = off < 0 ? -off : off;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:%02ld%c%02ld:%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()), off < 0 ? '-' : '+', absOff / 60, absOff % 60);
    return buf;
}

bool Clock::FromIso8601(const std::string& text, TimePoint& out) {
    using namespace std::chrono;
    int y, mo, d, h, mi, s, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 || used != 19)
        return false;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
    std::string zone = text.substr(19);
    minutes offset{0};
    if (zone != "Z") {
        int oh, om, zused = 0;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') ||
            std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &oh, &om, &zused) != 2 || zused != 5 || oh > 23 || om > 59 ||
            oh < 0 || om < 0)
            return false;
        offset = minutes(oh * 60 + om) * (zone[0] == '-' ? -1 : 1);
    }
    const auto local = sys_days(ymd) + hours(h) + minutes(mi) + seconds(s);
    out = time_point_cast<system_clock::duration>(local - offset);
    return true;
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
