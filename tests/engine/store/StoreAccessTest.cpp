// A store that cannot be read or written must never look like a store without progress, and a disk
// that fills during play must not cost the progress of the session.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <functional>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/StoreFile.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/support/FullDiskVfs.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// code is the exit status, or -1 if the command could not be started or was ended by a signal.
struct CommandRun {
    int code;
    std::string out;
};

// Errors are merged into out, so tests can search it for messages. args is read by a shell, so a
// path in it must not contain spaces.
CommandRun sitework(const std::string& args) {
    const std::string command = std::string(SITEWORK_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    CommandRun run{-1, {}};
    if (!pipe) return run;
    // A line longer than the buffer arrives in pieces, which the loop joins again.
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) run.out += buf.data();
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs body in a child process without the rights of root (file modes bind root only in name), and
// returns what it exits with: 0 when every check in it held, else a bit per failed check.
int asPlainUser(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // The group goes first: once the user is no longer root, the process may not change
            // its group. Code 99 stands apart from the results of the tests here, whose bits add
            // up to 63 at most.
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
        }
        // Only the low 8 bits of an exit code reach the parent, so a body has room for eight
        // checks. _exit also keeps the child from running the fixture's destructor and the rest of
        // the test run.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which also fails the callers' comparison with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Leaves a closed store holding Coins = 4 and keeps the file's bytes, so a test can show that a
// failed access changed nothing.
class StoreAccessTest : public ::testing::Test {
protected:
    StoreAccessTest() {
        log.setEcho(false);
        { ProgressStore(path, log).setInt("Coins", 4); }
        // Under root the checks run as another user, who needs read and search rights to reach the
        // file.
        fs::permissions(folder.path(), fs::perms(0755));
        original = test::readBytes(path);
    }
    // Runs before the members are destroyed, so the folder has its normal rights back by the time
    // TempFolder goes away.
    ~StoreAccessTest() override {
        fs::permissions(folder.path(), fs::perms(0755));
        fs::permissions(path, fs::perms(0644));
    }
    Log log;
    test::TempFolder folder;
    // Must stay below folder: members are initialised in the order of their declaration, and this
    // one is built from it.
    fs::path path = folder / "progress.db";
    std::string original;
};

TEST_F(StoreAccessTest, AReadOnlyFolderShowsTheProgressAndSaysItIsNotSaved) {
    // Without write permission on the folder, no file can be created beside the store, and SQLite
    // needs that for its WAL.
    fs::permissions(folder.path(), fs::perms(0555));
    const int failed = asPlainUser([&] {
        int bits = 0;
        Log childLog;
        childLog.setEcho(false);
        {
            ProgressStore store(path, childLog);
            if (store.status().condition != StoreCondition::ReadOnly) bits |= 1;
            if (store.getInt("Coins") != 4) bits |= 2;
            if (store.playerNotice().find("can be read but not changed") == std::string::npos) bits |= 4;
            // The write is accepted and readable in this store, but it lives in memory only.
            store.setInt("Coins", 5);
            if (store.getInt("Coins") != 5) bits |= 8;
        }
        const std::string at = " --store " + path.string();
        const CommandRun dump = sitework("store dump" + at);
        // The store above has closed by now. The command must still see 4, not the 5 that was set
        // in memory.
        if (dump.code != 0 || dump.out.find("Coins\tint\t4") == std::string::npos) bits |= 16;
        const CommandRun set = sitework("store set Coins 9" + at);
        if (set.code != 1 || set.out.find("could not be saved") == std::string::npos) bits |= 32;
        return bits;
    });
    EXPECT_EQ(failed, 0) << "bits: 1 condition, 2 value, 4 notice, 8 memory, 16 dump, 32 set";
    // Neither the 5 from the store nor the 9 from the command may have reached the file.
    EXPECT_EQ(test::readBytes(path), original);
}

TEST_F(StoreAccessTest, AnUnreadableFileIsNeitherShownAsEmptyNorTouched) {
    // Only the file is locked. The folder stays writable, so the store would be able to move or
    // replace the file, which the checks at the end rule out.
    fs::permissions(path, fs::perms::none);
    const int failed = asPlainUser([&] {
        int bits = 0;
        Log childLog;
        childLog.setEcho(false);
        {
            ProgressStore store(path, childLog);
            if (store.status().condition != StoreCondition::Unreadable) bits |= 1;
            if (store.playerNotice().find("cannot be read") == std::string::npos) bits |= 2;
            // Writing and saving are tried on purpose: neither may put a fresh file in place of
            // the one that cannot be read.
            store.setInt("Coins", 1);
            store.save();
        }
        const std::string at = " --store " + path.string();
        const CommandRun dump = sitework("store dump" + at);
        if (dump.code != 1 || dump.out.find("cannot read the progress file") == std::string::npos) bits |= 4;
        const CommandRun get = sitework("store get Coins" + at);
        if (get.code != 1 || get.out.find("cannot read") == std::string::npos) bits |= 8;
        return bits;
    });
    EXPECT_EQ(failed, 0) << "bits: 1 condition, 2 notice, 4 dump, 8 get";
    // The test process may be a plain user itself and needs the rights back to compare the bytes.
    fs::permissions(path, fs::perms(0644));
    EXPECT_EQ(test::readBytes(path), original);
    EXPECT_EQ(test::countFilesBesidesCopies(folder.path()), 1) << "nothing may be moved aside";
    EXPECT_EQ(ProgressStore(path, log).getInt("Coins"), 4);
}

// A full disk at start: no file may grow, not even the WAL's shared memory.
TEST_F(StoreAccessTest, AFullDiskAtStartStillShowsTheProgress) {
    const int failed = asPlainUser([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{0, limit.rlim_max};
        // Set before the store is opened, so opening itself has to cope with files that cannot
        // grow. The limit ends with the child.
        setrlimit(RLIMIT_FSIZE, &full);
        int bits = 0;
        Log childLog;
        childLog.setEcho(false);
        ProgressStore store(path, childLog);
        if (store.getInt("Coins") != 4) bits |= 1;
        if (store.persistent() || store.playerNotice().empty()) bits |= 2;
        return bits;
    });
    EXPECT_EQ(failed, 0) << "bits: 1 value, 2 condition or notice";
}

// The disk fills during play: the reserve beside the store is given up so the writes still reach
// the file at once; when that is used up too, writes are kept and land as soon as there is room.
TEST(StoreFullDisk, TheReserveTakesTheWritesAndLaterWritesCatchUp) {
    test::TempFolder folder;
    const fs::path path = folder / "progress.db";
    Log log;
    log.setEcho(false);
    // Declared before the stores that name it, so it outlives them.
    test::FullDiskVfs disk(folder.path());
    {
        ProgressStore store(path, log, test::FullDiskVfs::kName);
        ASSERT_TRUE(store.persistent());
        ASSERT_TRUE(fs::exists(StoreFile::reservePath(path)));
        store.setInt("Coins", 1);
        // Capacity equal to use leaves no free byte: from here on, room can only come from the
        // reserve.
        disk.setCapacity(disk.used());

        store.setInt("Coins", 2);
        EXPECT_TRUE(store.persistent()) << store.status().reason;
        EXPECT_FALSE(fs::exists(StoreFile::reservePath(path)));
        EXPECT_NE(store.playerNotice().find("disk is full"), std::string::npos) << store.playerNotice();
        {
            Log reader;
            reader.setEcho(false);
            // A second store with its own log reads the file while the first is still open, so a
            // value held only in the first one's memory would not show up.
            EXPECT_EQ(ProgressStore(path, reader, test::FullDiskVfs::kName).getInt("Coins"), 2)
                << "the write must be in the file, not only in memory";
        }

        // Each round adds a new key with 3000 bytes, so the space needed keeps growing until a
        // write no longer reaches the file. The cap of 5000 rounds, about 15 MB, ends the loop if
        // that never happens.
        int n = 0;
        while (store.persistent() && n < 5000) store.setString("Big" + std::to_string(n++), std::string(3000, 'b'));
        ASSERT_FALSE(store.persistent()) << "the reserve never ran out";
        EXPECT_NE(store.playerNotice().find("cannot be saved"), std::string::npos) << store.playerNotice();
        store.setInt("Star1", 3);
        EXPECT_EQ(store.getInt("Star1"), 3);

        disk.setCapacity(std::nullopt);
        // No save() is called: this ordinary write must also carry Star1, which was held in
        // memory, into the file.
        store.setInt("Star2", 1);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.playerNotice().empty()) << store.playerNotice();
    }
    // Opened without the test VFS and after the first store has closed, so the values come from
    // the file on disk.
    ProgressStore reopened(path, log);
    EXPECT_EQ(reopened.getInt("Star1"), 3);
    EXPECT_EQ(reopened.getInt("Star2"), 1);
    EXPECT_EQ(reopened.getInt("Coins"), 2);
}

}  // namespace
}  // namespace sw
