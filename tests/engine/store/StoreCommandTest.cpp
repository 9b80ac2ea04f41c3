// The `sitework store` command, run as a program: what it prints and its exit codes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

// code is -1 when the program could not be started or did not exit by itself; out holds standard
// output alone.
struct Run {
    int code;
    std::string out;
};

Run sitework(const std::string& args) {
    // Error output is dropped, so the exact comparisons of out are not upset by warnings.
    const std::string command = std::string(SITEWORK_BINARY) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    Run run{-1, {}};
    if (!pipe) return run;
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) run.out += buf.data();
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Each call is a process of its own, so values pass from one to the next only through the file.
TEST(StoreCommand, SetGetDumpAndClear) {
    test::TempFolder folder;
    const std::string store = " --store " + (folder / "p.db").string();
    EXPECT_EQ(sitework("store set Coins 12" + store).code, 0);
    EXPECT_EQ(sitework("store set TotalFailed -3" + store).code, 0);
    EXPECT_EQ(sitework("store set TruckSeconds2 7.5" + store).code, 0);
    // The dot alone makes this a float; the dump writes it as 2.0, so it cannot be taken for an
    // integer.
    EXPECT_EQ(sitework("store set TruckMinutes2 2." + store).code, 0);
    // 1e5 would pass as a number elsewhere, but here it is kept as text and comes back unchanged.
    EXPECT_EQ(sitework("store set PlayerName 1e5" + store).code, 0);
    EXPECT_EQ(sitework("store get Coins" + store).out, "12\n");
    EXPECT_EQ(sitework("store dump" + store).out,
              "Coins\tint\t12\nPlayerName\ttext\t1e5\nTotalFailed\tint\t-3\n"
              "TruckMinutes2\tfloat\t2.0\nTruckSeconds2\tfloat\t7.5\n");
    // A missing key gives 1, which keeps it apart from the 2 of a usage error.
    EXPECT_EQ(sitework("store get Star1" + store).code, 1);

    EXPECT_EQ(sitework("store clear" + store).code, 2);
    EXPECT_EQ(sitework("store get Coins" + store).code, 0) << "clear without --yes must not clear";
    EXPECT_EQ(sitework("store clear --yes" + store).code, 0);
    EXPECT_EQ(sitework("store dump" + store).out, "");
}

TEST(StoreCommand, UsageErrorsExitWithTwo) {
    test::TempFolder folder;
    const std::string store = " --store " + (folder / "p.db").string();
    // 99999999999 looks like an integer but exceeds 32 bits; it must be refused, not wrapped or
    // stored as text.
    for (const char* args : {"store", "store fetch Coins", "store get", "store set Coins", "store get Coins extra",
                             "store set Coins 99999999999", "store dump --yes", "store clear now"})
        EXPECT_EQ(sitework(std::string(args) + store).code, 2) << args;
}

// A key or text holding control bytes (NUL included) is listed whole, escaped, on one line.
TEST(StoreCommand, DumpEscapesControlBytesInKeysAndTexts) {
    test::TempFolder folder;
    const auto path = folder / "p.db";
    {
        Log log;
        log.setEcho(false);
        ProgressStore store(path, log);
        // The lengths carry the NULs along: "Key", NUL and "Tail" make 8 bytes, and a, NUL, b and
        // 0x01 make 4.
        store.setString(std::string("Key\0Tail", 8), std::string("a\0b\x01", 4));
    }
    // In the output, NUL appears as a backslash and 0, and the byte 1 as \x01; the real tabs still
    // separate the columns.
    EXPECT_EQ(sitework("store dump --store " + path.string()).out, "Key\\0Tail\ttext\ta\\0b\\x01\n");
}

// Values this build cannot hold (written by hand or by another program) read as absent, with a
// warning, instead of wrapping or turning into infinity.
TEST(StoreCommand, OutOfRangeStoredNumbersReadAsAbsent) {
    test::TempFolder folder;
    const auto path = folder / "p.db";
    {
        Log log;
        log.setEcho(false);
        // Lets the store create its file and table first, so the INSERT below has somewhere to go.
        ProgressStore(path, log).setInt("Coins", 1);
    }
    sqlite3* db = nullptr;
    // Writes through SQLite directly, because setInt and setFloat cannot be given such values.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO progress VALUES ('Huge', 1e300), ('Wide', 5000000000), ('Tiny', -1e-300)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Log log;
    log.setEcho(false);
    ProgressStore store(path, log);
    EXPECT_FALSE(store.hasKey("Huge"));
    // 5000000000 is above 2147483647; cut to 32 bits it would read as 705032704, a believable but
    // wrong number.
    EXPECT_FALSE(store.hasKey("Wide"));
    EXPECT_TRUE(store.hasKey("Tiny")) << "a tiny float is in range: it reads as its nearest float";
    EXPECT_TRUE(log.contains("key 'Huge' holds"));
    EXPECT_TRUE(log.contains("beyond a 32-bit integer"));
}

}  // namespace
}  // namespace sw
