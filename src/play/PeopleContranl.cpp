/*
 * Turns requests for a state into animations on the character's armature, through three entry
 * points that differ in when they refuse or delay. They all record the request first and end in
 * Play, which does nothing without an armature. The guards compare the name of the last animation
 * played, so the armature itself holds most of the state; SkipPlayAni and UsingAction add the stop
 * mark of the repeating look and the lock of the exclusive request. Delayed steps run as
 * coroutines on the hub and so can outlast the scene that started them.
 */
#include "play/PeopleContranl.h"

#include <utility>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "play/mainscript.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

namespace {

// False for every name when there is no armature, since the last animation then reads as empty.
bool LastIs(const char* name) { return PeopleContranl::LastAnimation() == name; }

/// The hub that runs the character's timed steps (it outlives the level scene).
void OnHub(engine::Routine r) {
    if (mFunctionManager* hub = mFunctionManager::Instance()) hub->StartCoroutine(std::move(r));
}

}  // namespace

// These strings are also what the guards compare through LastIs, so a renamed animation must be
// changed in both places.
std::string PeopleContranl::StatueName(PeopleStatue s) {
    switch (s) {
        case PeopleStatue::None: return "";
        case PeopleStatue::Respiratory: return "Respiratory";
        case PeopleStatue::Boot: return "Boot";
        case PeopleStatue::Look1_1: return "Look1_1";
        case PeopleStatue::Like: return "Like";
        case PeopleStatue::Se: return "Se";
        case PeopleStatue::Look2: return "Look2";
        case PeopleStatue::Reward: return "Reward";
        case PeopleStatue::Sad: return "Sad";
        case PeopleStatue::Look1_2: return "Look1_2";
        case PeopleStatue::Look1_3: return "Look1_3";
    }
    return "";
}

PeopleContranl& PeopleContranl::Instance() {
    static PeopleContranl instance;
    return instance;
}

engine::Armature* PeopleContranl::Armature() {
    // The lookup by name runs only while the cached reference is empty, not at each request.
    if (!armature_)
        if (engine::Object* out = engine::Find(scene_names::kCanvasOut))
            if (engine::Object* people = out->Find(scene_names::kPeople))
                armature_ = people->GetComponent<engine::Armature>();
    return armature_.get();
}

std::string PeopleContranl::LastAnimation() {
    engine::Armature* a = Armature();
    return a ? a->lastAnimationName() : std::string();
}

void PeopleContranl::Play(PeopleStatue s, int times) {
    if (engine::Armature* a = Armature(); a && s != PeopleStatue::None) a->Play(StatueName(s), times);
}

void PeopleContranl::SettingPeopleStatue(PeopleStatue EamppeopleStatue, bool Once) {
    Instance().requested.push_back(EamppeopleStatue);
    if (mainscript* ms = mainscript::Instance.get(); ms && ms->GetIsChangingBoost()) return;
    // The aim and shot looks wait while a boost's pose shows.
    if ((EamppeopleStatue == PeopleStatue::Look1_1 || EamppeopleStatue == PeopleStatue::Look2) && LastIs("Se")) return;
    // The shot's first look follows only the aiming looks.
    if (EamppeopleStatue == PeopleStatue::Look1_3 && !LastIs("Look1_1") && !LastIs("Look1_2")) return;
    // A play count of 0 loops the animation.
    Play(EamppeopleStatue, Once ? 1 : 0);
    // The repeating look starts 0.3 s after the aim look, which gives that one time to show first.
    if (EamppeopleStatue == PeopleStatue::Look1_1) {
        OnHub(mFunctionManager::IE_delayAction(
            [] {
                SkipPlayAni = false;
                OnHub(PlayAni_look1());
            },
            0.3f));
    } else {
        // Any other state that got past the guards ends the repeating look; a refused request
        // returned earlier and leaves it running.
        SkipPlayAni = true;
    }
}

engine::Routine PeopleContranl::PlayAni_look1() {
    // A shot may have come during the 0.3 s delay; the last animation is then no longer Look1_1
    // and the repeat must not start over it.
    if (!LastIs("Look1_1")) co_return;
    // The mark is read only between the 3 s waits, so the routine may end up to 3 s after the mark
    // is set.
    while (!SkipPlayAni) {
        Play(PeopleStatue::Look1_2, 1);
        co_await engine::WaitForSeconds(3);
    }
}

void PeopleContranl::SettingPeopleStatue(PeopleStatue EamppeopleStatue, std::function<void()> action) {
    Instance().requested.push_back(EamppeopleStatue);
    engine::Armature* a = Armature();
    // Respiratory counts as idle and may be cut short; any other running animation is waited for.
    if (a && !LastIs("Respiratory") && a->isPlaying()) {
        OnHub(DelayedStart(EamppeopleStatue, std::move(action)));
        return;
    }
    Play(EamppeopleStatue, 1);
}

engine::Routine PeopleContranl::DelayedStart(PeopleStatue s, std::function<void()> action) {
    // Checked once a second from 1 s on; it starts once the running animation has completed (or
    // the character is gone).
    do {
        // Waiting before the first check sets the earliest start at one step. With a step of 1 s,
        // an animation that completes at 1.4 s is followed at 2 s.
        co_await engine::WaitForSeconds(DelayPlayTime);
    } while (Armature() && !Armature()->isCompleted());
    Play(s, 1);
    if (action) action();
}

void PeopleContranl::SettingPeopleStatue2(PeopleStatue EamppeopleStatue, int playTime, std::function<void()> action) {
    Instance().requested.push_back(EamppeopleStatue);
    // The action runs even when the lock below refuses the animation.
    if (action) action();
    if (UsingAction) return;
    // The lock opens by timer, not by the animation's end: after a request at 0 s, one at 0.5 s
    // plays nothing and one at 0.8 s plays.
    UsingAction = true;
    OnHub(mFunctionManager::IE_delayAction([] { UsingAction = false; }, 0.75f));
    Play(EamppeopleStatue, playTime);
}

// The hub's coroutines survive the scene change, so the stop mark is set here, whereas Reset
// returns it to its start value of false. Dropping the armature makes the next request look up the
// new scene's character.
void PeopleContranl::LevelReset() {
    Instance().requested.clear();
    SkipPlayAni = true;
    UsingAction = false;
    armature_.reset();
}

// The values repeat the initialisers in the header; a default changed there has to be changed here
// too.
void PeopleContranl::Reset() {
    Instance().requested.clear();
    armature_.reset();
    mPeopleStatue = PeopleStatue::None;
    SkipPlayAni = false;
    DelayPlayTime = 1;
    RecoveDelay = 2;
    UsingAction = false;
    NextPeopleAction = PeopleStatue::None;
    FireballStatueStart = PeopleStatue::Se;
    FireballStatueStop = PeopleStatue::Respiratory;
    FireballStatueDelayTime = 1;
    ColorballStatueStart = PeopleStatue::Respiratory;
    ColorballStatueStop = PeopleStatue::Respiratory;
    ColorStatueDelayTime = 1;
}
