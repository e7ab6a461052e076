// The progress holder of the "map" and "game" scenes: lives, gems and the boost stocks in memory,
// loaded from the stored settings when the scene starts and written back when the app pauses or
// the scene ends; the gem spend; the map's level click, which opens the level's start panel; the
// first-entry jump into level 1; and the look of the level's three boost buttons. The lives
// refill and the boost use come with their own screens.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "shared/Enums.h"

struct LevelReachedEventArgs;

class InitScript : public engine::Component {
public:
    enum class BallBoostUIStatue { Lock = 0, Add = 1, Use = 2, Infinite = 3 };

    static inline InitScript* Instance = nullptr;
    static inline int Lifes = 0;
    static inline int CapOfLife = 5;
    static inline int Gems = 0;
    static inline float RestLifeTimer = 0;
    /// When the app was last paused or the map was left, as ISO 8601 local time with its offset.
    static inline std::string DateOfExit;
    /// The last level chosen on the map.
    static inline int openLevel = 0;
    /// Set on the first launch.
    static inline bool FirstTime = false;

    Target currentTarget = Target::Top;
    /// A target kind per level number (scene data of the older menus).
    std::vector<Target> targets;
    /// A refused gem spend is on its way to the shop.
    bool isOpening = false;
    bool BoostActivated = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The app paused (true) or resumed (false): a pause writes the progress back.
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

    /// Shows the boost's button "5BallsBoost", "ColorBallBoost" or "FireBallBoost" under "Canvas"
    /// in a look: child 0 face, 1 count badge (its child 0 count, 1 endless mark), 2 add, 3 lock.
    static void UIShowBallBoost(BoostType mBoostType, BallBoostUIStatue mballBoostUIStatue);
    /// The level from which a boost's button unlocks.
    static int UnlockLevel(BoostType type);

    /// The lives, reloaded from the store when the held count is above the cap and differs.
    static int GetLife();

    /// Back to the start of the process (tests).
    static void Reset();

private:
    void SetBoost(BoostType type, int& field, int value);
    void WriteBack(bool timer, bool exitDate);
    int levelClick_ = 0;  // the subscription to the map's level clicks
    void FirstEntryJump();

    int mFiveBallBoost = 0;
    int mColorBallBoost = 0;
    int mFireBallBoost = 0;
    int mUsingBoostTypeNmber = -1;
};
