#include "play/AudioManager.h"

AudioManager& AudioManager::GetAudio() {
    static AudioManager instance;
    return instance;
}

void AudioManager::PlayByName(const std::string& name, engine::Object*, float volume, float pitch, bool loop) {
    Record({name, volume, pitch, loop});
}
