#include "engine/settings.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/log.h"

namespace engine {

namespace {
namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

// How long opening the store at start-up may wait for another process's lock; the commits at the
// end of a frame never wait (a held lock means: try again next frame).
constexpr int kOpenWaitMs = 1000;
constexpr const char* kProblem = "Progress cannot be saved right now";

struct Store {
    std::mutex mutex;
    std::string path;  // empty: in memory only
    sqlite3* db = nullptr;
    bool loaded = false;   // the stored rows have been read into `values`
    bool failing = false;  // the last open or commit failed; pending writes wait for the next try
    std::map<std::string, Value> values;
    std::map<std::string, std::optional<Value>> pending;  // none = deleted
    bool deleteAll = false;
};

Store& S() {
    static Store store;
    return store;
}

std::string LastGoodPath(const std::string& path) { return path + ".last-good"; }

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Runs `sql`; on failure returns false with the reason and SQLite's result code.
bool Exec(sqlite3* db, const char* sql, std::string& why, int& rc) {
    char* err = nullptr;
    rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc == SQLITE_OK) return true;
    why = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return false;
}

void Disconnect(Store& s) {
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves a damaged store (with its write-ahead log) aside under a dated name; returns that name.
std::string MoveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + Stamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return "";
    fs::rename(path + "-wal", target + "-wal", ec);
    fs::remove(path + "-shm", ec);
    return target;
}

enum class Outcome { Ok, Damaged, Failed };

// Opens the store and reads its rows into memory. On a later connect (after a failure) the values
// in memory are this session's truth: only keys it has never seen are taken from the file.
Outcome OpenAndLoad(Store& s, int waitMs, std::string& why) {
    Disconnect(s);
    int rc = sqlite3_open_v2(s.path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
        Disconnect(s);
        return Outcome::Failed;
    }
    sqlite3_busy_timeout(s.db, waitMs);
    auto fail = [&](int code) {
        Disconnect(s);
        return IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
    };
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(check, 0);
        if (!t || std::string(reinterpret_cast<const char*>(t)) != "ok") {
            why = t ? reinterpret_cast<const char*>(t) : "the check found damage";
            sqlite3_finalize(check);
            return fail(SQLITE_CORRUPT);
        }
    } else {
        why = sqlite3_errmsg(s.db);
        sqlite3_finalize(check);
        return fail(rc);
    }
    sqlite3_finalize(check);
    // A read-only file is still read: the game starts from it, and its writes wait.
    const bool readOnly = sqlite3_db_readonly(s.db, "main") == 1;
    // WAL with NORMAL sync: a committed frame survives the process being killed.
    // (A folder that cannot take the log file keeps the old journal; its commits will say why.)
    if (!readOnly && !Exec(s.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", why, rc))
        Log::Debug("settings: " + s.path + " stays without a write-ahead log: " + why);
    if (!readOnly &&
        !Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)", why, rc))
        return fail(rc);
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK && !readOnly) {
        why = sqlite3_errmsg(s.db);
        return fail(rc);
    }
    std::map<std::string, Value> rows;
    int unreadable = 0;
    while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) {  // a NULL key is legal in SQLite but names nothing
            ++unreadable;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        int kind = sqlite3_column_int(st, 1);
        if (kind == 0) rows[key] = sqlite3_column_int(st, 2);
        else if (kind == 1) rows[key] = static_cast<float>(sqlite3_column_double(st, 2));
        else {
            const unsigned char* t = sqlite3_column_text(st, 2);
            rows[key] = t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, 2)))
                          : std::string();
        }
    }
    if (st) sqlite3_finalize(st);
    if (st && rc != SQLITE_DONE) {
        why = sqlite3_errmsg(s.db);
        return fail(rc);
    }
    if (unreadable > 0)
        Log::Warning("settings: " + std::to_string(unreadable) + " stored row(s) without a key in " + s.path +
                     " skipped");
    if (!s.deleteAll)
        for (auto& [key, v] : rows)
            if (!s.pending.count(key) && (!s.loaded || !s.values.count(key))) s.values[key] = std::move(v);
    s.loaded = true;
    if (readOnly) {
        why = "the file is read-only";
        return fail(SQLITE_READONLY);
    }
    sqlite3_busy_timeout(s.db, 0);
    return Outcome::Ok;
}

// Opens the store; a damaged file is moved aside and the last good copy (if any) put in its place.
bool Connect(Store& s, int waitMs, std::string& why) {
    Outcome o = OpenAndLoad(s, waitMs, why);
    if (o != Outcome::Damaged) return o == Outcome::Ok;
    std::string moved = MoveAside(s.path);
    if (moved.empty()) {
        why += "; it cannot be moved aside";
        return false;
    }
    std::error_code ec;
    bool restored = fs::copy_file(LastGoodPath(s.path), s.path, fs::copy_options::overwrite_existing, ec);
    Log::Error("settings: " + s.path + " is damaged (" + why + "): moved to " + moved + ", " +
               (restored ? "started from the last good copy" : "no good copy, started empty"));
    const bool hadSession = s.loaded;
    if (OpenAndLoad(s, waitMs, why) != Outcome::Ok) return false;
    // What this session already holds goes into the fresh file as a whole.
    if (hadSession)
        for (auto& [key, v] : s.values) s.pending.emplace(key, v);
    return true;
}

void Put(const std::string& key, Value v) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values[key] = v;
    s.pending[key] = std::move(v);
}

