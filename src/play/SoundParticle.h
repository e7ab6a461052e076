// Sounds that an animation calls by name at its moments: a swish and a hit from the scene's clips,
// played once on the sound source of its own object.
#pragma once

#include <memory>

#include "engine/component.h"

namespace engine {
class AudioClip;
}

class SoundParticle : public engine::Component {
public:
    /// Plays the scene's first swish once.
    void Stop();
    /// Plays the scene's hit once.
    void Hit();

    void Awake() override;

private:
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};
