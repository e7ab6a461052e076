// The count of bubbles still to clear in the CleanAllBall mode: the level is won when it reaches
// 0. The field builder counts the level's bubbles in, a seated shot adds one, a pop or a fall takes
// one off (each bubble once; stones and the other special kinds never count).
#pragma once

#include <unordered_set>

#include "engine/handle.h"
#include "shared/ProcessState.h"

namespace engine {
class Object;
}

class CleanBallData {
public:
    static int UIBallNumber() { return mUIBallNumber; }
    static void UIBallNumber(int value) { mUIBallNumber = value < 0 ? 0 : value; }
    /// Every level start.
    static void CleanBallNumber();
    static void UpdateBallNumber(engine::Object* ball, bool IsAdd);

private:
    static inline int mUIBallNumber = 0;
    static inline std::unordered_set<engine::Id> List_HaveDestroyBall;

public:
    static inline const bool kRegistered = ProcessState::Register("CleanBallData", &CleanBallData::CleanBallNumber, &CleanBallData::CleanBallNumber);
};
