/*
 * Keeps a running tally per bubble name; adding a hit creates the entry when needed, while reading
 * an unknown name leaves the map unchanged.
 */
#include "play/BugScore.h"

void BugScore::AddBallScore(const std::string& ballname, int stage) {
    BugStageData& record = Dic_bugBallScore[ballname];
    if (stage < 2) ++record.CollisionStage1Number;
    else ++record.CollisionStage2Number;
}

BugStageData BugScore::GetScoreFormDic(const std::string& ballname) {
    auto it = Dic_bugBallScore.find(ballname);
    return it == Dic_bugBallScore.end() ? BugStageData{} : it->second;
}

void BugScore::RemoveBallScore(const std::string& ballname) { Dic_bugBallScore.erase(ballname); }
