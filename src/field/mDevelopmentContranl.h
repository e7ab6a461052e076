// The development switches, one object per run: the development mode, the network status that the
// server client's requests wait on, and a few values that nothing reads.
#pragma once

#include <functional>
#include <string>

#include "engine/handle.h"
#include "engine/routine.h"
#include "shared/ProcessState.h"

namespace engine {
class Text;
}

class mDevelopmentContranl {
public:
    enum class DataCombinType { UseFacebookData = 0, UseCombinData = 1, UseLocalData = 2 };

    /// Made on first use and kept for the run.
    static mDevelopmentContranl& Instance();

    bool IsDeveopment = false;
    int FallingLogic = 1;
    DataCombinType mDataCombinType = DataCombinType::UseCombinData;
    engine::Ref<engine::Text> MShowDebug;
    /// Requests go out only while set; otherwise they fail after a delay (NetStatueDleyLogic).
    bool NetStatue = true;

    bool GetDevelopmentStatue() const { return IsDeveopment; }
    int GetFallingLogic() const { return FallingLogic; }
    /// Writes nothing.
    void ShowDebug(const std::string&) {}

    /// Waits `delayTIme` seconds of game time, then runs `action` once; start it on a component.
    static engine::Routine NetStatueDleyLogic(std::function<void()> action, float delayTIme);

    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("mDevelopmentContranl", &mDevelopmentContranl::Reset);
};
