// The level being played: a record of static fields for the whole process, filled from the level
// file when a level scene starts (LevelFileReader) and read by the field, the launcher, the level
// controller and the panels. The short reader here reads only the mode, for the level map.
#pragma once

#include <atomic>

#include <array>
#include <map>
#include <string>

#include "shared/Enums.h"
#include "shared/ProcessState.h"

class LevelData {
public:
    static constexpr int kColumns = 11;
    static constexpr int kRows = 70;
    static constexpr int kCells = kColumns * kRows;

    static inline int MaxLevel = 90;
    /// Cell codes of the level, row after row (11 columns by 70 rows); 0 is an empty cell.
    static inline std::array<int, kCells> map{};
    static inline ModeGame mMode = ModeGame::Vertical;
    /// Atomic: the idle-hint thread reads it.
    static inline std::atomic<float> limitAmount{40};
    /// The level's plain colours under the keys 0, 1, 2, ... in order of first appearance.
    static inline std::map<int, BallColor> colorsDict;
    /// The number of colours the file asks for ("COLOR LIMIT").
    static inline int colors = 0;
    static inline int star1 = 0, star2 = 0, star3 = 0;
    static inline const std::array<std::string, 4> tipStrings{"clear+the+top", "clear+the+cake", "clear+the+cake",
                                                              "clear+all+bubbles"};

    static ModeGame Mode() { return mMode; }
    static void Mode(ModeGame m) { mMode = m; }
    static float LimitAmount() { return limitAmount; }
    /// Moves left never go below 0.
    static void LimitAmount(float value) { limitAmount = value < 0 ? 0 : value; }
    static float GetLimiaAmount() { return LimitAmount(); }
    static const std::string& getLevelTip() { return tipStrings[static_cast<int>(mMode)]; }

    /// The goal of a level for the map: reads the level's mode and returns it as a Target.
    static Target GetTarget(int levelNumber);
    /// The short read of a level file; false (nothing read) above MaxLevel or when the file is missing.
    static bool LoadLevel(int currentLevel);
    /// Empties the colour set and takes the mode from the "MODE " lines.
    static void ProcesDataFromString(const std::string& mapText);

    /// "Levels/N".
    static std::string LevelPath(int level) { return "Levels/" + std::to_string(level); }
    /// Start-up values (tests).
    static void Reset();

public:
    static inline const bool kRegistered = ProcessState::Register("LevelData", &LevelData::Reset);
};
