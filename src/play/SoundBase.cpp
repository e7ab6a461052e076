/*
 * Plays the clips of the holder that woke last through the AudioSource on that holder's object.
 * Callers pass a pointer to a clip member, so they need no holder of their own.
 */
#include "play/SoundBase.h"


engine::Ref<SoundBase> SoundBase::Instance;

void SoundBase::Awake() {
    Instance = this;
    mAudioSource = GetComponent<engine::AudioSource>();
}

engine::AudioSource* SoundBase::GetAudioSource() {
    if (!mAudioSource) mAudioSource = GetComponent<engine::AudioSource>();
    return mAudioSource.get();
}

void SoundBase::Play(const Clip& clip) {
    if (engine::AudioSource* source = GetAudioSource(); source && clip) source->PlayOneShot(clip);
}

void SoundBase::PlayOnce(Clip SoundBase::*clip) {
    if (SoundBase* sb = Instance.get()) sb->Play(sb->*clip);
}

void SoundBase::PlayOnce(std::vector<Clip> SoundBase::*clips, size_t index) {
    // An index past the end is silent: index 3 of three clips plays nothing.
    if (SoundBase* sb = Instance.get(); sb && index < (sb->*clips).size()) sb->Play((sb->*clips)[index]);
}

void SoundBase::Reset() {
    Instance.reset();
}
