// The swap button on the launcher: a press that begins on its collider swaps the two launcher
// bubbles while the level is being played (the level controller applies its own refusals).
#pragma once

#include "engine/component.h"

class OldButton : public engine::Component {
public:
    void Update() override;
    /// A press began on the button.
    void OnMouseDown();
};
