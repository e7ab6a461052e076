// Whether the field is scrolling; the shot waits while it does. The scrolling itself arrives with
// the field scroll, so for now the field never moves.
#pragma once

#include "shared/ProcessState.h"

class CheckMeshMove {
public:
    static inline bool mMeshMove = false;
    static bool GetMeshMovestatue() { return mMeshMove; }
    static inline const bool kRegistered = ProcessState::Register("CheckMeshMove", [] { mMeshMove = false; });
};
