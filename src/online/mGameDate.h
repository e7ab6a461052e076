// The player's account as the screens use it. This build has no server and no social network: the
// account sync and the social login only log that they are not there, the player is never logged
// in, and a won level's upload goes to the server client, which has no server set.
#pragma once

#include <functional>

class mGameDate {
public:
    /// Uploads a won level's best score and stars.
    static void UpdateLevelScore(int level, int score, int StarNumber, bool IsPost, bool IsShowUpdateRanking);
    /// The account sync at start-up; `action` runs when it completes (never here).
    static void UpdateGameData(std::function<void()> action = nullptr);
    /// The social login of the login buttons; `action` runs when it completes (never here).
    static void FacebookLogic(std::function<void()> action = nullptr);
    /// The player has logged in with the social network on this install.
    static bool GetLocalFacebbookState();
};
