#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/DiskCache.h"

namespace sw::test {
namespace {

struct TempFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("sitework-diskcache-test-" + std::to_string(::getpid()));
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TEST(DiskCache, StoresBlobsPerBuildAndRefusesUnsafeKeys) {
    TempFolder temp;
    const DiskCache cache(temp.path);
    ASSERT_FALSE(cache.folder().empty());
    EXPECT_EQ(cache.folder().parent_path(), temp.path);
    EXPECT_FALSE(cache.read("texture-grass"));

    const std::vector<std::uint8_t> bytes{1, 2, 3, 0, 255};
    cache.write("texture-grass", bytes);
    EXPECT_EQ(cache.read("texture-grass"), bytes);
    EXPECT_EQ(DiskCache(temp.path).read("texture-grass"), bytes);  // a later run of the same build

    // Keys that could leave the folder are neither written nor read.
    for (const char* bad : {"../escape", "a/b", "", ".hidden"}) {
        cache.write(bad, bytes);
        EXPECT_FALSE(cache.read(bad)) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.path / "escape.bin"));

    // A build folder unused for more than a day goes when a new build first writes.
    const auto old = temp.path / "build-1-1";
    std::filesystem::create_directories(old);
    std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    std::filesystem::remove_all(cache.folder());
    cache.write("texture-dirt", bytes);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_EQ(cache.read("texture-dirt"), bytes);

    EXPECT_TRUE(DiskCache({}).folder().empty());
    DiskCache({}).write("x", bytes);  // no folder: nothing happens
}

}  // namespace
}  // namespace sw::test
