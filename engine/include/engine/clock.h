// Wall-clock time and the local time zone for dates (rewards, lives), injectable in tests.
// Game time (frames) lives in Time; this is the calendar.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// The current UTC time: the system clock, or the fixed time a test set.
    static TimePoint Now();
    /// Local time = UTC + this offset. Defaults to the system's zone at start-up.
    static std::chrono::minutes UtcOffset();

    /// Seconds since 1970 UTC, the form stored settings keep times in.
    static int64_t UnixSeconds() {
        return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
    }

    /// `t` as text that FromText reads back: "2026-12-26T12:00:00Z" (UTC, whole seconds). Stored
    /// dates use it, so a change of zone or language on the device never makes them unreadable.
    static std::string ToText(TimePoint t);
    /// Reads a text written by ToText; false (and `out` untouched) when it is not one.
    static bool FromText(const std::string& text, TimePoint& out);
    /// The local calendar day of `t` as "yyyyMMdd".
    static std::string LocalDay(TimePoint t);

    // Injection for tests and scripted runs.
    static void SetFixed(TimePoint t);
    static void Advance(std::chrono::milliseconds d);
    static void SetUtcOffset(std::chrono::minutes offset);
    static void UseSystem();
};

}  // namespace engine
