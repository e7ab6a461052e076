// The game's hub: one component on an object of its own ("mFunctionManager") that lives for the
// whole run, made on first use. Its delayed action is the common way to run something once after
// a number of seconds: the caller starts the routine on a component of its choice, and the action
// dies unrun with that component's object.
#pragma once

#include <functional>
#include <map>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "shared/ProcessState.h"

class mFunctionManager : public engine::Component {
public:
    /// The boost effect riding on the launcher bubble.
    enum class GameEffectType { None = 0, FireBall = 1, ColorBall = 2 };
    static GameEffectType GetmGameEffecting() { return mGameEffecting; }
    static void GetmGameEffecting(GameEffectType value) { mGameEffecting = value; }
    static inline GameEffectType mGameEffecting = GameEffectType::None;
    /// The effect object of the colour or fire ball armed on the launcher, or none.
    static engine::Object* GetGameEffect() { return mGameEffect.get(); }
    static void GetGameEffect(engine::Object* value) { mGameEffect = value; }
    static inline engine::Ref<engine::Object> mGameEffect;

    /// The hub, made (and kept across scene loads) on first use or after its object was destroyed.
    static mFunctionManager* Instance();
    /// The map's "LevelsMap" object, taken when the hub is made while a map is loaded.
    static inline engine::Ref<engine::Object> mLevelsMap;
    /// Alternates the bubbles' face-blink delays: set, the next bubble blinks early and clears it.
    static inline bool Ball_chi_OddNumber = false;

    bool CanClick = true;
    /// The 0.2 s wait of the map's settings taps.
    engine::WaitForSeconds delay{0.2f};
    /// Waits by their length, made once each.
    std::map<float, engine::WaitForSeconds> Dic_delaytime;
    /// The one end-of-frame wait level play shares.
    static inline engine::WaitForEndOfFrame delay_EndOfFrame;

    /// A routine that waits `delayTime` seconds of game time (0 resumes on a later frame), runs
    /// `action` when it is set, waits one more frame and ends. The caller starts it.
    static engine::Routine IE_delayAction(std::function<void()> action, float delayTime);
    /// Destroys `obj` with its children after `delayTime` seconds (0: at the end of this frame).
    static void DestroyGameObjcet(engine::Object* obj, float delayTime);
    /// The wait of `time` seconds, kept in Dic_delaytime.
    engine::WaitForSeconds GetDelayTime(float time);
    /// A star's flight to `target` on the HUD, then `action`. The flight's look is not here yet:
    /// the star arrives at once.
    static void PeopleContral_playStartFly(engine::Object* target, std::function<void()> action);
    /// The opening level: the stored "OpenLevel".
    static int GetOpenLevel();
    /// The TextureManager of the persistent canvas "UIManage", looked up on first use; none
    /// while there is no such canvas.
    static class TextureManager* GetTexturemanager();

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("mFunctionManager", &mFunctionManager::Reset);
};
