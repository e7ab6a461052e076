// The opening banner of a level, a child "PreTutorial" of "Canvas", inactive until shown. When
// its animation ends (Stop) play begins. The banner's look and animation come with the HUD; until
// then it ends after its usual length.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

class PreTutorial : public engine::Component {
public:
    static constexpr float kShowSeconds = 1.0f;

    void OnEnable() override;
    /// The end of the banner: play begins.
    void Stop();

private:
    engine::Routine EndLater();
};
