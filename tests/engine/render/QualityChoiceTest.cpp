/*
 * Checks how the starting quality preset is chosen and how a choice is kept on disk. A stored
 * setting goes before the machine's own level, which depends on whether drawing is done in
 * software and on how many threads do it. The file tests write to a folder of their own under the
 * test temp directory and read the JSON back, to show that other settings survive and that a
 * broken file is not overwritten.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/QualityChoice.h"

namespace sw {
namespace {

TEST(QualityChoice, TheStoredChoiceWinsAndWithoutOneTheMachineDecides) {
    struct Case {
        const char* what;
        nlohmann::json stored;
        bool software;
        int level;
        bool automatic;
    };
    // A stored quality without "auto" counts as the player's pick, so automatic is false. Numbers
    // outside the presets are clamped: 9 becomes 2 and -3e9 becomes 0, which has to happen before
    // the value is turned into an int.
    const Case cases[] = {
        {"nothing stored, software", nlohmann::json::object(), true, GraphicsSettings::kSoftwareDefault, true},
        {"nothing stored, GPU", nlohmann::json::object(), false, GraphicsSettings::kGpuDefault, true},
        {"the player's pick", {{"graphics", {{"quality", 2}}}}, true, 2, false},
        {"the game's own step down", {{"graphics", {{"quality", 0}, {"auto", true}}}}, false, 0, true},
        {"out of range", {{"graphics", {{"quality", 9}}}}, true, 2, false},
        {"beyond int's range", {{"graphics", {{"quality", -3e9}}}}, true, 0, false},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.merge(c.stored);
        GraphicsSettings graphics;
        // Passing the medium thread count makes the software rows fall back to kSoftwareDefault
        // and not to the slow default.
        applyQualitySetting(settings, graphics, machineQualityLevel(c.software, kSoftwareMediumThreads));
        EXPECT_EQ(graphics.qualityLevel(), c.level) << c.what;
        EXPECT_EQ(graphics.automatic(), c.automatic) << c.what;
    }
}

TEST(QualityChoice, ASoftwareRasteriserWithFewThreadsStartsLow) {
    struct Case {
        bool software;
        int threads;
        int level;
    };
    // The threshold itself already counts as enough threads; one fewer, or an unknown count of 0,
    // gives the slow default.
    const Case cases[] = {
        {true, 1, GraphicsSettings::kSlowSoftwareDefault},
        {true, kSoftwareMediumThreads - 1, GraphicsSettings::kSlowSoftwareDefault},
        {true, kSoftwareMediumThreads, GraphicsSettings::kSoftwareDefault},
        {true, 0, GraphicsSettings::kSlowSoftwareDefault},  // the count is unknown
        {false, 1, GraphicsSettings::kGpuDefault},
    };
    for (const Case& c : cases) EXPECT_EQ(machineQualityLevel(c.software, c.threads), c.level) << c.software << " " << c.threads;
}

TEST(QualityChoice, TheDriversThreadCountIsReadWhenItIsANumber) {
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied at once, because setenv may invalidate the text that getenv pointed to. After this,
    // before only tells whether the variable was set at all.
    const std::string kept = before ? before : "";
    setenv("LP_NUM_THREADS", "2", 1);
    EXPECT_EQ(softwareRasteriserThreads(), 2);
    setenv("LP_NUM_THREADS", "lots", 1);
    // Text that is not a number is ignored and the machine's own thread count is used.
    EXPECT_EQ(softwareRasteriserThreads(), static_cast<int>(std::thread::hardware_concurrency()));
    if (before) {
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    } else {
        // A variable that was unset must be removed again; setting it to an empty string would
        // leave it present for later tests.
        unsetenv("LP_NUM_THREADS");
    }
}

class QualityFile : public ::testing::Test {
protected:
    void SetUp() override {
        log.setEcho(false);
        // The process id keeps test programs running side by side out of each other's folder, and
        // remove_all clears what an earlier run with the same id left. The folder is not created
        // here, so the first store has to make it.
        dir = std::filesystem::path(::testing::TempDir()) / ("quality_choice_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        file = dir / "sitework" / "settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string read() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Log log;
    std::filesystem::path dir, file;
};

TEST_F(QualityFile, AChoiceIsWrittenBesideThePlayersOtherSettings) {
    GraphicsSettings graphics;
    graphics.setAutomaticLevel(1);
    ASSERT_TRUE(storeQualitySetting(file, graphics, log)) << "a missing folder is made";
    EXPECT_EQ(nlohmann::json::parse(read()), (nlohmann::json{{"graphics", {{"quality", 1}, {"auto", true}}}}));

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the store below reads it.
    std::ofstream(file) << R"({"audio": {"volume": 0.3}, "graphics": {"quality": 2, "extra": 1}})";
    graphics.setQualityLevel(0);
    ASSERT_TRUE(storeQualitySetting(file, graphics, log));
    const auto json = nlohmann::json::parse(read());
    EXPECT_EQ(json["audio"]["volume"], 0.3);
    // Only "quality" and "auto" are rewritten: setQualityLevel marks the choice as the player's,
    // and "extra" stays as it was.
    EXPECT_EQ(json["graphics"], (nlohmann::json{{"quality", 0}, {"auto", false}, {"extra", 1}}));

    // What was written reads back as the same choice.
    Settings settings;
    settings.merge(json);
    GraphicsSettings again;
    applyQualitySetting(settings, again, GraphicsSettings::kSoftwareDefault);
    EXPECT_EQ(again.qualityLevel(), 0);
    EXPECT_FALSE(again.automatic());
}

TEST_F(QualityFile, AFileThatDoesNotParseIsLeftAsItIs) {
    // An ofstream does not create folders, so without this nothing would be written and the test
    // would meet a missing file, not a broken one.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{\"audio\": ";
    GraphicsSettings graphics;
    EXPECT_FALSE(storeQualitySetting(file, graphics, log));
    // The cut-off text must still be there: starting afresh would lose the player's other
    // settings.
    EXPECT_EQ(read(), "{\"audio\": ");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("settings.json"), std::string::npos);
}

}  // namespace
}  // namespace sw
