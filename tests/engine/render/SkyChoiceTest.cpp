/*
 * Checks how a chosen sky travels between the graphics settings and the player's settings file.
 * storeSkySetting saves the sky in force, a fresh load reads it back, and applySkySetting puts it
 * into a GraphicsSettings. The tests count log lines to tell a silent fallback from one that
 * warns.
 */
#include "engine/render/SkyChoice.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/Settings.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "tests/engine/store/TempFolder.h"

namespace sw {
namespace {

class SkyChoiceTest : public ::testing::Test {
protected:
    // The day sky is in force from the start, so storing or applying another sky shows as a
    // change. The defaults file holds an empty object, so a stored value can come only from the
    // user file.
    SkyChoiceTest() {
        log.setEcho(false);
        addDefaultMaterials(library);
        test::writeBytes(defaults, "{}");
        graphics.setSkybox(library.find<Material>(palette::kSkyDay));
    }
    // Reads both files again into a new Settings, as a restart would.
    Settings load() {
        Settings s;
        s.load(defaults, user, log);
        return s;
    }
    Log log;
    ResourceLibrary library;
    GraphicsSettings graphics;
    test::TempFolder folder;
    // Both paths are built from folder, so folder must stay declared above them: members are
    // initialised in declaration order.
    std::filesystem::path defaults = folder / "defaults.json";
    std::filesystem::path user = folder / "settings.json";
};

TEST_F(SkyChoiceTest, APickedSkyIsStoredAndTakenUpAtTheNextStart) {
    test::writeBytes(user, R"({"audio": {"volume": 0.4}})");
    Settings settings = load();
    graphics.setSkybox(library.find<Material>(palette::kSkyDusk));
    ASSERT_TRUE(storeSkySetting(settings, graphics, log));

    Settings next = load();
    EXPECT_DOUBLE_EQ(next.getNumber("audio.volume"), 0.4) << "the player's other settings stay";
    GraphicsSettings fresh;
    fresh.setSkybox(library.find<Material>(palette::kSkyDay));
    applySkySetting(next, library, fresh, log);
    EXPECT_EQ(fresh.skybox(), library.find<Material>(palette::kSkyDusk));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SkyChoiceTest, NothingStoredOrANameThatIsNoSkyLeavesTheSkyInForce) {
    struct Case {
        const char* what;
        const char* file;
        bool warns;
    };
    const Case cases[] = {
        {"nothing stored", R"({})", false},
        {"an unknown name", R"({"sky": "skyMars"})", true},
        {"a material that is no sky", R"({"sky": "asphalt"})", true},
        {"not a name", R"({"sky": 3})", true},
    };
    for (const Case& c : cases) {
        test::writeBytes(user, c.file);
        (void)log.take();
        // The log was emptied just before, so the count below covers loading and applying for this
        // case alone.
        const Settings settings = load();
        graphics.setSkybox(library.find<Material>(palette::kSkyDay));
        applySkySetting(settings, library, graphics, log);
        EXPECT_EQ(graphics.skybox(), library.find<Material>(palette::kSkyDay)) << c.what;
        ASSERT_EQ(log.lines().size(), c.warns ? 1u : 0u) << c.what;
        if (c.warns) {
            EXPECT_NE(log.lines()[0].text.find("settings.json"), std::string::npos) << log.lines()[0].text;
        }
    }
}

TEST_F(SkyChoiceTest, ABrokenSettingsFileIsNotOverwritten) {
    test::writeBytes(user, "{ not json");
    Settings settings = load();
    (void)log.take();
    // The load's own messages are already taken, so the single line counted below comes from the
    // refused store.
    EXPECT_FALSE(storeSkySetting(settings, graphics, log));
    EXPECT_EQ(test::readBytes(user), "{ not json");
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace sw
