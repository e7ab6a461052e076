// The launcher character, as far as aiming and scoring ask it for a look. Its skeleton, its
// states and their timing come with the character itself; for now it remembers the last request.
#pragma once

#include <vector>

#include "shared/ProcessState.h"

enum class PeopleStatue { Idle, Look1_1, Look1_3, Like, Shot, Sad, Respiratory, Se };

class PeopleContranl {
public:
    static PeopleContranl& Instance() {
        static PeopleContranl one;
        return one;
    }
    /// Asks for a look; `once` plays it once and goes back to idle.
    void SettingPeopleStatue(PeopleStatue statue, bool once) {
        (void)once;
        requested.push_back(statue);
    }
    std::vector<PeopleStatue> requested;
    /// The looks of a boost ball's effect: at its start, at its end, and how long it lasts (s).
    static constexpr PeopleStatue FireballStatueStart = PeopleStatue::Se;
    static constexpr PeopleStatue FireballStatueStop = PeopleStatue::Respiratory;
    static constexpr PeopleStatue ColorballStatueStop = PeopleStatue::Respiratory;
    static constexpr float FireballStatueDelayTime = 1;
    static inline const bool kRegistered = ProcessState::Register("PeopleContranl", [] { Instance().requested.clear(); });
};
