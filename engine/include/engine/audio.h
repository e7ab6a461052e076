// Sound. Clips are loaded by resource path ("Sounds/Sound/button", .wav or .ogg) with their
// length in seconds. AudioSource plays a clip (Play replaces what it plays, PlayOneShot overlaps)
// with volume, pitch and loop; a source marked `music` streams on the single music channel.
// The Audio system plays through SDL2_mixer when a device opens, and otherwise (headless, tests,
// no device) through the null backend, which plays nothing and records every play. The mixer
// plays a pitch by resampling the clip (so it also changes its length, as a pitch does); music
// streams at pitch 1.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/system.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    /// The clip at a resource path, cached; none, with an error logged, when missing.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static void ClearCache();

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    /// Length in seconds (0 when it could not be read).
    float length() const { return length_; }

private:
    friend class MixerAudio;
    AudioClip() = default;
    std::string name_, file_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;  // loaded on first play through the mixer
    std::map<int, Mix_Chunk*> pitched_;  // resampled copies by pitch in hundredths
    Mix_Music* music_ = nullptr;
};

/// One recorded play of the null backend.
struct PlayRecord {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool music = false;
    Id source = 0;
    int64_t frame = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a voice; returns its id (0 when nothing plays).
    virtual int Play(AudioClip& clip, const PlayRecord& how) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool silent() const = 0;
};

class Audio : public System {
public:
    /// `tryDevice`: open the sound device (SDL2_mixer); otherwise, or when it fails, stay silent.
    explicit Audio(bool tryDevice);
    ~Audio() override;
    static Audio* Get();

    AudioBackend& backend() { return *backend_; }
    bool silent() const { return backend_->silent(); }
    /// Plays recorded by the null backend, the latest few thousand (empty when a device plays).
    static const std::vector<PlayRecord>& Played();
    static void ClearPlayed();

private:
    std::unique_ptr<AudioBackend> backend_;
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    /// Plays on the music channel (one music at a time).
    bool music = false;

    void Play();
    void Stop();
    /// Plays `c` over whatever plays, at this source's volume times `volumeScale` and its pitch.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    bool isPlaying() const;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    PlayRecord How(const AudioClip& c, bool oneShot, float scale) const;
    int voice_ = 0;
    std::vector<int> shots_;
    float appliedVolume_ = -1;
};

}  // namespace engine
