#include "play/AudioManager.h"

AudioManager& AudioManager::GetAudio() {
    static AudioManager instance;
    return instance;
}

void AudioManager::PlayByName(const std::string& name, engine::Object*, float volume, float pitch, bool loop) {
    played.push_back({name, volume, pitch, loop});
}
