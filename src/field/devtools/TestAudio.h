// A developer's sound tester: the key S plays the chosen sound through the game's audio.
#pragma once

#include "engine/component.h"
#include "shared/Enums.h"

class TestAudio : public engine::Component {
public:
    /// The sound to test.
    ::AudioEnum AudioEnum = ::AudioEnum::shootbubble;
    bool IsLoop = false;

    void Update() override;
};
