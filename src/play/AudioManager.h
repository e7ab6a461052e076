// The game's sound effects. Clips are found by name under "Sounds/Sound/" and cached, misses
// included, so each clip is loaded at most once. They play on one shared source on the object
// "Audios" (kept across scene loads) or on a new source placed at an emitting object. Every
// effect is silent while the stored "Sound" is off. Music is not played here.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/handle.h"
#include "play/CustomAudioSource.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

namespace engine {
class Object;
}

class AudioManager {
public:
    /// The manager, made with "Audios" on first use (and again once "Audios" is gone, e.g. with
    /// the engine that held it).
    static AudioManager& GetInstance();
    /// The way the game's code reaches the manager (GetInstance is the same).
    static AudioManager& GetAudio() { return GetInstance(); }

    static bool GetSoundStatue();
    static bool GetMusicStatue();

    /// The clip "Sounds/Sound/<fileName>"; none when missing (and then never looked for again).
    std::shared_ptr<engine::AudioClip> FindClipByName(const std::string& fileName);
    /// Reads the effects of every AudioEnum that the resource folder has into the engine's clip
    /// cache, so that the first play of each later costs no file reading. Makes no manager.
    static void LoadEffectClips();

    // One-shots on the shared source, at its current volume and pitch.
    void PlaySound(AudioEnum mAudioEnum);
    void PlaySound(const std::string& name);
    /// The pot-catch sound: at most once in 300 ms of the game's own time. A clock that went back
    /// (the game time of a new engine) starts the quiet time afresh instead of silencing the pots.
    static void PlaySound();

    void PlayByName(const std::string& fileName);
    void PlayByName(const std::string& fileName, bool isloop);
    void PlayByName(const std::string& fileName, AudioPlayEnd callback);
    void PlayByName(const std::string& fileName, engine::Object* emitter);
    void PlayByName(const std::string& fileName, engine::Object* emitter, bool isloop);
    void PlayByName(const std::string& fileName, engine::Object* emitter, float volume, bool isloop);
    void PlayByName(const std::string& fileName, engine::Object* emitter, bool isloop, AudioPlayEnd callback);
    void PlayByName(const std::string& fileName, engine::Object* emitter, float volume, float pitch, bool isloop);
    void PlayByName(const std::string& fileName, engine::Object* emitter, float volume, float pitch, bool isloop,
                    AudioPlayEnd callback);

    void PlayByClip(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayByClip(const std::shared_ptr<engine::AudioClip>& clip, AudioPlayEnd callback);

    /// Seconds; 0 for a missing clip.
    float SoundLength(const std::string& fileName);
    /// Destroys "Audios" and forgets the manager: the next use starts anew.
    static void ForceKill();

    engine::AudioSource* GetAudioSource() const { return _AudioSource.get(); }
    CustomAudioSource* GetCas() const { return _cas.get(); }

    /// Stops the level music on "Music (1)", when the scene has it.
    void StopMusic();

    // Scene loops, one per sound, at the stored music setting's volume.
    /// Ducks the level music ("Music (1)") to 0.3 for 1.5 s.
    void UpdateBGMusic();
    /// A stopped source of the type's clip on a new object (named `mAudioSoundName` when given).
    /// `mValue` is not used: the volume is 1 with music on, else 0.
    void CreatAudioSource(AudioEnum mAudioType, const std::string& mAudioSoundName, bool IsLoop, float mValue);
    /// Registers the object's source; a type already there keeps its old one.
    void AddSoundTo_DicScenseAudio(AudioEnum mAudioType, engine::Object* obj);
    engine::AudioSource* GetSoundForm_DicScenseAudio(AudioEnum mAudioType);
    void SetAudioSource(AudioEnum mAudioType, float mValue);
    /// Every scene loop to volume 1 with music on, else 0.
    void ContralsLoopSound();

    /// Back to the start of the process (no manager, throttle not started). For tests.
    static void Reset();

    std::map<std::string, std::shared_ptr<engine::AudioClip>> soundDicts;

    static std::unique_ptr<AudioManager> Instance;
    /// Seconds of game time.
    static double NowTime, LastTime, counttime;
    static bool IsStart;
    static std::map<AudioEnum, engine::Ref<engine::AudioSource>> Dic_ScenseAudio;

private:
    void Play(const std::string& fileName, engine::Object* emitter, float volume, float pitch, bool loop,
              AudioPlayEnd callback);

    engine::Ref<engine::AudioSource> _AudioSource;
    engine::Ref<CustomAudioSource> _cas;

public:
    static inline const bool kRegistered = ProcessState::Register("AudioManager", &AudioManager::Reset);
};
