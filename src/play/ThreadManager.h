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
    /// The level's first bubble is being presented: no idle hint meanwhile.
    static inline std::atomic<bool> PlayStartAnimation{false};
    /// The tutorial panel is open: no idle hint meanwhile.
    static inline std::atomic<bool> ExistLeadPanel{false};
    static bool GetExistLeadPanelStatue() { return ExistLeadPanel; }
    static void GetExistLeadPanelStatue(bool value) { ExistLeadPanel = value; }
    static inline const bool kRegistered = ProcessState::Register("ThreadManager", [] {
        resets = 0;
        PlayStartAnimation = false;
        ExistLeadPanel = false;
    });
};
