// Stored settings: the player's progress as key-value pairs (int, float or text) in an SQLite
// database in the data folder. Reads come from memory; the writes of a frame are committed in one
// transaction at the end of that frame, so a crash or a kill loses at most the current frame.
#pragma once

#include <string>

namespace engine {

class Settings {
public:
    /// Opens (or creates) the store at `path`; an empty path keeps the store in memory only.
    static bool Open(const std::string& path);
    static void Close();

    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Commits pending writes now (the frame loop calls it at the end of every frame).
    static void Save();
};

}  // namespace engine
