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

    /// `t` as local time in ISO 8601 with the zone's offset, "2026-12-26T13:05:09+01:00": the one
    /// form stored dates take, whatever the locale.
    static std::string ToIso8601(TimePoint t);
    /// Reads that form back (any offset, or "Z"), to the second; false when the text is not one.
    static bool FromIso8601(const std::string& text, TimePoint& out);

    // Injection for tests and scripted runs.
    static void SetFixed(TimePoint t);
    static void Advance(std::chrono::milliseconds d);
    static void SetUtcOffset(std::chrono::minutes offset);
    static void UseSystem();
};

}  // namespace engine
