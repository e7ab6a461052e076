// The stored stars and best scores of the levels (the keys "Level.{0:000}.StarsCount" and
// "Score" + level). The gem, no-ads and upload-list parts come with the progress screens.
#pragma once

#include <string>

class MGameDataInfo {
public:
    /// "Level.007.StarsCount" for level 7: the number with at least three digits.
    static std::string StarsKey(int level);
    /// "Score7" for level 7.
    static std::string ScoreKey(int level) { return "Score" + std::to_string(level); }

    /// The gems: the stored "Gems". A negative value is dropped; otherwise it is stored and held
    /// in InitScript::Gems.
    static int GetGem();
    static void GetGem(int value);
    static int GetStarForLevel(int n);
    static void SetStarForLvel(int levele, int starnumber);
    static int GetBestScoreForLevel(int n);
    static void SetScoreForLevel(int level, int starnumber);
};
