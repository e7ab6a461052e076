// The field-scroll watcher on "StartFallMesh", added when the opening slide of a Vertical or
// CleanAllBall level ends; while the field scrolls the shot waits. The scrolling itself is not
// built yet, so the field never scrolls.
#pragma once

#include "engine/component.h"
#include "shared/ProcessState.h"

class CheckMeshMove : public engine::Component {
public:
    static inline bool mMeshMove = false;
    static bool GetMeshMovestatue() { return mMeshMove; }
    static inline const bool kRegistered = ProcessState::Register("CheckMeshMove", [] { mMeshMove = false; });
};
