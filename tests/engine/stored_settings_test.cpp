// The store of progress when its file is unlucky: unreadable rows, a damaged file, a file that
// cannot be opened or written, a lock held by another connection.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks the store from outside: a test shapes settings.db by raw SQL, by junk bytes or by file
// permissions, then opens an Engine on the folder and asks Settings and the captured log. Engines
// that must finish before another opens the same file sit in an inner block, so their destructors
// run first; the Engine after the block proves what reached the disk and not just memory. Every
// test starts with an empty folder.
class StoreTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the path, so the folder is emptied here as well as in the destructor, which a crashed
    // run never reaches.
    StoreTest() : dir_(fs::temp_directory_path() / ("bubble-store-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~StoreTest() override { fs::remove_all(dir_); }

    EngineConfig Config() const {
        EngineConfig cfg;
        cfg.dataDir = dir_.string();
        return cfg;
    }
    std::string Db() const { return (dir_ / "settings.db").string(); }
    // Runs SQL on a connection of its own, beside the engine's. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void Sql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Replaces the database with bytes that lack SQLite's file header. The -wal and -shm files go
    // first, as SQLite could otherwise still read intact pages from the log and hide the damage.
    void Damage() const {
        fs::remove(Db() + "-wal");
        fs::remove(Db() + "-shm");
        std::ofstream(Db(), std::ios::binary | std::ios::trunc) << std::string(3000, 'x');
    }
    // Counts names that start with the prefix: rfind with position 0 can match only at the start,
    // and each true adds 1.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir_)) n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
    static int Errors(const LogCapture& log) { return static_cast<int>(log.Errors().size()); }

    fs::path dir_;
};

TEST_F(StoreTest, RowsWithoutAKeyAreSkippedAndLoggedOnce) {
    // SQLite allows NULL in a primary key that is not INTEGER and treats NULLs as distinct, so
    // both keyless rows go in.
    Sql("CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES (NULL, 0, 5), (NULL, 2, 'x'), ('Gems', 0, 7), ('Name', 2, NULL);");
    // The capture must exist before the Engine, whose constructor already reads the store and
    // logs.
    LogCapture log;
    Engine eng(Config());
    EXPECT_EQ(Settings::GetInt("Gems"), 7);
    // The row exists with a NULL value, so the answer is an empty string and not the default
    // "def".
    EXPECT_EQ(Settings::GetString("Name", "def"), "");
    int lines = 0;
    for (auto& l : log.Lines()) lines += l.text.find("without a key") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Settings::Problem().empty());
}

TEST_F(StoreTest, ADamagedFileIsMovedAsideAndTheLastGoodCopyTakesItsPlace) {
    {
        Engine eng(Config());
        Settings::SetInt("Gems", 10);
        eng.Step();
    }  // a clean exit keeps the good copy
    EXPECT_TRUE(fs::exists(Db() + ".last-good"));
    Sql("UPDATE prefs SET value = 11 WHERE key = 'Gems'");  // after the copy: what a damage loses
    Damage();
    {
        LogCapture log;
        Engine eng(Config());
        // 10 comes from the copy; 11 was written after it and is lost with the damaged file.
        EXPECT_EQ(Settings::GetInt("Gems"), 10);
        EXPECT_EQ(Errors(log), 1);
        EXPECT_TRUE(log.Contains("damaged")) << log.Lines().back().text;
        EXPECT_EQ(Count("settings.db.corrupt-"), 1);
        // Writing 12 and reading it in a new Engine shows that the restored file takes writes too.
        Settings::SetInt("Gems", 12);
        eng.Step();
        EXPECT_TRUE(Settings::Problem().empty());
    }
    Engine eng(Config());
    EXPECT_EQ(Settings::GetInt("Gems"), 12);
}

TEST_F(StoreTest, ADamagedFileWithNoGoodCopyStartsEmptyAndStoresAgain) {
    Damage();
    LogCapture log;
    {
        Engine eng(Config());
        EXPECT_FALSE(Settings::HasKey("Gems"));
        EXPECT_TRUE(log.Contains("no good copy"));
        Settings::SetInt("Gems", 3);
        eng.Step();
    }
    EXPECT_EQ(Count("settings.db.corrupt-"), 1);
    Engine eng(Config());
    EXPECT_EQ(Settings::GetInt("Gems"), 3);
}

TEST_F(StoreTest, AStoreThatCannotBeOpenedKeepsItsWritesUntilItCan) {
    // SQLite cannot open a directory as a database, and removing it later clears the failure while
    // the engine runs.
    fs::create_directories(Db());  // a folder where the file should be
    LogCapture log;
    {
        Engine eng(Config());
        EXPECT_EQ(Errors(log), 1);
        EXPECT_TRUE(log.Contains("cannot open " + Db()));
        EXPECT_FALSE(Settings::Problem().empty());
        Settings::SetInt("Score1", 900);
        for (int i = 0; i < 5; ++i) eng.Step();
        EXPECT_EQ(Settings::PendingCount(), 1);
        EXPECT_EQ(Errors(log), 1) << "one error for the whole failure, not one a frame";
        fs::remove_all(Db());
        // One step is enough to open the store and write the waiting value; nothing sets Score1
        // again.
        eng.Step();
        EXPECT_EQ(Settings::PendingCount(), 0);
        EXPECT_TRUE(Settings::Problem().empty());
    }
    Engine eng(Config());
    EXPECT_EQ(Settings::GetInt("Score1"), 900);
}

TEST_F(StoreTest, ALockHeldElsewhereCostsNoWaitAndTheWritesGoThroughLater) {
    {
        Engine eng(Config());
        Settings::SetInt("Lifes", 5);
        // Stores 5 before the lock is taken, so the one pending write counted below is the 4.
        eng.Step();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(Db().c_str(), &other), SQLITE_OK);
        // EXCLUSIVE takes the write lock at once, where a plain BEGIN would wait for the first
        // statement.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        Settings::SetInt("Lifes", 4);
        auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(Settings::Save());
        // Far below SQLite's wait on a busy lock; the frame goes on and tries again later.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
        EXPECT_EQ(Settings::PendingCount(), 1);
        EXPECT_FALSE(Settings::Problem().empty());
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        eng.Step();
        EXPECT_EQ(Settings::PendingCount(), 0);
    }
    Engine eng(Config());
    EXPECT_EQ(Settings::GetInt("Lifes"), 4);
}

TEST_F(StoreTest, AReadOnlyStoreIsReadButItsWritesWait) {
    // Permission bits do not stop root, so the writes would succeed and the test would fail.
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    {
        Engine eng(Config());
        Settings::SetInt("Gems", 8);
    }
    fs::remove(Db() + "-wal");
    fs::remove(Db() + "-shm");
    ::chmod(Db().c_str(), 0444);
    ::chmod(dir_.c_str(), 0555);
    {
        LogCapture log;
        Engine eng(Config());
        // EXPECT, not ASSERT, up to the chmod calls that restore the modes: leaving early would
        // keep the folder read-only, and the fixture could not remove it.
        EXPECT_EQ(Settings::GetInt("Gems"), 8);
        Settings::SetInt("Gems", 9);
        eng.Step();
        EXPECT_GE(Errors(log), 1);
        EXPECT_EQ(Settings::PendingCount(), 1);
        ::chmod(dir_.c_str(), 0755);
        ::chmod(Db().c_str(), 0644);
        eng.Step();
        EXPECT_EQ(Settings::PendingCount(), 0);
    }
    Engine eng(Config());
    EXPECT_EQ(Settings::GetInt("Gems"), 9);
}

}  // namespace
