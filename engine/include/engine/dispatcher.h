// Runs work handed over from other threads on the main thread, at the start of the next frame.
#pragma once

#include <functional>

namespace engine {

class MainThread {
public:
    /// Safe from any thread.
    static void Post(std::function<void()> action);
    /// Runs what was posted so far; the frame loop calls it on the main thread.
    static void Drain();
};

}  // namespace engine
