// The HUD's progress bar toward the third star, as far as the level controller feeds it. The bar
// itself comes with the HUD; for now it keeps the last fraction.
#pragma once

#include "shared/ProcessState.h"

class ProgressBarScript {
public:
    static void UpdateDisplay(float fraction) { lastFraction = fraction; }
    static inline float lastFraction = 0;
    static inline const bool kRegistered = ProcessState::Register("ProgressBarScript", [] { lastFraction = 0; });
};
