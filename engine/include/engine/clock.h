// Wall-clock time and the local time zone for dates (rewards, lives), injectable in tests.
// Game time (frames) lives in Time; this is the calendar.
#pragma once

#include <chrono>
#include <cstdint>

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

    // Injection for tests and scripted runs.
    static void SetFixed(TimePoint t);
    static void Advance(std::chrono::milliseconds d);
    static void SetUtcOffset(std::chrono::minutes offset);
    static void UseSystem();
};

}  // namespace engine
