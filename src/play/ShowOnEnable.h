// A short show that starts again each time its object is activated: it pops up from nothing,
// holds, fades out and deactivates its object. The praise words and the burst behind them use it.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

class ShowOnEnable : public engine::Component {
public:
    /// Seconds: the pop, the hold at full size, the fade.
    float popTime = 0.3f, holdTime = 1.0f, fadeTime = 0.35f;
    /// The size it pops to (its scale when it wakes).
    engine::Vec3 fullScale = engine::Vec3::One();
    /// Turns this many degrees while it shows (a burst's slow spin).
    float spin = 0;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Show();
};