// One transaction with every pending write; on failure it is rolled back and the writes stay.
bool Commit(Store& s, std::string& why, int& rc) {
    if (!Exec(s.db, "BEGIN IMMEDIATE", why, rc)) return false;
    bool ok = !s.deleteAll || Exec(s.db, "DELETE FROM prefs", why, rc);
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (ok && ((rc = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1,
                                        &put, nullptr)) != SQLITE_OK ||
               (rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr)) != SQLITE_OK)) {
        why = sqlite3_errmsg(s.db);
        ok = false;
    }
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        const std::string& key = it->first;
        const auto& v = it->second;
        sqlite3_stmt* st = v ? put : del;
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v) {
            if (auto* i = std::get_if<int>(&*v)) {
                sqlite3_bind_int(put, 2, 0);
                sqlite3_bind_int(put, 3, *i);
            } else if (auto* f = std::get_if<float>(&*v)) {
                sqlite3_bind_int(put, 2, 1);
                sqlite3_bind_double(put, 3, *f);
            } else {
                auto& t = std::get<std::string>(*v);
                sqlite3_bind_int(put, 2, 2);
                sqlite3_bind_text(put, 3, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        if ((rc = sqlite3_step(st)) != SQLITE_DONE) {
            why = sqlite3_errmsg(s.db);
            ok = false;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok) ok = Exec(s.db, "COMMIT", why, rc);
    if (!ok) {
        std::string ignored;
        int ignoredRc = 0;
        Exec(s.db, "ROLLBACK", ignored, ignoredRc);
    }
    return ok;
}

// Stores the pending writes, (re)opening the store first when needed. Call with the lock held.
bool SaveLocked(Store& s, int waitMs) {
    if (s.path.empty()) {
        s.pending.clear();
        s.deleteAll = false;
        return true;
    }
    if (s.pending.empty() && !s.deleteAll && s.db) return true;
    std::string why;
    int rc = SQLITE_OK;
    bool ok = s.db || Connect(s, waitMs, why);
    if (ok && (!s.pending.empty() || s.deleteAll)) {
        if (waitMs > 0) sqlite3_busy_timeout(s.db, waitMs);
        ok = Commit(s, why, rc);
        if (s.db) sqlite3_busy_timeout(s.db, 0);
        // A file that went bad or read-only is opened afresh on the next try.
        if (!ok && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) Disconnect(s);
    }
    if (ok) {
        s.pending.clear();
        s.deleteAll = false;
        if (s.failing) Log::Info("settings: progress stored again in " + s.path);
        s.failing = false;
        return true;
    }
    const std::string text = "settings: cannot store progress in " + s.path + ": " + why + " (" +
                             std::to_string(s.pending.size()) + " change(s) kept to try again)";
    if (!s.failing) Log::Error(text);
    else Log::Debug(text);
    s.failing = true;
    return false;
}
}  // namespace

bool Settings::Open(const std::string& path) {
    Close();
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.pending.clear();
    s.deleteAll = false;
    s.loaded = false;
    s.failing = false;
    s.path = path;
    if (path.empty()) return true;
    std::string why;
    if (Connect(s, kOpenWaitMs, why)) return true;
    s.failing = true;
    Log::Error("settings: cannot open " + path + ": " + why + "; progress is kept in memory until it can be stored");
    return false;
}

void Settings::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.pending.empty() || s.deleteAll) {
        if (!SaveLocked(s, kOpenWaitMs))
            Log::Error("settings: " + std::to_string(s.pending.size()) + " change(s) could not be stored in " + s.path);
    }
    Disconnect(s);
    s.path.clear();
    s.pending.clear();
    s.deleteAll = false;
    s.loaded = false;
    s.failing = false;
}

int Settings::GetInt(const std::string& key, int def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}

float Settings::GetFloat(const std::string& key, float def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string Settings::GetString(const std::string& key, const std::string& def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

void Settings::SetInt(const std::string& key, int value) { Put(key, value); }
void Settings::SetFloat(const std::string& key, float value) { Put(key, value); }
void Settings::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool Settings::HasKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) > 0;
}

void Settings::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.erase(key);
    s.pending[key] = std::nullopt;
}

void Settings::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.pending.clear();
    s.deleteAll = true;
}

bool Settings::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return SaveLocked(s, 0);
}

bool Settings::KeepGoodCopy() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.path.empty() || !SaveLocked(s, 0) || !s.db) return false;
    // Into a side file first, so that a failed copy never replaces the last good one.
    const std::string target = LastGoodPath(s.path), side = target + ".new";
    sqlite3* dest = nullptr;
    bool ok = sqlite3_open_v2(side.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    std::string why = dest ? sqlite3_errmsg(dest) : "cannot open";
    if (ok) {
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", s.db, "main");
        ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        if (b) sqlite3_backup_finish(b);
        if (!ok) why = sqlite3_errmsg(dest);
    }
    sqlite3_close_v2(dest);
    std::error_code ec;
    if (ok) fs::rename(side, target, ec);
    if (!ok || ec) {
        fs::remove(side, ec);
        Log::Error("settings: cannot keep a good copy of " + s.path + ": " + why);
        return false;
    }
    return true;
}

std::string Settings::Problem() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.failing ? kProblem : "";
}

int Settings::PendingCount() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.pending.size()) + (s.deleteAll ? 1 : 0);
}

}  // namespace engine
