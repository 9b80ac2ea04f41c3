// A child process writes in a loop and is killed with SIGKILL at a point of the parent's choosing;
// the store it leaves behind must open cleanly and hold, for every key, a value that was written,
// no older than the last write the child saw return.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <map>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

constexpr int kKeys = 37;

std::string textFor(std::int32_t n) { return std::to_string(n) + ":" + std::string(static_cast<std::size_t>(n % 300), static_cast<char>('a' + n % 26)); }

// Runs in the child: writes an integer and a text per step, reports each finished step on fd.
[[noreturn]] void writeLoop(const std::filesystem::path& path, std::int32_t first, int fd) {
    Log log;
    log.setEcho(false);
    ProgressStore store(path, log);
    for (std::int32_t n = first;; ++n) {
        const std::string j = std::to_string(n % kKeys);
        store.setInt("I" + j, n);
        store.setString("T" + j, textFor(n));
        if (write(fd, &n, sizeof n) != sizeof n) _exit(3);
    }
}

TEST(StoreDurability, ASigkilledWriterLosesNoReturnedWriteAndLeavesNothingHalfWritten) {
    test::TempFolder folder;
    const auto path = folder / "progress.db";
    std::map<int, std::int32_t> confirmed;  // key index -> last value whose write had returned
    // Kill points spread over the first commits, checkpoints and long runs.
    constexpr std::array<int, 5> kStepsBeforeKill{1, 60, 777, 2500, 6001};
    for (std::size_t round = 0; round < kStepsBeforeKill.size(); ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const auto first = static_cast<std::int32_t>(round * 100000);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeLoop(path, first, fds[1]);
        }
        close(fds[1]);
        std::int32_t n = -1;
        auto readStep = [&] {
            if (read(fds[0], &n, sizeof n) != sizeof n) return false;
            confirmed[n % kKeys] = n;
            return true;
        };
        for (int seen = 0; seen < kStepsBeforeKill[round]; ++seen) ASSERT_TRUE(readStep());
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (readStep()) {
        }
        close(fds[0]);

        Log log;
        log.setEcho(false);
        ProgressStore store(path, log);
        EXPECT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0].text;
        for (const auto& [j, last] : confirmed) {
            const std::string key = std::to_string(j);
            const std::int32_t v = store.getInt("I" + key, -1);
            EXPECT_GE(v, last) << "round " << round << ": I" << j << " lost a returned write";
            EXPECT_EQ(v % kKeys, j) << "round " << round << ": I" << j << " holds a value never written there";
            EXPECT_LT(v, first + 100000);
            const std::string text = store.getString("T" + key);
            const std::int32_t textN = std::stoi(text);
            EXPECT_EQ(text, textFor(textN)) << "round " << round << ": T" << j << " is half-written";
            EXPECT_GE(textN, last) << "round " << round << ": T" << j << " lost a returned write";
        }
    }
}

}  // namespace
}  // namespace sw
