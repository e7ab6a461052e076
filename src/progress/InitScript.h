// The progress holder of the "map" and "game" scenes: lives, gems and the boost stocks as the
// level reads them, and the look of the level's three boost buttons. The lives timer, the gem
// spend, the level click and the boost use come with the progress screens.
#pragma once

#include "engine/component.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

class InitScript : public engine::Component {
public:
    enum class BallBoostUIStatue { Lock = 0, Add = 1, Use = 2, Infinite = 3 };

    static inline InitScript* Instance = nullptr;
    static inline int Lifes = 0;
    static inline int CapOfLife = 5;
    static inline int Gems = 0;

    Target currentTarget = Target::Top;
    bool BoostActivated = false;

    void Awake() override;
    void OnDestroy() override;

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

private:
    void SetBoost(BoostType type, int& field, int value);

    int mFiveBallBoost = 0;
    int mColorBallBoost = 0;
    int mFireBallBoost = 0;
    int mUsingBoostTypeNmber = -1;

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("InitScript", &InitScript::Reset);
};
