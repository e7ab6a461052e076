// The player's account as the screens use it. This build has no server and no social network:
// the social login only logs that it is not there, and the player is never logged in.
#pragma once

#include <functional>

class mGameDate {
public:
    /// The social login of the login buttons; `action` runs when it completes (never here).
    static void FacebookLogic(std::function<void()> action = nullptr);
    /// The player has logged in with the social network on this install.
    static bool GetLocalFacebbookState();
};
