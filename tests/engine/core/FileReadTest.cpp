/*
 * Checks that a capped file read returns either the whole file or a failure with a message saying
 * why. The cases cover an endless device, a file exactly at the cap and one byte over it, a folder
 * and a missing path.
 */
#include "engine/core/FileRead.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

TEST(FileRead, ADeviceWithoutEndIsCutAtTheCap) {
    std::string text, error;
    const auto start = std::chrono::steady_clock::now();
    // The device never reports an end, so only the cap of 1 << 20 = 1048576 bytes can finish this
    // read; without it the test would hang.
    EXPECT_FALSE(readFileCapped("/dev/zero", 1 << 20, text, error));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(error.find("larger than 1048576 bytes"), std::string::npos) << error;
    EXPECT_TRUE(text.empty());
}

TEST(FileRead, ReadsWholeFilesUpToTheCapAndNamesFoldersAndMissingFiles) {
    test::TempFolder folder;
    test::writeBytes(folder / "ten", "0123456789");
    std::string text, error;
    EXPECT_TRUE(readFileCapped(folder / "ten", 10, text, error));
    EXPECT_EQ(text, "0123456789");
    EXPECT_FALSE(readFileCapped(folder / "ten", 9, text, error));
    EXPECT_NE(error.find("expected at most 9"), std::string::npos) << error;
    EXPECT_FALSE(readFileCapped(folder.path(), 100, text, error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(readFileCapped(folder / "missing", 100, text, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace sw
