#include "engine/settings.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <mutex>
#include <variant>

#include "engine/log.h"

namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    std::map<std::string, std::optional<Value>> pending;  // none = deleted
    bool deleteAll = false;
};

Store& S() {
    static Store store;
    return store;
}

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("settings: ") + (err ? err : "sqlite error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

void Put(const std::string& key, Value v) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values[key] = v;
    s.pending[key] = std::move(v);
}
}  // namespace

bool Settings::Open(const std::string& path) {
    Close();
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.pending.clear();
    s.deleteAll = false;
    if (path.empty()) return true;
    if (sqlite3_open(path.c_str(), &s.db) != SQLITE_OK) {
        Log::Error("settings: cannot open " + path);
        sqlite3_close(s.db);
        s.db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(s.db, 2000);
    // WAL with NORMAL sync: a committed frame survives the process being killed.
    Exec(s.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            int kind = sqlite3_column_int(st, 1);
            if (kind == 0) s.values[key] = sqlite3_column_int(st, 2);
            else if (kind == 1) s.values[key] = static_cast<float>(sqlite3_column_double(st, 2));
            else {
                const unsigned char* t = sqlite3_column_text(st, 2);
                s.values[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
        }
    }
    sqlite3_finalize(st);
    return true;
}

void Settings::Close() {
    Save();
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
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

void Settings::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.db) {
        s.pending.clear();
        s.deleteAll = false;
        return;
    }
    if (s.pending.empty() && !s.deleteAll) return;
    Exec(s.db, "BEGIN");
    if (s.deleteAll) Exec(s.db, "DELETE FROM prefs");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &put, nullptr);
    sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr);
    for (auto& [key, v] : s.pending) {
        if (!v) {
            sqlite3_bind_text(del, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(del);
            sqlite3_reset(del);
            continue;
        }
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&*v)) {
            sqlite3_bind_int(put, 2, 0);
            sqlite3_bind_int(put, 3, *i);
        } else if (auto* f = std::get_if<float>(&*v)) {
            sqlite3_bind_int(put, 2, 1);
            sqlite3_bind_double(put, 3, *f);
        } else {
            auto& t = std::get<std::string>(*v);
            sqlite3_bind_int(put, 2, 2);
            sqlite3_bind_text(put, 3, t.c_str(), -1, SQLITE_TRANSIENT);
        }
        if (sqlite3_step(put) != SQLITE_DONE) Log::Error("settings: cannot store " + key);
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    Exec(s.db, "COMMIT");
    s.pending.clear();
    s.deleteAll = false;
}

}  // namespace engine
