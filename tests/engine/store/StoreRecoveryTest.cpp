// Files that are not a sound progress file of this game are moved aside untouched, never written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreStatus.h"
#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A closed store of ours with enough keys to span several pages.
void makeStore(const fs::path& path) {
    Log log;
    log.setEcho(false);
    ProgressStore store(path, log);
    for (int i = 0; i < 400; ++i) store.setString("Key" + std::to_string(i), std::string(40, 'v'));
}

std::string truncated(const fs::path& scratch, std::size_t keepBytes) {
    makeStore(scratch);
    return test::readBytes(scratch).substr(0, keepBytes);
}

// The moved-aside main file in folder (not its -wal or -shm), or an empty path.
fs::path asideFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("progress.db.bad-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            return entry.path();
    }
    return {};
}

struct BadFile {
    const char* name;
    const char* reason;  // part of the log line
    std::function<std::string(const fs::path& scratch)> bytes;
};

class StoreRecoveryTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(StoreRecoveryTest, MovesTheFileAsideUntouchedAndStartsFresh) {
    TempFolder folder;
    const fs::path path = folder / "progress.db";
    const std::string original = GetParam().bytes(folder / "scratch.db");
    test::writeBytes(path, original);

    Log log;
    log.setEcho(false);
    fs::path aside;
    {
        ProgressStore store(path, log);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.entries().empty());
        store.setInt("Coins", 7);

        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0].text;
        EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
        aside = asideFile(folder.path());
        ASSERT_FALSE(aside.empty()) << line;
        EXPECT_NE(line.find(path.string() + " "), std::string::npos) << line;
        EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    }
    EXPECT_EQ(test::readBytes(aside), original);

    Log again;
    again.setEcho(false);
    ProgressStore reopened(path, again);
    EXPECT_EQ(reopened.getInt("Coins"), 7);
    EXPECT_TRUE(again.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, StoreRecoveryTest,
    ::testing::Values(
        BadFile{"Garbage", "not an SQLite database",
                [](const fs::path&) {
                    std::string bytes;
                    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
                    return bytes;
                }},
        BadFile{"TruncatedInsideTheHeader", "truncated", [](const fs::path& s) { return truncated(s, 60); }},
        BadFile{"TruncatedMidPage", "truncated", [](const fs::path& s) { return truncated(s, 4096 + 1000); }},
        BadFile{"TruncatedToWholePages", "truncated", [](const fs::path& s) { return truncated(s, 2 * 4096); }},
        BadFile{"AnotherProgramsDatabase", "another program",
                [](const fs::path& s) {
                    runSql(s, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'x');");
                    return test::readBytes(s);
                }},
        BadFile{"DamagedPage", "integrity check",
                [](const fs::path& s) {
                    std::string bytes = truncated(s, std::string::npos);
                    for (std::size_t i = 4096; i < 4096 + 200; ++i) bytes[i] = '\x5a';
                    return bytes;
                }}),
    [](const ::testing::TestParamInfo<BadFile>& test) { return std::string(test.param.name); });

// A file of a newer build is ours: going back to an older build must not reset the player's
// progress. It is read, never changed, and the player is told why nothing is saved.
TEST(StoreRecovery, ANewerSchemaIsReadButNeverChanged) {
    TempFolder folder;
    const fs::path path = folder / "progress.db";
    makeStore(path);
    runSql(path, "PRAGMA user_version = " + std::to_string(StoreFile::kSchemaVersion + 1));
    const std::string original = test::readBytes(path);
    Log log;
    log.setEcho(false);
    {
        ProgressStore store(path, log);
        EXPECT_EQ(store.status().condition, StoreCondition::ReadOnly);
        EXPECT_EQ(store.getString("Key7"), std::string(40, 'v'));
        store.setInt("Coins", 3);
        EXPECT_EQ(store.getInt("Coins"), 3);
        EXPECT_NE(store.playerNotice().find("newer version"), std::string::npos) << store.playerNotice();
        EXPECT_TRUE(log.contains("newer version"));
    }
    EXPECT_EQ(test::readBytes(path), original);
    EXPECT_TRUE(asideFile(folder.path()).empty());
}

// A file whose creation was cut short before its one transaction: an SQLite file with nothing in
// it, not another program's database. It is used, not moved aside.
TEST(StoreRecovery, ADatabaseWithNothingInItIsUsed) {
    TempFolder folder;
    const fs::path path = folder / "progress.db";
    runSql(path, "PRAGMA journal_mode = WAL; PRAGMA page_size = 4096; VACUUM;");
    ASSERT_GT(fs::file_size(path), 0u);
    Log log;
    log.setEcho(false);
    { ProgressStore(path, log).setInt("Coins", 9); }
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    EXPECT_EQ(ProgressStore(path, log).getInt("Coins"), 9);
    EXPECT_TRUE(asideFile(folder.path()).empty());
}

TEST(StoreRecovery, AnEmptyFileIsUsedInPlace) {
    TempFolder folder;
    const fs::path path = folder / "progress.db";
    test::writeBytes(path, "");
    Log log;
    log.setEcho(false);
    { ProgressStore(path, log).setInt("Coins", 2); }
    EXPECT_EQ(ProgressStore(path, log).getInt("Coins"), 2);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(test::countFilesBesidesCopies(folder.path()), 1);
}

// Another program's database in WAL mode with committed pages still in its log: inspecting it must
// not checkpoint the log into it; both files are moved aside byte for byte.
TEST(StoreRecovery, AnotherProgramsLogIsMovedWithItUntouched) {
    TempFolder folder;
    const fs::path source = folder / "other.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('kept in the log');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string db = test::readBytes(source);
    const std::string wal = test::readBytes(folder / "other.db-wal");
    sqlite3_close(other);
    ASSERT_FALSE(wal.empty());
    const fs::path path = folder / "progress.db";
    test::writeBytes(path, db);
    test::writeBytes(folder / "progress.db-wal", wal);

    Log log;
    log.setEcho(false);
    { ProgressStore store(path, log); }
    const fs::path aside = asideFile(folder.path());
    ASSERT_FALSE(aside.empty()) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(test::readBytes(aside), db);
    EXPECT_EQ(test::readBytes(fs::path(aside.string() + "-wal")), wal);
}

// A file another process holds locked is busy, not bad: it must stay where it is, unchanged.
TEST(StoreRecovery, ALockedFileIsNeverMovedAside) {
    TempFolder folder;
    const fs::path path = folder / "progress.db";
    makeStore(path);
    const std::string original = test::readBytes(path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    Log log;
    log.setEcho(false);
    {
        ProgressStore store(path, log);
        EXPECT_FALSE(store.persistent());
        store.setInt("Coins", 1);
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("memory only"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(test::countFilesBesidesCopies(folder.path()), 1);
    EXPECT_EQ(test::readBytes(path), original);
    EXPECT_EQ(ProgressStore(path, log).getString("Key7"), std::string(40, 'v'));
}

}  // namespace
}  // namespace sw
