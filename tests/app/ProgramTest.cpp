#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

struct Outcome {
    int code;
    std::string out;  // stdout and stderr
};

// Runs the program with a config and data folder of its own, never the player's.
Outcome sitework(const test::TempFolder& home, const std::string& args) {
    const std::string command = "XDG_CONFIG_HOME=" + (home / "config").string() + " XDG_DATA_HOME=" +
                                (home / "data").string() + " " + SITEWORK_BINARY + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome run{-1, {}};
    if (!pipe) return run;
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) run.out += buf.data();
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A level beyond the scene's levels is refused before it reaches the player's store.
TEST(Program, ALevelOutsideTheSceneIsRefusedAndNeverStored) {
    test::TempFolder home;
    const std::string store = " --store " + (home / "p.db").string();
    const Outcome bad = sitework(home, "--headless --frames 1 --scene forklift --level 1000" + store);
    EXPECT_EQ(bad.code, 1) << bad.out;
    EXPECT_NE(bad.out.find("--level 1000 is outside the"), std::string::npos) << bad.out;
    EXPECT_EQ(sitework(home, "store get TruckLevelIDforklift" + store).code, 1) << "nothing may be written";

    const Outcome good = sitework(home, "--headless --frames 1 --scene forklift --level 1" + store);
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_EQ(sitework(home, "store get TruckLevelIDforklift" + store).out, "1\n");
}

// Out-of-range numbers in the player's settings are brought into range (a float beyond int's range
// converted to int is undefined; the sanitizer build turns it into a failure).
TEST(Program, HostileSettingsNumbersAreBroughtIntoRange) {
    for (const char* quality : {"3e9", "-1e308", "1e308", "0.5"}) {
        test::TempFolder home;
        std::filesystem::create_directories(home / "config/sitework");
        test::writeBytes(home / "config/sitework/settings.json",
                         std::string(R"({"graphics": {"quality": )") + quality + R"(}, "audio": {"volume": 1e300}})");
        const Outcome run = sitework(home, "--headless --frames 2");
        EXPECT_EQ(run.code, 0) << quality << ": " << run.out;
    }
}

}  // namespace
}  // namespace sw
