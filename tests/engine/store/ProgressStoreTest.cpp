/*
 * Checks a typed key-value store for game progress: reads with defaults, writes, reopening from
 * disk, and carrying on in memory when the file cannot be created or grown. To prove that a value
 * reached the file, a test lets one store go out of scope and opens a second on the same path, so
 * the inner braces matter. The log serves as evidence too: it must stay empty after a clean
 * reopening and hold exactly one line after a failure. The full-disk test works in a forked child
 * and reports through its exit code.
 */
#include "engine/store/ProgressStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/StoreFile.h"
#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

using test::TempFolder;

// GoogleTest builds a new fixture for each test, so log and folder start fresh. Stores are locals
// of the test bodies and are therefore destroyed before the log they write to and the folder they
// live in.
class ProgressStoreTest : public ::testing::Test {
protected:
    ProgressStoreTest() { log.setEcho(false); }
    Log log;
    TempFolder folder;
};

TEST_F(ProgressStoreTest, AbsentKeysReadTheirDefaults) {
    ProgressStore store(folder / "progress.db", log);
    EXPECT_EQ(store.getInt("TruckLevelNum"), 0);
    EXPECT_EQ(store.getFloat("TruckMinutes3"), 0.0f);
    EXPECT_EQ(store.getString("PlayerName"), "");
    EXPECT_EQ(store.getInt("Quality", 2), 2);
    EXPECT_EQ(store.getFloat("Shaft", 0.5f), 0.5f);
    EXPECT_FALSE(store.hasKey("Coins"));
}

TEST_F(ProgressStoreTest, WritesReplaceValuesAndKindsAndKeysAreCaseSensitive) {
    // Built without a path, this store has no file behind it, which is why persistent() is false
    // at the end.
    ProgressStore store(log);
    store.setInt("Coins", 10);
    store.setInt("Coins", 13);
    store.setInt("coins", 1);
    store.setFloat("TruckSeconds4", 7.6f);
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the
    // "e" would become part of \x9F.
    store.setString("PlayerName", "Ay\xC5\x9F" "e");
    EXPECT_EQ(store.getInt("Coins"), 13);
    EXPECT_EQ(store.getInt("coins"), 1);
    EXPECT_EQ(store.getFloat("TruckSeconds4"), 7.6f);
    EXPECT_EQ(store.getString("PlayerName"), "Ay\xC5\x9F" "e");

    // A key read as another kind than it holds gives that kind's default.
    EXPECT_EQ(store.getFloat("Coins"), 0.0f);
    // The stored 7.6 is not cut down to 7; the mismatch counts as absent, so the caller's -1 comes
    // back.
    EXPECT_EQ(store.getInt("TruckSeconds4", -1), -1);
    // A write changes the kind along with the value: the integer 13 is gone, so the next getInt
    // gives 0.
    store.setFloat("Coins", 2.5f);
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_EQ(store.getFloat("Coins"), 2.5f);
    EXPECT_FALSE(store.persistent());
}

