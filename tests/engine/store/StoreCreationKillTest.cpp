// A process is killed with SIGKILL at random points while it creates a fresh progress file; every
// time, the next start must open a store that writes progress and keeps it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/StoreFile.h"
#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

[[noreturn]] void createAndWrite(const fs::path& path) {
    Log log;
    log.setEcho(false);
    ProgressStore store(path, log);
    store.setInt("Coins", 1);
    _exit(0);
}

// Microseconds a whole creation takes in a child, the median of a few runs.
long creationMicros(const fs::path& folder) {
    std::vector<long> runs;
    for (int run = 0; run < 7; ++run) {
        const fs::path path = folder / ("calibrate" + std::to_string(run)) / "progress.db";
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) createAndWrite(path);
        int status = 0;
        waitpid(child, &status, 0);
        runs.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

TEST(StoreCreation, AKillAnywhereInTheFirstCreationNeverMakesProgressUnsaveable) {
    test::TempFolder folder;
    // Kill points are drawn from the time a whole creation takes; a child that finished before its
    // kill shortens that span, so that on a loaded machine the kills still land inside creations.
    double span = static_cast<double>(creationMicros(folder.path()));
    std::mt19937 random(17);
    int killedMidway = 0;
    for (int round = 0; killedMidway < 200 && round < 1000; ++round) {
        const fs::path path = folder / ("round" + std::to_string(round)) / "progress.db";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) createAndWrite(path);
        std::uniform_real_distribution<double> delay(0.0, span);
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(delay(random))));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ++killedMidway;
        else
            span *= 0.9;

        Log log;
        log.setEcho(false);
        {
            ProgressStore store(path, log);
            ASSERT_TRUE(store.persistent()) << "round " << round << ": " << store.status().reason;
            EXPECT_TRUE(store.playerNotice().empty()) << "round " << round << ": " << store.playerNotice();
            store.setInt("Coins", 7);
        }
        ProgressStore reopened(path, log);
        EXPECT_EQ(reopened.getInt("Coins"), 7) << "round " << round;
        EXPECT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0].text;
        for (const auto& entry : fs::directory_iterator(path.parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos)
                << "round " << round << ": a half-made file was taken for a bad one";
    }
    EXPECT_EQ(killedMidway, 200) << "too few kills landed inside a creation";
}

// A file left by older builds: killed while its first write transaction was spilling pages into the
// file, so a hot rollback journal sits beside it. It is rolled back and used, not called unreadable.
TEST(StoreCreation, AHotJournalBesideAnOlderFileIsRolledBackAndTheFileUsed) {
    test::TempFolder folder;
    const fs::path path = folder / "progress.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const std::string setup =
            "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2;"
            "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id = " + std::to_string(StoreFile::kApplicationId) + "; PRAGMA user_version = 1;"
            "INSERT INTO progress VALUES ('Coins', 5);"
            "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
            " INSERT INTO progress SELECT 'Spill' || i, hex(randomblob(200)) FROM n;";
        sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GT(fs::file_size(folder / "progress.db-journal"), 0u) << "no hot journal was left";

    Log log;
    log.setEcho(false);
    {
        ProgressStore store(path, log);
        ASSERT_TRUE(store.persistent()) << store.status().reason;
        EXPECT_EQ(store.getInt("Coins"), 5);
        EXPECT_FALSE(store.hasKey("Spill1")) << "the cut-short transaction must be rolled back";
        store.setInt("Coins", 6);
    }
    EXPECT_EQ(ProgressStore(path, log).getInt("Coins"), 6);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

}  // namespace
}  // namespace sw
