// The start screen ("Canvas_load" in the scene "loading"): its music, the sound and music
// switches, the social login button and Play, which fades the screen out and has the screen's own
// loading object load the map.
#pragma once

#include "engine/audio.h"
#include "engine/component.h"

class loadingPage : public engine::Component {
public:
    /// The start-screen music, on this object.
    engine::Ref<engine::AudioSource> audioS;

    static constexpr float kFadeOut = 0.2f;

    void Awake() override;
    void Start() override;

    void clickPlay();
    /// The sound switch; `Off` is its "off" mark.
    void SoundOff(engine::Object* Off);
    /// The music switch; `Off` is its "off" mark.
    void MusicOff(engine::Object* Off);
};
