// The player's account as the screens use it. In this build there is no server and no social
// network: the account sync and the social login only log that they are not there, the player is
// never logged in, no timed reward is running, and a won level's upload goes to the server client,
// which has no server set.
#pragma once

#include <functional>

#include "shared/Enums.h"

class mGameDate {
public:
    /// The timed rewards (unlimited lives and the like).
    struct DailyData {
        /// Whether the kind's period is running.
        static bool IsLimitTime(BubbleRewardType rewardType, bool isShowDebug);
    };

    /// Uploads a won level's best score and stars.
    static void UpdateLevelScore(int level, int score, int StarNumber, bool IsPost, bool IsShowUpdateRanking);
    /// The account sync at start-up; `action` runs when it completes (never here).
    static void UpdateGameData(std::function<void()> action);
    /// The social login flow of the login buttons; `mAction` runs when it completes (never here).
    static void FacebookLogic(std::function<void()> mAction);
    /// The player has logged in with the social network on this install.
    static bool GetLocalFacebbookState();
};
