// Two UI flags that button presses and panels write: `MapMove` (the map may be dragged) and
// `MapClickActive` (the map may be tapped). They are state only: the map's own block while a panel
// covers it is MapCamera::isBanMove.
#pragma once

#include "shared/ProcessState.h"

class mUGUIContranl {
public:
    static inline bool MapMove = true;
    static inline bool MapClickActive = true;

    static void Reset() { MapMove = MapClickActive = true; }
    static inline const bool kRegistered = ProcessState::Register("mUGUIContranl", &mUGUIContranl::Reset);
};
