/*
 * Registers Stop and Hit by name on waking, and plays SoundBase's clips through the AudioSource of
 * its own object, not SoundBase's.
 */
#include "play/SoundParticle.h"

#include "engine/audio.h"
#include "engine/object.h"
#include "play/SoundBase.h"

void SoundParticle::Awake() {
    RegisterMethod("Stop", [this] { Stop(); });
    RegisterMethod("Hit", [this] { Hit(); });
}

void SoundParticle::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void SoundParticle::Stop() {
    // The empty test guards swish[0], as the list may hold no clips.
    if (SoundBase* sounds = SoundBase::Instance.get(); sounds && !sounds->swish.empty()) PlayOnce(sounds->swish[0]);
}

void SoundParticle::Hit() {
    if (SoundBase* sounds = SoundBase::Instance.get()) PlayOnce(sounds->hit);
}
