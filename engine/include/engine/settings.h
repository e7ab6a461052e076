// Stored settings: the player's progress as key-value pairs (int, float or text) in an SQLite
// database in the data folder. Reads come from memory; the writes of a frame are committed in one
// transaction at the end of that frame, so a crash or a kill loses at most the current frame.
//
// Nothing in the stored file can stop the game: rows that cannot be read are skipped (and logged
// once), and a file that is not a sound database is moved aside under a dated name
// ("settings.db.corrupt-YYYYMMDD-HHMMSS") and the game starts from the last good copy
// ("settings.db.last-good", written by KeepGoodCopy). When the store cannot be opened or a commit
// fails (read-only, locked, no room), the writes stay pending in memory and are tried again at the
// end of later frames without waiting on the lock; the failure is logged as an error once and
// Problem() names it for the screen until a commit goes through.
#pragma once

#include <string>

namespace engine {

class Settings {
public:
    /// Opens (or creates) the store at `path`; an empty path keeps the store in memory only.
    /// False when it cannot be opened now (the reason is logged; writes wait for a later try).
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
    /// Commits pending writes now (the frame loop calls it at the end of every frame). False when
    /// they could not be stored and stay pending.
    static bool Save();
    /// Commits, then copies the store to its last good copy with SQLite's online backup (after a
    /// won level and at a clean exit). False when nothing sound could be copied.
    static bool KeepGoodCopy();
    /// A short text for the screen while progress cannot be stored; empty when all is stored.
    static std::string Problem();
    /// Writes not yet stored.
    static int PendingCount();
};

}  // namespace engine
