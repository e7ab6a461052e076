// The opening banner of a level, a child "PreTutorial" of "Canvas", inactive until shown: it shows
// the level's target banner ("GameTargetBanner"), and when its animation ends (Stop) play begins.
// It has no animation of its own yet, so it ends after its usual length.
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
