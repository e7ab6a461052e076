// The idle hint's counter, as far as the swap resets it. The counting thread comes with the idle
// hint; for now a reset only counts.
#pragma once

#include <atomic>

#include "shared/ProcessState.h"

class ThreadManager {
public:
    /// The player did something: the idle seconds start again.
    static void UpdateCountDownTime() { ++resets; }
    static inline std::atomic<int> resets{0};
    static inline const bool kRegistered = ProcessState::Register("ThreadManager", [] { resets = 0; });
};
