/*
 * Reads a level's mode from its text into the shared static fields, so that the map can show the
 * level's goal, and can put those fields back to their start values.
 */
#include "field/LevelData.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "field/LevelFileReader.h"

// Asking for a goal overwrites the shared mMode and empties colorsDict. When the level cannot be
// loaded, mMode stays as it was and is what comes back.
Target LevelData::GetTarget(int levelNumber) {
    LoadLevel(levelNumber);
    return static_cast<Target>(static_cast<int>(mMode));
}

bool LevelData::LoadLevel(int currentLevel) {
    if (currentLevel > MaxLevel) return false;
    std::string error;
    auto text = LevelFileReader::LoadFile(currentLevel, error);
    if (!text) {
        engine::Log::Error(error);
        return false;
    }
    ProcesDataFromString(*text);
    return true;
}

void LevelData::ProcesDataFromString(const std::string& mapText) {
    colorsDict.clear();
    int lineNumber = 0;
    for (const std::string& line : LevelFileReader::SplitLines(mapText)) {
        ++lineNumber;
        // Other lines are passed over; if several MODE lines are valid, the last one counts.
        if (!line.starts_with("MODE ")) continue;
        std::vector<int> values;
        std::string error;
        if (!LevelFileReader::KeywordValues(line, "MODE", 1, values, error) || values[0] < 0 || values[0] > 3) {
            engine::Log::Warning("level mode unreadable at line " + std::to_string(lineNumber) + ": " +
                                 engine::Log::Quote(line));
            return;
        }
        mMode = static_cast<ModeGame>(values[0]);
    }
}

void LevelData::Reset() {
    MaxLevel = 90;
    map.fill(0);
    mMode = ModeGame::Vertical;
    limitAmount = 40;
    colorsDict.clear();
    colors = 0;
    star1 = star2 = star3 = 0;
}
