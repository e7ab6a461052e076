#include "play/AudioManager.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "play/mainscript.h"
#include "progress/GetGameData.h"
#include "progress/mFunctionManager.h"

std::unique_ptr<AudioManager> AudioManager::Instance;
double AudioManager::NowTime = 0, AudioManager::LastTime = 0, AudioManager::counttime = 0;
bool AudioManager::IsStart = false;
std::map<AudioEnum, engine::Ref<engine::AudioSource>> AudioManager::Dic_ScenseAudio;

namespace {
const char* Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

AudioManager& AudioManager::GetInstance() {
    // "Audios" lives as long as the engine; a later engine (tests make one per case) gets a
    // manager of its own, whose cache reads that engine's resources.
    if (Instance && !Instance->_cas && engine::Engine::HasCurrent()) Instance.reset();
    if (!Instance) {
        Instance = std::make_unique<AudioManager>();
        if (engine::Engine::HasCurrent()) {
            engine::Object* audios = engine::CreateObject("Audios");
            Instance->_AudioSource = audios->AddComponent<engine::AudioSource>();
            Instance->_cas = audios->AddComponent<CustomAudioSource>();
        }
    }
    return *Instance;
}

bool AudioManager::GetSoundStatue() { return GetGameData::GetSoundStatue(); }
bool AudioManager::GetMusicStatue() { return GetGameData::GetMusicStatue(); }

std::shared_ptr<engine::AudioClip> AudioManager::FindClipByName(const std::string& fileName) {
    if (auto it = soundDicts.find(fileName); it != soundDicts.end()) return it->second;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load("Sounds/Sound/" + fileName);
    soundDicts.emplace(fileName, clip);
    return clip;
}

void AudioManager::LoadEffectClips() {
    for (AudioEnum sound : EnumValues<AudioEnum>()) {
        if (sound == AudioEnum::None) continue;
        const std::string path = "Sounds/Sound/" + EnumName(sound);
        if (engine::Resources::Exists(path, {".wav", ".ogg", ".mp3"})) engine::AudioClip::Load(path);
    }
}

void AudioManager::PlaySound(AudioEnum mAudioEnum) {
    if (!GetSoundStatue()) return;
    PlaySound(EnumName(mAudioEnum));
}

void AudioManager::PlaySound(const std::string& name) {
    if (!GetSoundStatue()) return;
    std::shared_ptr<engine::AudioClip> clip = FindClipByName(name);
    if (engine::AudioSource* source = _AudioSource.get(); source && clip) source->PlayOneShot(clip);
}

void AudioManager::PlaySound() {
    if (!GetSoundStatue()) return;
    // Game time, not the wall clock: it moves with the frames however fast they run, and a gap
    // that comes out negative is no quiet time.
    if (!IsStart) {
        IsStart = true;
        LastTime = engine::Time::timeAsDouble();
    } else {
        NowTime = engine::Time::timeAsDouble();
        counttime = NowTime - LastTime;
        if (counttime >= 0 && std::llround(counttime * 1000) <= 300) return;
        LastTime = NowTime;
    }
    GetAudio().PlaySound(AudioEnum::inscoreball);
}

void AudioManager::Play(const std::string& fileName, engine::Object* emitter, float volume, float pitch, bool loop,
                        AudioPlayEnd callback) {
    if (CustomAudioSource* cas = _cas.get())
        cas->Play(_AudioSource.get(), FindClipByName(fileName), emitter, volume, pitch, loop, std::move(callback));
}

void AudioManager::PlayByName(const std::string& fileName) {
    if (!GetSoundStatue()) return;
    Play(fileName, nullptr, 1, 1, false, nullptr);
}

void AudioManager::PlayByName(const std::string& fileName, bool isloop) {
    if (!GetSoundStatue()) return;
    Play(fileName, nullptr, 1, 1, isloop, nullptr);
    engine::Log::Info(std::string("AudioManager::Play().PlayByName。loop:") + Flag(isloop));
}

void AudioManager::PlayByName(const std::string& fileName, AudioPlayEnd callback) {
    if (!GetSoundStatue()) return;
    Play(fileName, nullptr, 1, 1, false, std::move(callback));
    engine::Log::Info("AudioManager::Play().PlayByName.callback");
}

void AudioManager::PlayByName(const std::string& fileName, engine::Object* emitter) {
    if (!GetSoundStatue()) return;
    Play(fileName, emitter, 1, 1, false, nullptr);
    engine::Log::Info("AudioManager::Play().PlayByName.emitter");
}

void AudioManager::PlayByName(const std::string& fileName, engine::Object* emitter, bool isloop) {
    if (!GetSoundStatue()) return;
    Play(fileName, emitter, 1, 1, isloop, nullptr);
    engine::Log::Info(std::string("AudioManager::Play().PlayByName.emitter.isloop") + Flag(isloop));
}

void AudioManager::PlayByName(const std::string& fileName, engine::Object* emitter, float volume, bool isloop) {
    if (!GetSoundStatue()) return;
    Play(fileName, emitter, volume, 1, isloop, nullptr);
    engine::Log::Info(std::string("AudioManager::Play().PlayByName.emitter.volume.isloop") + Flag(isloop));
}

void AudioManager::PlayByName(const std::string& fileName, engine::Object* emitter, bool isloop,
                              AudioPlayEnd callback) {
    if (!GetSoundStatue()) return;
    Play(fileName, emitter, 1, 1, isloop, std::move(callback));
    engine::Log::Info(std::string("AudioManager::Play().PlayByName.emitter.isloop") + Flag(isloop) + ". callback");
}

void AudioManager::PlayByName(const std::string& fileName, engine::Object* emitter, float volume, float pitch,
                              bool isloop) {
    if (!GetSoundStatue()) return;
    Play(fileName, emitter, volume, pitch, isloop, nullptr);
}

void AudioManager::PlayByName(const std::string& fileName, engine::Object* emitter, float volume, float pitch,
                              bool isloop, AudioPlayEnd callback) {
    if (!GetSoundStatue()) return;
    Play(fileName, emitter, volume, pitch, isloop, std::move(callback));
    engine::Log::Info("AudioManager::Play().PlayByName");
}

void AudioManager::PlayByClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!GetSoundStatue() || !clip) return;
    soundDicts.try_emplace(clip->name(), clip);
    if (CustomAudioSource* cas = _cas.get()) cas->Play(_AudioSource.get(), clip, nullptr, 1, 1, false, nullptr);
    engine::Log::Info("AudioManager::Play().PlayByClip");
}

