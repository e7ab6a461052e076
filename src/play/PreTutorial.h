// The opening banner of a level, a child "PreTutorial" of "Canvas", inactive until shown. When it
// shows it hides its own pictures and texts and shows the target banner of the level's mode;
// when its animation ends (Stop, called by the animation's last event) play begins.
#pragma once

#include "engine/component.h"

class PreTutorial : public engine::Component {
public:
    /// The length of the banner's animation, whose end calls Stop.
    static constexpr float kShowSeconds = 1.0f;

    void Awake() override;
    void OnEnable() override;
    /// The end of the banner: play begins.
    void Stop();
    /// The target banner of a mode: 2 for Vertical and Animals, 1 for Rounded, 3 for CleanAllBall.
    static int BannerOf(int mode);
};
