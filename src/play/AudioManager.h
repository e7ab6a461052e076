// The game's sound effects by clip name. For now it records what was asked to play (and the
// music stops), with no sound: the clips and their sources arrive with the audio of the game.
#pragma once

#include <string>
#include <vector>

#include "shared/Enums.h"

namespace engine {
class Object;
}

class AudioManager {
public:
    struct Played {
        std::string name;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    static AudioManager& GetAudio();
    static AudioManager& GetInstance() { return GetAudio(); }

    void PlaySound(AudioEnum clip) { PlaySound(EnumName(clip)); }
    void PlaySound(const std::string& name) { Record({name}); }
    void PlayByName(const std::string& name, engine::Object* emitter = nullptr, float volume = 1, float pitch = 1,
                    bool loop = false);
    /// Stops the level music ("Music (1)").
    void StopMusic() { ++musicStops; }

    /// The latest sounds asked for, at most kKept.
    std::vector<Played> played;
    static constexpr size_t kKept = 256;
    int musicStops = 0;

private:
    void Record(Played p) {
        if (played.size() >= kKept) played.erase(played.begin());
        played.push_back(std::move(p));
    }
};
