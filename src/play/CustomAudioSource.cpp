/*
 * Starts clips either on a given source or on a new object parented to an emitter, and can run a
 * callback after the clip's length. Play picks one of four paths: for each place there is a direct
 * start, and a coroutine that starts the sound the same way and then waits. Both places share
 * StartOn, which overwrites the source's settings before playing.
 */
#include "play/CustomAudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "play/AudioManager.h"

namespace {

void StartOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch,
           bool loop) {
    source->clip = clip;
    source->volume = volume;
    source->pitch = pitch;
    source->loop = loop;
    source->Play();
}

// A positioned sound: never removed by us, it ends with its emitter.
engine::Object* PlaceAt(engine::Object* emitter, const std::shared_ptr<engine::AudioClip>& clip, float volume,
                        float pitch, bool loop) {
    engine::Object* o = engine::CreateObject("Audio:" + clip->name());
    o->transform()->SetPosition(emitter->transform()->position());
    o->transform()->SetParent(emitter->transform());
    StartOn(o->AddComponent<engine::AudioSource>(), clip, volume, pitch, loop);
    return o;
}

}  // namespace

void CustomAudioSource::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void CustomAudioSource::Play(engine::AudioSource* audioSource, const std::shared_ptr<engine::AudioClip>& clip,
                             engine::Object* emitter, float volume, float pitch, bool loop, AudioPlayEnd callback) {
    if (!clip) return;  // a missing clip plays nothing
    if (!emitter) {
        if (!audioSource) return;
        // The callback moves into the coroutine's own parameter, which keeps it alive through the
        // wait after this call has returned.
        if (callback) StartCoroutine(PlayThenCall(audioSource, clip, volume, pitch, loop, std::move(callback)));
        else StartOn(audioSource, clip, volume, pitch, loop);
        return;
    }
    if (callback) StartCoroutine(PlaceThenCall(emitter, clip, volume, pitch, loop, std::move(callback)));
    else PlaceAt(emitter, clip, volume, pitch, loop);
}

engine::Routine CustomAudioSource::PlayThenCall(engine::Ref<engine::AudioSource> audioSource,
                                                std::shared_ptr<engine::AudioClip> clip, float volume, float pitch,
                                                bool loop, AudioPlayEnd callback) {
    StartOn(audioSource.get(), clip, volume, pitch, loop);
    // A looping clip gets its callback here too, after one clip length, while the source plays on.
    co_await engine::WaitForSeconds(clip->length());
    callback();
}

engine::Routine CustomAudioSource::PlaceThenCall(engine::Ref<engine::Object> emitter,
                                                 std::shared_ptr<engine::AudioClip> clip, float volume, float pitch,
                                                 bool loop, AudioPlayEnd callback) {
    engine::Object* o = PlaceAt(emitter.get(), clip, volume, pitch, loop);
    // Leaving before the timed destroy keeps a looping sound's object under its emitter instead of
    // removing it after one clip length.
    if (loop) co_return;
    engine::Destroy(o, clip->length());
    co_await engine::WaitForSeconds(clip->length());
    callback();
}

engine::Routine CustomAudioSource::IE_PlaySound(float ShowTime) {
    // A ShowTime of 0.1 gives 2 steps and is raised to 3, while 1.02 gives 20 plays; zero or
    // negative times also give 3.
    const int times = std::max(3, static_cast<int>(std::floor(ShowTime / 0.05f)));
    for (int i = 0; i < times; ++i) {
        AudioManager::GetAudio().PlaySound(AudioEnum::noclearbubble);
        co_await engine::WaitForSeconds(0.05f);
    }
}