void AudioManager::PlayByClip(const std::shared_ptr<engine::AudioClip>& clip, AudioPlayEnd callback) {
    if (!GetSoundStatue() || !clip) return;
    soundDicts.try_emplace(clip->name(), clip);
    if (CustomAudioSource* cas = _cas.get())
        cas->Play(_AudioSource.get(), clip, nullptr, 1, 1, false, std::move(callback));
    engine::Log::Info("AudioManager::Play().PlayByClip.callback");
}

float AudioManager::SoundLength(const std::string& fileName) {
    std::shared_ptr<engine::AudioClip> clip = FindClipByName(fileName);
    return clip ? clip->length() : 0;
}

void AudioManager::ForceKill() {
    if (Instance)
        if (CustomAudioSource* cas = Instance->_cas.get()) engine::Destroy(cas->gameObject());
    Instance.reset();
}

void AudioManager::StopMusic() {
    if (engine::Object* music = engine::Find("Music (1)"))
        if (auto* source = music->GetComponent<engine::AudioSource>()) source->Stop();
}

void AudioManager::UpdateBGMusic() {
    engine::Object* music = engine::Find("Music (1)");
    engine::Ref<engine::AudioSource> source = music ? music->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    source->volume = 0.3f;
    // Back up on the level controller, or on "Audios" when there is none, so it is never left low.
    engine::Component* host = mainscript::Instance.get();
    if (!host) host = _cas.get();
    if (host)
        host->StartCoroutine(mFunctionManager::IE_delayAction(
            [source] {
                if (source) source->volume = 1;
            },
            1.5f));
}

void AudioManager::CreatAudioSource(AudioEnum mAudioType, const std::string& mAudioSoundName, bool IsLoop, float) {
    if (Dic_ScenseAudio.count(mAudioType)) {
        engine::Log::Debug("There is have the audiosource here");
        return;
    }
    engine::Object* o = engine::CreateObject(mAudioSoundName.empty() ? EnumName(mAudioType) : mAudioSoundName);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = FindClipByName(EnumName(mAudioType));
    source->loop = IsLoop;
    source->volume = GetMusicStatue() ? 1 : 0;
    Dic_ScenseAudio.emplace(mAudioType, source);
}

void AudioManager::AddSoundTo_DicScenseAudio(AudioEnum mAudioType, engine::Object* obj) {
    if (Dic_ScenseAudio.count(mAudioType)) {
        engine::Log::Debug("Exist the key");
        return;
    }
    Dic_ScenseAudio.emplace(mAudioType, obj ? obj->GetComponent<engine::AudioSource>() : nullptr);
}

engine::AudioSource* AudioManager::GetSoundForm_DicScenseAudio(AudioEnum mAudioType) {
    auto it = Dic_ScenseAudio.find(mAudioType);
    if (it == Dic_ScenseAudio.end()) {
        engine::Log::Debug("There is no key here");
        return nullptr;
    }
    return it->second.get();
}

void AudioManager::SetAudioSource(AudioEnum mAudioType, float mValue) {
    if (engine::AudioSource* source = GetSoundForm_DicScenseAudio(mAudioType)) source->volume = mValue;
}

void AudioManager::ContralsLoopSound() {
    const float volume = GetMusicStatue() ? 1 : 0;
    for (auto& [type, source] : Dic_ScenseAudio)
        if (source) source->volume = volume;
}

void AudioManager::Reset() {
    ForceKill();
    NowTime = LastTime = counttime = 0;
    IsStart = false;
    Dic_ScenseAudio.clear();
}
