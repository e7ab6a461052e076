// The bee hits of each falling bubble, by the bubble's object name: the bees write them, the pot
// that catches the bubble pays them out and removes the record.
#pragma once

#include <map>
#include <string>

#include "shared/ProcessState.h"

struct BugStageData {
    int CollisionStage1Number = 0;
    int CollisionStage2Number = 0;
};

class BugScore {
public:
    /// One more hit by a bee of that stage (below 2: stage 1).
    static void AddBallScore(const std::string& ballname, int stage);
    /// The bubble's record, or two zeros when no bee struck it.
    static BugStageData GetScoreFormDic(const std::string& ballname);
    static void RemoveBallScore(const std::string& ballname);
    /// Forgets every record (see ProcessState), also at each level start: a new level's bubbles
    /// take the names of the last level's.
    static void Reset() { Dic_bugBallScore.clear(); }
    static inline const bool kRegistered = ProcessState::Register("BugScore", &BugScore::Reset, &BugScore::Reset);

    static inline std::map<std::string, BugStageData> Dic_bugBallScore;
};
