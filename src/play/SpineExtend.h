// What the game asks of a skeleton beyond playing it: the names of its animations.
#pragma once

#include <string>
#include <vector>

#include "shared/ProcessState.h"

namespace engine {
class SkeletonBase;
}

class SpineExtend {
public:
    /// The animations of the skeleton's data, in the data's order; empty without a skeleton or data.
    static std::vector<std::string> GetSpineStatueList(const engine::SkeletonBase* obj);
    /// A list that nothing in play reads or writes.
    static inline std::vector<std::string> Sketlist;

    /// Back to the start-up state (see ProcessState).
    static void Reset() { Sketlist.clear(); }
    static inline const bool kRegistered = ProcessState::Register("SpineExtend", &SpineExtend::Reset);
};
