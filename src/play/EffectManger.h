// The hit glow that bee hits give a falling bubble: a bubble brightens on each of its first three
// hits and the pot that catches it takes the glow back. For now it keeps each bubble's grade; the
// glow objects themselves come with the combo display's effects.
#pragma once

#include <unordered_map>

#include "engine/handle.h"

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

private:
    std::unordered_map<engine::Id, int> grades_;
};
