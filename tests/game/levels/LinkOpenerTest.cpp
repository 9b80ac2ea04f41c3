/*
 * Runs the desktop link opener against a controlled PATH, so no real browser starts. One test puts
 * a recording script named xdg-open first on PATH and reads back the arguments it received. The
 * other leaves PATH with an empty folder and expects a refusal plus a log line.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "game/levels/LinkOpener.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

// Puts folder first on PATH for the test's lifetime.
struct PathPrefix {
    std::string saved;
    explicit PathPrefix(const std::filesystem::path& folder) {
        // The value is copied into saved before setenv, which may invalidate the pointer from
        // getenv.
        const char* old = std::getenv("PATH");
        saved = old ? old : "";
        setenv("PATH", (folder.string() + ":" + saved).c_str(), 1);
    }
    ~PathPrefix() { setenv("PATH", saved.c_str(), 1); }
};

TEST(DesktopLinkOpener, StartsXdgOpenDirectlyWithTheLinkAsOneArgument) {
    TempFolder folder;
    const auto record = folder / "args";
    // A stand-in xdg-open that writes each argument it gets on its own line.
    writeBytes(folder / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record.string() + "'\n");
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    PathPrefix path(folder.path());
    Log log;
    log.setEcho(false);
    DesktopLinkOpener opener(log);
    ASSERT_TRUE(opener.open("market://details?id=com.sitework.simulator"));
    // The script may write its record after open() has returned, so this polls up to 200 times 10
    // ms, about 2 s.
    for (int i = 0; i < 200 && readBytes(record).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readBytes(record), "market://details?id=com.sitework.simulator\n");
    // A shell would split this link at the semicolon and run touch, which would create the file
    // checked next.
    EXPECT_FALSE(opener.open("market://details?id=x;touch " + (folder / "pwned").string()));
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST(DesktopLinkOpener, SaysSoWhenThereIsNoOpener) {
    TempFolder folder;
    Log log;
    log.setEcho(false);
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", folder.path().c_str(), 1);
    DesktopLinkOpener opener(log);
    const bool opened = opener.open("market://details?id=com.sitework.simulator");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.contains("cannot start xdg-open to open the store page"));
}

}  // namespace
}  // namespace sw::test
