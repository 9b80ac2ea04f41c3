/*
 * Layers a user's settings file over a defaults file and saves single sections back to the user's
 * file. The fixture writes the defaults into a temporary folder; loadWith then writes the user
 * file and loads both, after which values are read by dotted path and complaints are read from the
 * log. A user file is taken or refused as a whole, and one that was refused also blocks saving, so
 * its text stays on disk for the user to repair.
 */
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    // The body runs after all members are initialized, so log and defaults can be used here
    // although they are declared further down.
    SettingsTest() {
        log.setEcho(false);
        test::writeBytes(defaults, R"({"audio": {"volume": 0.8}, "graphics": {"quality": 2}})");
    }
    // Loads the defaults and a user file holding text; the settings then in force.
    Settings loadWith(const std::string& text, Log& into) {
        test::writeBytes(user, text);
        Settings s;
        s.load(defaults, user, into);
        return s;
    }
    Log log;
    // Must stay above the two paths: members are initialized in declaration order and both paths
    // are built from the folder.
    test::TempFolder folder;
    fs::path defaults = folder / "defaults.json";
    fs::path user = folder / "settings.json";
};

TEST_F(SettingsTest, TheUserFileOverridesKeyByKey) {
    const Settings s = loadWith(R"({"audio": {"volume": 0.3}})", log);
    EXPECT_EQ(s.getNumber("audio.volume"), 0.3);
    // The user file says nothing about graphics, so the default 2 shows through.
    EXPECT_EQ(s.getNumber("graphics.quality"), 2.0);
    EXPECT_TRUE(log.lines().empty());
}

// Each bad user file is ignored as a whole with a message naming it and what was wrong; the
// defaults stay in force and nothing crashes.
TEST_F(SettingsTest, ABadUserFileIsIgnoredWithAMessageThatSaysWhy) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Far beyond the 64-level limit, and deep enough that a parser recursing once per level could
    // run out of stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // Builds properly closed JSON, {"a":{"a":...1}}, so that depth is the sole reason to refuse
    // it.
    const std::string deepObjects = [] {
        std::string t;
        for (int i = 0; i < 150000; ++i) t += R"({"a":)";
        t += "1";
        return t + std::string(150000, '}');
    }();
    // The TooLarge text is 2 << 20 = 2,097,152 spaces followed by a valid empty object, so its
    // size alone is at fault.
    const Case cases[] = {
        {"DeepArrays", deep, "nest deeper than 64 levels"},
        {"DeepObjects", deepObjects, "nest deeper than 64 levels"},
        {"RepeatedKey", R"({"audio": {"volume": 0.1, "volume": 0.9}})", "at /audio: the key \"volume\" appears twice"},
        {"NotJson", R"({"audio": )", "not valid JSON"},
        {"NotAnObject", "[1, 2]", "expected a JSON object"},
        {"TooLarge", std::string(2 << 20, ' ') + "{}", "expected at most"},
    };
    for (const Case& c : cases) {
        // A new log for each case makes the count of one below mean this case's message and no
        // earlier one.
        Log caseLog;
        caseLog.setEcho(false);
        const Settings s = loadWith(c.text, caseLog);
        EXPECT_EQ(s.getNumber("audio.volume"), 0.8) << c.name;
        ASSERT_EQ(caseLog.lines().size(), 1u) << c.name;
        const std::string& line = caseLog.lines()[0].text;
        EXPECT_NE(line.find(user.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << c.name << ": " << line;
    }
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsCalledAFolder) {
    // The path exists but can't be read as a file, which has to be told apart from bad content.
    fs::create_directory(user);
    Settings s;
    s.load(defaults, user, log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("is a folder"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(s.getNumber("graphics.quality"), 2.0);
}

TEST_F(SettingsTest, SavingASectionKeepsTheUsersOtherSections) {
    Settings s = loadWith(R"({"audio": {"volume": 0.3}, "mine": [1, 2]})", log);
    std::string error;
    ASSERT_TRUE(s.saveUserSection("controls", {{"deadZone", 0.1}}, error)) << error;
    // The saved value is in force at once, without a reload; the second Settings below then proves
    // that it reached the disk.
    EXPECT_DOUBLE_EQ(s.getNumber("controls.deadZone"), 0.1);
    Settings again;
    again.load(defaults, user, log);
    EXPECT_DOUBLE_EQ(again.getNumber("controls.deadZone"), 0.1);
    // 0.3 is the user's own value; 0.8 here would mean that saving had dropped the audio section
    // and exposed the default.
    EXPECT_DOUBLE_EQ(again.getNumber("audio.volume"), 0.3);
    EXPECT_TRUE(again.has("mine"));
    // No neighbour with the .new suffix may remain after a successful save.
    EXPECT_FALSE(fs::exists(user.string() + ".new"));

    // A folder that does not exist yet is made.
    Settings fresh;
    fresh.load(defaults, folder / "new" / "settings.json", log);
    ASSERT_TRUE(fresh.saveUserSection("controls", nlohmann::json::object(), error)) << error;
    EXPECT_TRUE(fs::exists(folder / "new" / "settings.json"));
}

TEST_F(SettingsTest, ABrokenUserFileIsNotOverwrittenBySaving) {
    Settings s = loadWith("{ not json", log);
    std::string error;
    EXPECT_FALSE(s.saveUserSection("controls", {{"deadZone", 0.1}}, error));
    EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
    // Byte for byte what the user wrote, so a typing slip never costs them the rest of their file.
    EXPECT_EQ(test::readBytes(user), "{ not json");
    EXPECT_FALSE(s.has("controls")) << "not taken into force either";

    Settings none;
    // With an empty user path there is no file to write to, so saving reports failure.
    none.load(defaults, {}, log);
    EXPECT_FALSE(none.saveUserSection("controls", nlohmann::json::object(), error));
}

}  // namespace
}  // namespace sw
