// How many levels were started in this run: the level controller counts itself in each time it
// is made. A scene may hold the counter's object, which then stays across scene loads; nothing
// reads the count.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "shared/ProcessState.h"

class LevelCounter : public engine::Component {
public:
    static inline engine::Ref<LevelCounter> THIS;
    static inline int levelsCounted = 0;

    void Start() override;

    /// Back to the start-up state (see ProcessState).
    static void Reset() {
        THIS.reset();
        levelsCounted = 0;
    }
    static inline const bool kRegistered = ProcessState::Register("LevelCounter", &LevelCounter::Reset);
};