TEST_F(ProgressStoreTest, ValuesSurviveReopeningExactly) {
    const auto path = folder / "progress.db";
    {
        ProgressStore store(path, log);
        ASSERT_TRUE(store.persistent());
        // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has
        // no direct literal.
        store.setInt("TruckLevelNum", -2147483647 - 1);
        store.setInt("Coins", 2147483647);
        // This is the nearest float below 60, so a store that kept only six digits would return
        // 60.
        store.setFloat("TruckSeconds10", 59.999996f);
        store.setFloat("TruckMinutes10", -0.0f);
        // The length 5 is needed: without it the string would end at the NUL and hold only "a\nb".
        store.setString("PlayerName", std::string("a\nb\0c", 5));
        store.setString("Empty", "");
    }
    ProgressStore store(path, log);
    EXPECT_EQ(store.getInt("TruckLevelNum"), -2147483647 - 1);
    EXPECT_EQ(store.getInt("Coins"), 2147483647);
    EXPECT_EQ(store.getFloat("TruckSeconds10"), 59.999996f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that it came back exactly.
    EXPECT_TRUE(std::signbit(store.getFloat("TruckMinutes10")));
    EXPECT_EQ(store.getString("PlayerName"), std::string("a\nb\0c", 5));
    // getString gives "" for an absent key as well; only hasKey tells a stored empty text from
    // none.
    EXPECT_TRUE(store.hasKey("Empty"));
    EXPECT_EQ(store.entries().size(), 6u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProgressStoreTest, DeleteAllClearsEveryKeyForGood) {
    const auto path = folder / "progress.db";
    {
        ProgressStore store(path, log);
        store.setInt("Coins", 5);
        store.setFloat("TruckMinutes0", 1.0f);
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("Coins"));
        // Written after deleteAll, so this key must survive: the deletion covers only what came
        // before it.
        store.setInt("ads", 1);
        store.save();
    }
    ProgressStore store(path, log);
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_FALSE(store.hasKey("TruckMinutes0"));
    EXPECT_EQ(store.getInt("ads"), 1);
}

// Checkpoints run on the store's own thread; a long session of writes must not grow the WAL without end.
TEST_F(ProgressStoreTest, ALongSessionOfWritesKeepsTheLogBounded) {
    const auto path = folder / "progress.db";
    ProgressStore store(path, log);
    std::uintmax_t largest = 0;
    for (int i = 0; i < 30000; ++i) {
        // Only 50 keys are reused, so the data stays small while the writes keep feeding the WAL.
        // The last write, i = 29999, goes to Star49, as 29999 % 50 is 49.
        store.setInt("Star" + std::to_string(i % 50), i);
        if (i % 1000 == 0) largest = std::max(largest, std::filesystem::file_size(folder / "progress.db-wal"));
    }
    constexpr std::uintmax_t kFrameBytes = 4096 + 24;  // a WAL frame: page plus its header
    // The limit is the sum of both checkpoint thresholds in pages, at 4120 bytes for each frame.
    EXPECT_LT(largest, std::uintmax_t{StoreFile::kInlineCheckpointPages + StoreFile::kCheckpointPages} * kFrameBytes);
    EXPECT_EQ(store.getInt("Star49"), 29999);
}

TEST_F(ProgressStoreTest, IsReachableAsAWorldService) {
    ProgressStore store(folder / "progress.db", log);
    World world(log);
    world.addService(store);
    // The world must hand out this very object, not a copy; the write made through it is then read
    // back from store.
    ASSERT_EQ(world.service<ProgressStore>(), &store);
    world.service<ProgressStore>()->setInt("Coins", 9);
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(store.getInt("Coins"), 9);
    world.removeService(store);
}

TEST_F(ProgressStoreTest, DefaultPathFollowsXdgDataHome) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // Copied into strings because a later setenv may invalidate the pointers getenv returned.
    const std::string savedData = oldData ? oldData : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/x", 1);
    // EXPECT rather than ASSERT, so a mismatch does not skip the lines below that restore the
    // environment, which the whole process shares.
    EXPECT_EQ(ProgressStore::defaultPath("sitework"), std::filesystem::path("/data/x/sitework/progress.db"));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(ProgressStore::defaultPath("sitework"), std::filesystem::path("/home/p/.local/share/sitework/progress.db"));
    setenv("HOME", savedHome.c_str(), 1);
    // If the variable was not set before, the unsetenv above has already left it as it was.
    if (oldData) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}

TEST_F(ProgressStoreTest, CreatesMissingFolders) {
    // Neither a nor a/b exists yet. The first store is a temporary that closes at the end of its
    // statement, before the second opens.
    const auto path = folder / "a/b/progress.db";
    { ProgressStore(path, log).setInt("Coins", 4); }
    EXPECT_EQ(ProgressStore(path, log).getInt("Coins"), 4);
}

TEST_F(ProgressStoreTest, AStoreThatCannotBeCreatedRunsOnMemoryAndSaysSoOnce) {
    // A plain file stands where a folder is needed, so creating the path fails even for root.
    test::writeBytes(folder / "notafolder", "x");
    const auto path = folder / "notafolder/progress.db";
    ProgressStore store(path, log);
    EXPECT_FALSE(store.persistent());
    store.setInt("Coins", 3);
    store.setInt("Coins", 4);
    store.save();
    EXPECT_EQ(store.getInt("Coins"), 4);
    // Two writes and a save followed the failure, yet only opening the store may have logged.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(path.string()), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find("memory"), std::string::npos);
    EXPECT_EQ(test::readBytes(folder / "notafolder"), "x");
}

// A full disk: in a child process, files may not grow past their size, so the WAL cannot take a
// commit. The game keeps its values in memory, warns once, and catches the file up once it can.
TEST_F(ProgressStoreTest, AFullDiskKeepsTheGameOnMemoryAndSaveCatchesUpLater) {
    const auto path = folder / "progress.db";
    { ProgressStore(path, log).setInt("Coins", 1); }
    // The size limit and the signal setting apply to a whole process, so they are confined to a
    // child. The store is opened after the fork because a child inherits only the calling thread,
    // and the store runs one of its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log childLog;
        childLog.setEcho(false);
        ProgressStore store(path, childLog);
        // By default SIGXFSZ ends the process; when it is ignored, the write fails with an error
        // the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit drops to 0. The hard limit stays, so the old soft limit can be set
        // again below.
        const rlimit full{0, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        // Coins runs from 2 to 51, the value both the child and the parent check.
        for (int i = 0; i < 50; ++i) store.setInt("Coins", i + 2);
        store.setFloat("TruckMinutes1", 2.0f);
        int code = 0;
        if (store.persistent()) code |= 1;
        if (store.getInt("Coins") != 51 || store.getFloat("TruckMinutes1") != 2.0f) code |= 2;
        if (childLog.lines().size() != 1 || !childLog.contains("memory")) code |= 4;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.save();
        if (!store.persistent()) code |= 8;
        // _exit runs no destructors, so what the parent finds in the file was put there by save(),
        // not by closing the store.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 still persistent, 2 values lost, 4 warning not once, 8 no catch-up";
    ProgressStore store(path, log);
    EXPECT_EQ(store.getInt("Coins"), 51);
    EXPECT_EQ(store.getFloat("TruckMinutes1"), 2.0f);
}

}  // namespace
}  // namespace sw
