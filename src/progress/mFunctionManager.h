// The game's hub: one component on an object of its own ("mFunctionManager") that lives for the
// whole run, made on first use. Its delayed action is the common way to run something once after
// a number of seconds: the caller starts the routine on a component of its choice, and the action
// dies unrun with that component's object.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "shared/ProcessState.h"

namespace engine {
class Text;
}

class mFunctionManager : public engine::Component {
public:
    // ---- the boost effect of an armed colour or fire ball ----
    /// The boost effect riding on the launcher bubble.
    enum class GameEffectType { None = 0, FireBall = 1, ColorBall = 2 };
    /// A bubble that took a boost, with the tag it had.
    struct GameEffectClass {
        std::string ballName;
        std::string ballTar;
    };
    static GameEffectType GetmGameEffecting() { return mGameEffecting; }
    /// Sets the running effect and its look: the backdrop behind the field with its particles,
    /// the tint "Canvas_out"/"BallEffectBG", the aiming strokes and the launcher character's
    /// pose; None also hides the overlay "Canvas"/"BoostMask".
    static void GetmGameEffecting(GameEffectType value);
    static inline GameEffectType mGameEffecting = GameEffectType::None;
    /// The effect object of the colour or fire ball armed on the launcher, or none. Stored only
    /// while the change-ball-effect switch is on.
    static engine::Object* GetGameEffect() { return mGameEffect.get(); }
    static void GetGameEffect(engine::Object* value);
    static inline engine::Ref<engine::Object> mGameEffect;
    /// Bubbles that took a boost in this level (recorded while the change-ball-effect switch is on).
    static inline std::vector<GameEffectClass> ListBalls;
    /// What runs when the boosted shot's effect ends; none: nothing pending.
    static inline std::function<void()> InvokeAction;
    /// The running effect's backdrop picture and the group of its particles.
    static inline engine::Ref<engine::SpriteRenderer> mScenseBG;
    static inline engine::Ref<engine::Object> ScenseBGParent;
    /// "MainCameraObject"/"Background", found again when the cached one is gone.
    static inline engine::Ref<engine::Object> mBackgroub;
    /// The bubble the aiming path will hit (kept by the aiming line; nothing in play reads it).
    static inline engine::Ref<engine::Object> WillCollision;
    static constexpr engine::Color ShowColor{1, 1, 1, 1};
    static constexpr engine::Color CloseColor{1, 1, 1, 0};
    /// Sorts the effect object's sprites around the bubble in the launcher slot.
    static void UpdateLayerGameEffect();
    /// Records a bubble that took a boost (its name and tag) while the change-ball-effect switch is on.
    static void AddListBall(engine::Object* tra);
    /// A boosted shot leaves the launcher: the effect goes with the bubble, and ends 1 s later.
    static void GameEffectAdd();
    /// Runs the pending end of a boosted shot's effect once; nothing when none is pending.
    void InvokeLogic();
    /// The shared end-of-frame wait.
    static engine::WaitForEndOfFrame& GetDelayEndOfFrame() { return delay_EndOfFrame; }
    /// Sets the drawing order of what `mTrans` draws; nothing for a missing object.
    static void AddOrderLayer(engine::Object* mTrans, int layer);
    /// The level's "MainCameraObject"/"Background", or none outside a level.
    static engine::Object* GetBackgroub();

    /// The hub, made (and kept across scene loads) on first use or after its object was destroyed.
    static mFunctionManager* Instance();
    /// The map's "LevelsMap" object, taken when the hub is made while a map is loaded.
    static inline engine::Ref<engine::Object> mLevelsMap;
    /// Alternates the bubbles' face-blink delays: set, the next bubble blinks early and clears it.
    static inline bool Ball_chi_OddNumber = false;

    void Awake() override;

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
    /// A star's flight from the launcher character's hand to `target` on the HUD; `action` runs
    /// when it arrives, 2 s after the call.
    static void PeopleContral_playStartFly(engine::Object* target, std::function<void()> action);
    /// The star effect of that flight.
    static constexpr char kStarFlyEffect[] = "AnimAndVfx/Vfx/Star/Prefabs/Star_Effects_02_UI";

    // ---- the HUD counters kept on the hub ----
    // Each writes its label only when its value changed since the last write; the values last
    // written live here for the whole run, and a label new to a counter is written on its first
    // frame as if its value had changed.
    /// The moves left, with the low-moves look (red, the alert, the character's sad look).
    void Counter_Update_Move(engine::Text* label);
    /// The displayed score, which rolls up toward the level's score.
    void Counter_Update_Score(engine::Text* label);
    /// The stored "OpenLevel".
    void Counter_Update_Level(engine::Text* label);
    void Counter_Update_Lifes(engine::Text* label);
    void UpdateUIGems(engine::Text* label);
    /// The displayed score (what the score counter shows now).
    static int GetMscore();

    float mLinitAmount = 0;
    int mScore = 0, mOpenLevel = 0, mLife = 0, UIGameGems = 0;
    float EampLimitAmount = 0;
    int EampScore = 0, EampOpenLevel = 0, EampLife = 0, EampGameGems = 0;
    /// The character's sad look has been asked for.
    bool IsUpdate = false;
    /// The name of the character's sad animation.
    std::string Sad = "Sad";
    /// The opening level: the stored "OpenLevel".
    static int GetOpenLevel();
    /// The TextureManager of the persistent canvas "UIManage", looked up on first use; none
    /// while there is no such canvas.
    static class TextureManager* GetTexturemanager();

private:
    // The labels each hub counter last wrote.
    engine::Ref<engine::Text> moveLabel_, scoreLabel_, levelLabel_, lifeLabel_, gemLabel_;
    /// Red, the alert and the sad look with 5 moves or fewer in play; white otherwise.
    void LowMovesLook(engine::Text* label);
    void SadLook();

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    /// A new level starts with no boost effect running or pending.
    static void LevelReset();
    static inline const bool kRegistered =
        ProcessState::Register("mFunctionManager", &mFunctionManager::Reset, &mFunctionManager::LevelReset);
};
