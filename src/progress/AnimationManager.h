// The menu component on the level's canvas "Canvas": the three boost buttons of a level. A press
// uses the boost when there is stock (or it is free in a tutorial), gives back an armed colour or
// fire ball, or opens the boost shop when there is none.
#pragma once

#include "engine/component.h"

class AnimationManager : public engine::Component {
public:
    /// A press on one of the boost buttons "5BallsBoost", "ColorBallBoost", "FireBallBoost" under
    /// this object, while the button takes presses and no panel or window lies over it.
    void Update() override;

    void FiveBallsBoost();
    void ColorBallBoost();
    void FireBallBoost();
    void PlaySoundButton();
    /// Play begins: the level help card's button.
    void PlayTutorial();
};
