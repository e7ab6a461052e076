// The level scene's own clips (combo, swish, bees, hits, applause, ...) and the source they play
// on. The scene builder fills the clips; Instance is the holder of the scene built last.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "shared/ProcessState.h"

class SoundBase : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    Clip click;
    std::vector<Clip> combo;
    std::vector<Clip> swish;
    Clip bug, bugDissapier, pops, boiling, hit, kreakWheel, spark, winSound, gameOver, scoringStar, scoring, alert,
        aplauds, OutOfMoves, Boom, black_hole, coins;
    std::vector<Clip> Evaluate_3 = std::vector<Clip>(3);
    std::vector<Clip> StartMusic;
    engine::Ref<engine::AudioSource> mAudioSource;

    static engine::Ref<SoundBase> Instance;

    void Awake() override;
    engine::AudioSource* GetAudioSource();

    /// Plays a clip of the scene's holder once over what its source plays; nothing without a
    /// holder or for a missing clip.
    static void PlayOnce(Clip SoundBase::*clip);
    static void PlayOnce(std::vector<Clip> SoundBase::*clips, size_t index);

private:
    void Play(const Clip& clip);

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("SoundBase", &SoundBase::Reset);
};
