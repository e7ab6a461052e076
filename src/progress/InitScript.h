// The progress holder of the "map" and "game" scenes: lives, gems and the boost stocks in memory,
// loaded from the stored settings when the scene starts and written back when the app pauses or
// the scene ends; the gem spend; the map's level click, which opens the level's start panel; the
// first-entry jump into level 1; the use of a boost in a level (arming and taking back the colour
// and fire balls, the five-moves effect) and the look of the level's three boost buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

struct LevelReachedEventArgs;

class InitScript : public engine::Component {
public:
    enum class BallBoostUIStatue { Lock = 0, Add = 1, Use = 2, Infinite = 3 };

    static inline InitScript* Instance = nullptr;
    static inline int Gems = 0;
    /// The last level chosen on the map.
    static inline int openLevel = 0;
    /// Set on the first launch.
    static inline bool FirstTime = false;

    Target currentTarget = Target::Top;
    /// A target kind per level number (scene data of the older menus).
    std::vector<Target> targets;
    /// A refused gem spend is on its way to the shop.
    bool isOpening = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    /// The scene ends: lives, countdown and gems are stored, and on the map when it was left.
    void OnDisable() override;
    void OnDestroy() override;
    /// The app paused (true) or resumed (false): a pause writes lives, countdown, the time it
    /// went away and the gems back.
    void OnApplicationPause(bool pause);

    /// Adds gems (a negative count is refused: spending goes through SpendGems) and stores them.
    void AddGems(int count);
    /// Spends gems when there are enough; otherwise a toast says so and the shop opens 1 s later,
    /// and every spend until then is refused too.
    bool SpendGems(int count);
    /// The map's level click: opens the lives panel when none is left, else stores the level as
    /// the one to open and opens its start panel. Ignored over a panel and above the last level.
    void OnLevelClicked(const void* sender, const LevelReachedEventArgs& args);
    /// Plays the scene's "Music" when the stored "Music" is on.
    void checkBGM();

    int FiveBallsBoost() const { return mFiveBallBoost; }
    void FiveBallsBoost(int value) { SetBoost(BoostType::FiveBallsBoost, mFiveBallBoost, value); }
    int ColorBallBoost() const { return mColorBallBoost; }
    void ColorBallBoost(int value) { SetBoost(BoostType::ColorBallBoost, mColorBallBoost, value); }
    int FireBallBoost() const { return mFireBallBoost; }
    void FireBallBoost(int value) { SetBoost(BoostType::FireBallBoost, mFireBallBoost, value); }
    /// The three stocks from the stored settings.
    void ReloadBoosts();

    /// The boost armed on the launcher bubble, -1 for none (five moves is never armed).
    int UsingBoostTypeNumber() const { return mUsingBoostTypeNmber; }
    void UsingBoostTypeNumber(int value);

    // ---- boosts ----
    /// A boost was used in this level and not taken back.
    bool BoostActivated = false;
    /// The five-moves effect runs: every boost press waits for it.
    bool EffectIsPlaying = false;

    /// A colour or fire ball is armed and its effect still rides the launcher bubble.
    bool IsCouldRecoverBoost();
    /// Pays `price` gems for `count` more of a boost; false, adding nothing, when the payment is refused.
    bool BuyBoost(BoostType boostType, int count, int price);
    /// Uses a boost, or takes back the colour or fire ball armed now. `Infinite`: free (tutorial),
    /// the stock stays. Without stock and not free, nothing happens.
    void SpendBoost(BoostType boostType, bool Infinite);
    /// Gives back the armed colour or fire ball; the stock gets back what arming it took.
    void RecoverBoost(BoostType boostType);

    /// Shows the boost's button "5BallsBoost", "ColorBallBoost" or "FireBallBoost" under "Canvas"
    /// in a look: child 0 face, 1 count badge (its child 0 count, 1 endless mark), 2 add, 3 lock.
    static void UIShowBallBoost(BoostType mBoostType, BallBoostUIStatue mballBoostUIStatue);
    /// The level from which a boost's button unlocks.
    static int UnlockLevel(BoostType type);

    // ---- lives ----
    static inline int Lifes = 0;
    static inline int CapOfLife = 5;
    /// Seconds left of the life coming back. A double: a float drifts by a quarter second over
    /// the 18000 frame steps of one life.
    static inline double RestLifeTimer = 0;
    /// When the map was last left or the app last paused (engine::Clock::ToText); empty: never.
    static inline std::string DateOfExit;

    /// The lives, reloaded from the store when the held count is above the cap and differs.
    static int GetLife();
    /// Adds lives, past the cap too, stores them and refreshes the map's lives text.
    static void AddLife(int count);
    /// The same; with `IsLimitMax` the lives stop at the cap. The map's lives text is not refreshed.
    static void AddLife(int count, bool IsLimitMax);
    /// Spends lives, never below 0; with none left nothing changes.
    static void SpendLife(int count);
    /// Lives back to the cap.
    static void RestoreLifes();


private:
    static void StoreLifes();
    // The five-moves effect: the moves arrive at its end, 2.3 s after the press.
    void StartFiveMovesEffect();
    void GiveFiveMoves();
    void SetBoost(BoostType type, int& field, int value);
    int levelClick_ = 0;  // the subscription to the map's level clicks
    void FirstEntryJump();

    int mFiveBallBoost = 0;
    int mColorBallBoost = 0;
    int mFireBallBoost = 0;
    int mUsingBoostTypeNmber = -1;
    // Arming the colour or fire ball now armed took one from the stock.
    bool mArmedFromStock = false;
    // The running five-moves effect took one from the stock.
    bool mFiveMovesFromStock = false;

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("InitScript", &InitScript::Reset);
};
