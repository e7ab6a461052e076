// The boost waiting on the boost mask, as far as the landing preview asks for it. The mask and
// its buttons come with the boost effects; until then a test or the boost code sets the kind.
#pragma once

#include "shared/Enums.h"
#include "shared/ProcessState.h"

class BoostMaskContral {
public:
    static BoostType GetBoostType() { return waiting; }
    static inline BoostType waiting = BoostType::None;
    static inline const bool kRegistered = ProcessState::Register("BoostMaskContral", [] { waiting = BoostType::None; });
};
