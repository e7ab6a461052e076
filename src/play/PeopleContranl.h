// The launcher character: it stands beside the launcher and answers the play with its skeletal
// animations (a look when the player starts to aim, repeated while the aim is held, a look at each
// shot, joy at a large drop, a reward when a star is reached, a pose while a boost works and a sad
// face when few moves are left). All of it is static: the callers ask for a state in one of three
// ways, and the controller plays, delays or refuses it.
//
// - the guarded request, `SettingPeopleStatue(state, once)`: refused while the launcher swaps a
//   boost in, and for the aim and shot looks while the boost pose shows;
// - the polite request, `SettingPeopleStatue(state, action)`: waits for a running animation;
// - the exclusive request, `SettingPeopleStatue2(state, times, action)`: at most one in 0.75 s.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"
#include "shared/ProcessState.h"

namespace engine {
class Armature;
}

class PeopleContranl {
public:
    /// The character's states; each value's name is the animation it plays.
    enum class PeopleStatue {
        None = 0,
        Respiratory = 1,
        Boot = 2,
        Look1_1 = 3,
        Like = 4,
        Se = 5,
        Look2 = 6,
        Reward = 7,
        Sad = 8,
        Look1_2 = 9,
        Look1_3 = 10,
    };
    /// The animation name of a state ("" for None).
    static std::string StatueName(PeopleStatue s);

    /// The one holder, made on first use (the aiming line makes it when it starts).
    static PeopleContranl& Instance();
    void BefareCall() {}

    /// The character's armature, "Canvas_out"/"PeopleParent/People", found again once the cached
    /// one is gone (a new level scene); none outside a level.
    static engine::Armature* Armature();

    static inline PeopleStatue mPeopleStatue = PeopleStatue::None;
    /// Stops the repeating look.
    static inline bool SkipPlayAni = false;
    /// The step of a delayed start, and a wait no rule uses.
    static inline float DelayPlayTime = 1, RecoveDelay = 2;
    /// An exclusive request is running.
    static inline bool UsingAction = false;
    static inline PeopleStatue NextPeopleAction = PeopleStatue::None;
    static inline PeopleStatue FireballStatueStart = PeopleStatue::Se;
    static inline PeopleStatue FireballStatueStop = PeopleStatue::Respiratory;
    /// How long a boost's effect lasts before it ends (seconds).
    static inline float FireballStatueDelayTime = 1;
    static inline PeopleStatue ColorballStatueStart = PeopleStatue::Respiratory;
    static inline PeopleStatue ColorballStatueStop = PeopleStatue::Respiratory;
    static inline float ColorStatueDelayTime = 1;

    /// The guarded request: the aim (Look1_1), the shot (Look1_3, then Look2), the star (Reward).
    /// `Once` plays it once, otherwise it loops.
    static void SettingPeopleStatue(PeopleStatue EamppeopleStatue, bool Once);
    /// The polite request (boost poses, the joy of a large drop): while an animation other than
    /// Respiratory still plays, it starts once that one has completed, checked each second from
    /// 1 s on; `action` runs after it starts.
    static void SettingPeopleStatue(PeopleStatue EamppeopleStatue, std::function<void()> action);
    /// The exclusive request (the sad face): `action` first, then the state with `playTime`
    /// plays (0 loops), unless another exclusive request came less than 0.75 s ago.
    static void SettingPeopleStatue2(PeopleStatue EamppeopleStatue, int playTime, std::function<void()> action);
    /// The repeating look after Look1_1: Look1_2 every 3 s until another guarded request.
    static engine::Routine PlayAni_look1();

    /// The last animation the character played ("" before any, or outside a level).
    static std::string LastAnimation();
    /// Every state asked for in this level, in order, whether it played or not (tests and checks).
    std::vector<PeopleStatue> requested;

    /// Back to the start-up state (see ProcessState).
    static void Reset();
    /// A new level: a look still repeating from the last level stops, and no lock is left.
    static void LevelReset();
    static inline const bool kRegistered =
        ProcessState::Register("PeopleContranl", &PeopleContranl::Reset, &PeopleContranl::LevelReset);

private:
    static void Play(PeopleStatue s, int times);
    static engine::Routine DelayedStart(PeopleStatue s, std::function<void()> action);
    static inline engine::Ref<engine::Armature> armature_;
};

/// The states by their short name, as the callers write them.
using PeopleStatue = PeopleContranl::PeopleStatue;
