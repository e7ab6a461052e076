// The game's switches: build switches that nothing writes, and play switches that the play code
// sets and clears while a level runs. All are process-wide and survive scene loads, so the level
// start puts the play switches back (ResetPlaySwitches). A property with a getter and a setter is
// one name with two overloads: MGameSwitch::GetGameLogicActiveStatue() reads, (false) writes.
#pragma once

#include <vector>

#include "shared/ProcessState.h"

class MGameSwitch {
public:
    // Build switches.
    static inline bool GetOpenNetSwitch = true;  // requests to the game server go out only while set
    static inline bool OldDrawLineScript = false;
    static inline bool IsLimitLineAngle = true;
    static inline bool ChangeBallEffect = true;
    static inline bool OpenBallChiAnimation = true;
    static inline bool UseOldScoreShow = false;
    static inline bool GameStartCreatBug = false;
    static inline bool IsShowPreviewPosition = true;

    // Play switches.
    static inline bool GameShowLine = false;
    static inline bool BanGameingClickShot = false;
    static inline bool mCloseLineOnAngle = false;
    static inline bool GameLogicActive = true;
    static inline bool mBanBallShot = false;

    static bool GetGameShowLine() { return GameShowLine; }
    static void GetGameShowLine(bool value);
    static bool IsBanGameingClickShot() { return BanGameingClickShot; }
    static void IsBanGameingClickShot(bool value) { BanGameingClickShot = value; }
    static bool IsUseOldDrawLineScript() { return OldDrawLineScript; }
    static bool GetGameLineAngeStatue() { return IsLimitLineAngle; }
    static void GetGameLineAngeStatue(bool value) { IsLimitLineAngle = value; }
    static bool CloseLineOnAngle() { return mCloseLineOnAngle; }
    static void CloseLineOnAngle(bool value);
    static bool GetChangeBallEffect() { return ChangeBallEffect; }
    static bool GetGameLogicActiveStatue() { return GameLogicActive; }
    static void GetGameLogicActiveStatue(bool value) { GameLogicActive = value; }
    static bool BanBallShot() { return mBanBallShot; }
    static void BanBallShot(bool value) { mBanBallShot = value; }
    static bool GetGameStartCreatBug() { return GameStartCreatBug; }
    static bool GetIsShowPreviewPosition() { return IsShowPreviewPosition; }

    /// Tutorial switches.
    class LeadManager {
    public:
        static inline std::vector<int> LeadLevelNumber{1, 2, 3, 7, 8, 13, 18, 21, 41, 61, 76};
        static inline bool BanChangeBall = false;
        static bool IsBanChangeBall() { return BanChangeBall; }
        static void IsBanChangeBall(bool value) { BanChangeBall = value; }
        /// A tutorial is due on the opening level.
        static bool IsOpenLead();
        /// Marks the opening level's tutorial as seen.
        static void HadLead();
    };

    /// Free boosts while a tutorial teaches them.
    class PropManage {
    public:
        static inline bool InfiniteColorBall = false;
        static inline bool InfiniteFireball = false;
        static inline bool InfiniteAddFiveBall = false;
        static bool GetInfiniteColorBall() { return InfiniteColorBall; }
        static void GetInfiniteColorBall(bool value) { InfiniteColorBall = value; }
        static bool GetInfiniteFireball() { return InfiniteFireball; }
        static void GetInfiniteFireball(bool value) { InfiniteFireball = value; }
        static bool GetInfiniteAddFiveBall() { return InfiniteAddFiveBall; }
        /// Setting it true gives the player three five-moves boosts.
        static void GetInfiniteAddFiveBall(bool value);
    };

    /// What the level start puts back: the switches that a level left mid-way could leave set and
    /// so block aiming, shooting, swapping or the launcher refill in the next level.
    static void ResetPlaySwitches();
    /// Every switch to its start-up value (tests).
    static void Reset();

public:
    static inline const bool kRegistered = ProcessState::Register("MGameSwitch", &MGameSwitch::Reset, &MGameSwitch::ResetPlaySwitches);
};
