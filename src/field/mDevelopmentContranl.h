// Development switches, one plain object for the process.
#pragma once

#include <functional>

#include "engine/routine.h"

class mDevelopmentContranl {
public:
    enum class DataCombinType { UseFacebookData = 0, UseCombinData = 1, UseLocalData = 2 };

    static mDevelopmentContranl& Instance();

    bool IsDeveopment = false;
    int FallingLogic = 1;
    DataCombinType mDataCombinType = DataCombinType::UseCombinData;
    /// The network status: the server client's GET goes out only while it is set.
    bool NetStatue = true;

    bool GetDevelopmentStatue() const { return IsDeveopment; }
    int GetFallingLogic() const { return FallingLogic; }
    /// The debug text has no use in this build.
    void ShowDebug(const char*) {}

    /// A routine that waits `delayTIme` seconds of game time and then runs `action` once.
    static engine::Routine NetStatueDleyLogic(std::function<void()> action, float delayTIme);
};
