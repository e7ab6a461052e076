// Plays the effects of AudioManager and runs their end callbacks. It lives on "Audios", which it
// keeps across scene loads, so the shared source and the callbacks' routines outlive each scene.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio.h"
#include "engine/component.h"

/// Run once a clip played with it has had time to finish.
using AudioPlayEnd = std::function<void()>;

class CustomAudioSource : public engine::Component {
public:
    void Awake() override;

    /// Without emitter the clip plays on `audioSource` (replacing what it plays); with one, on a new
    /// child "Audio:<clip>" of the emitter that goes with it. A looping positioned clip never ends,
    /// so its callback never runs.
    void Play(engine::AudioSource* audioSource, const std::shared_ptr<engine::AudioClip>& clip,
              engine::Object* emitter, float volume, float pitch, bool loop, AudioPlayEnd callback);

    /// Plays noclearbubble max(3, ShowTime / 0.05) times, 0.05 s apart.
    engine::Routine IE_PlaySound(float ShowTime);

    void OnDestoryed() {}

private:
    engine::Routine PlayThenCall(engine::Ref<engine::AudioSource> audioSource, std::shared_ptr<engine::AudioClip> clip,
                                 float volume, float pitch, bool loop, AudioPlayEnd callback);
    engine::Routine PlaceThenCall(engine::Ref<engine::Object> emitter, std::shared_ptr<engine::AudioClip> clip,
                                  float volume, float pitch, bool loop, AudioPlayEnd callback);
};
