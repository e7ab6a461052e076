// Markers round the costly steps (the drop step, the special bubbles' effects); in this build they
// do nothing.
#pragma once

#include <string>
#include <vector>

class ProfilerSample {
public:
    static inline bool EnableProfilerSample = true;
    static inline bool EnableFormatStringOutput = true;

    static void BeginSample(const std::string&) {}
    static void BeginSample(const std::string&, const std::vector<std::string>&) {}
    static void EndSample() {}
};
