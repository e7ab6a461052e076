// Markers around costly steps; they record nothing in this build.
#pragma once

#include <initializer_list>
#include <string_view>

class ProfilerSample {
public:
    static inline bool EnableProfilerSample = true;
    static inline bool EnableFormatStringOutput = true;
    static void BeginSample(std::string_view) {}
    template <class... Args>
    static void BeginSample(std::string_view, Args&&...) {}
    static void EndSample() {}
};
