// The in-level boost overlay "BoostMask" under "Canvas": shown while a colour or fire ball waits
// on the launcher, with the kind it waits with (the landing preview asks for it).
#pragma once

#include "shared/Enums.h"
#include "shared/ProcessState.h"

class BoostMaskContral {
public:
    static BoostType GetBoostType() { return waiting; }
    /// The kind shown; None clears it.
    static void GetBoostType(BoostType value) { waiting = value; }
    static inline BoostType waiting = BoostType::None;

    /// Shows the overlay with `type`.
    static void ShowPanel(BoostType type);
    /// Hides the overlay object.
    static void HidePanel();
    static inline const bool kRegistered = ProcessState::Register("BoostMaskContral", [] { waiting = BoostType::None; });
};
