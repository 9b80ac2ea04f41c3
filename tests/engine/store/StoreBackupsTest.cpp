// The last three good copies of the progress file, and restoring one after the file went bad.
#include "engine/store/StoreBackups.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class StoreBackupsTest : public ::testing::Test {
protected:
    StoreBackupsTest() { log.setEcho(false); }
    // Opens the store, writes Coins and closes it, which keeps a copy of the file.
    void session(std::int32_t coins) { ProgressStore(path, log).setInt("Coins", coins); }
    std::int32_t coinsIn(const fs::path& file) {
        Log quiet;
        quiet.setEcho(false);
        StoreEntries entries;
        fs::path from;
        // A copy is read as a store folder of its own would be.
        test::TempFolder other;
        fs::copy_file(file, other / "p.db.backup-1");
        if (!storebackups::readNewestGood(other / "p.db", {}, quiet, entries, from)) return -1;
        auto it = entries.find("Coins");
        return it == entries.end() ? -1 : std::get<std::int32_t>(it->second);
    }
    Log log;
    test::TempFolder folder;
    fs::path path = folder / "progress.db";
};

TEST_F(StoreBackupsTest, KeepsTheLastThreeGoodFilesNewestFirstAndSkipsUnchangedOnes) {
    for (std::int32_t coins = 1; coins <= 5; ++coins) session(coins);
    { ProgressStore unchanged(path, log); }  // the same content as the newest copy: no new copy
    EXPECT_EQ(coinsIn(storebackups::path(path, 1)), 5);
    EXPECT_EQ(coinsIn(storebackups::path(path, 2)), 4);
    EXPECT_EQ(coinsIn(storebackups::path(path, 3)), 3);
    EXPECT_FALSE(fs::exists(storebackups::path(path, 4)));
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

// A damaged file is moved aside; the player is told where it went and can bring back the last good copy.
TEST_F(StoreBackupsTest, AfterCorruptionTheLastGoodCopyIsRestoredAndKept) {
    session(10);
    session(11);
    { ProgressStore(path, log).setInt("Star3", 2); }
    std::string bytes = test::readBytes(path);
    for (std::size_t i = 0; i < 16; ++i) bytes[i] = 'x';
    test::writeBytes(path, bytes);

    {
        ProgressStore store(path, log);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("Coins"), 0);
        ASSERT_FALSE(store.status().movedTo.empty());
        EXPECT_TRUE(fs::exists(store.status().movedTo));
        const std::string notice = store.playerNotice();
        EXPECT_NE(notice.find(store.status().movedTo.string()), std::string::npos) << notice;
        EXPECT_NE(notice.find("restore"), std::string::npos) << notice;
        ASSERT_TRUE(store.canRestore());
        ASSERT_TRUE(store.restoreLastGood());
        EXPECT_EQ(store.getInt("Coins"), 11);
        EXPECT_EQ(store.getInt("Star3"), 2);
        EXPECT_NE(store.playerNotice().find("restored"), std::string::npos) << store.playerNotice();
    }
    ProgressStore reopened(path, log);
    EXPECT_EQ(reopened.getInt("Coins"), 11);
    EXPECT_TRUE(reopened.playerNotice().empty()) << reopened.playerNotice();
}

TEST_F(StoreBackupsTest, ABadNewestCopyFallsBackToAnOlderOneAndNoCopyMeansNothingToRestore) {
    {
        ProgressStore fresh(path, log);
        EXPECT_FALSE(fresh.canRestore());
        EXPECT_FALSE(fresh.restoreLastGood());
    }
    session(1);
    session(2);
    session(3);  // copies: 3, 2, 1
    test::writeBytes(storebackups::path(path, 1), "not a database");
    ProgressStore store(path, log);  // copies: 3 (new), damaged, 2
    test::writeBytes(storebackups::path(path, 1), "damaged too");
    ASSERT_TRUE(store.restoreLastGood());
    EXPECT_EQ(store.getInt("Coins"), 2);
}

}  // namespace
}  // namespace sw
