// The grades of the hit glow that bee hits give a falling bubble: one more on each of its first
// three hits. The pot that catches the bubble takes its glow back.
#pragma once

#include <unordered_map>

#include "engine/handle.h"
#include "shared/ProcessState.h"

namespace engine {
class Object;
}

class EffectManger {
public:
    static EffectManger& Instance();

    /// A bee hit the bubble: one grade more, up to 3.
    void SetBallEffect(const engine::Object* ball);
    /// The bubble reached a pot: its glow goes back (its grade stays).
    void RecoverBallEffect(const engine::Object* ball);
    /// A level starts.
    void CleanBallLight() { grades_.clear(); }
    /// 0 when none.
    int GetBallGrade(const engine::Object* ball) const;

    /// Back to the start-up state (see ProcessState).
    static void Reset() { Instance().CleanBallLight(); }
    static inline const bool kRegistered = ProcessState::Register("EffectManger", &EffectManger::Reset);

private:
    std::unordered_map<engine::Id, int> grades_;
};
