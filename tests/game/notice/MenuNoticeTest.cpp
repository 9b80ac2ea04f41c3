/*
 * Checks the menu notice against real files. Each test first decides what the store file and the
 * scene list contain, then calls start(), which opens both, builds the notice with its panel and
 * runs one frame. Preparing the store file has to come first, because a damaged file is dealt with
 * when the store is opened. The tests then read the panel's visibility and text, and call Restore
 * and Close, whose effects show in the store as well as on the panel.
 */
#include "game/notice/MenuNotice.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/DataAssets.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

// Lists all four modes the menu looks for, so the scene list gives the notice nothing to report.
constexpr const char* kAllModes =
    R"({"type": "vo_SceneLoaderManager", "fields": {"List": [{"SceneName": "vinc"}, {"SceneName": "forklift"},
        {"SceneName": "traktor"}, {"SceneName": "dozer"}]}})";

// The menu's notice over a real store file and a scene list asset, both in a temp folder.
class MenuNoticeTest : public ::testing::Test {
protected:
    MenuNoticeTest() { log.setEcho(false); }
    ~MenuNoticeTest() override {
        // The store and the assets are declared after the world and so are destroyed before it.
        // The scenes go first, then the services are taken out of the world, so that it keeps no
        // reference to a destroyed object. The null checks cover a test that never got through
        // start().
        world.unloadAllScenes();
        if (store) world.removeService(*store);
        if (assets) world.removeService(*assets);
    }
    // Opens the store and the assets, builds the notice and runs its first frame.
    void start(const std::string& sceneList) {
        fs::create_directories(folder / "resources");
        test::writeBytes(folder / "resources/SceneLoaderManager.json", sceneList);
        assets = std::make_unique<DataAssets>(folder / "resources", log);
        store = std::make_unique<ProgressStore>(path, log);
        // The notice is not handed the services directly, so both must be registered before its
        // first frame.
        world.addService(*assets);
        world.addService(*store);
        Scene& scene = world.createScene("giris");
        Object& root = scene.createObject("MenuNotice");
        Object& panel = scene.createObject("Panel", &root);
        // Starts hidden, so a visible panel means that the notice itself opened it.
        panel.setActive(false);
        notice = &root.addComponent<MenuNotice>();
        notice->panel = &panel;
        notice->message = &scene.createObject("Message", &panel).addComponent<Text>();
        notice->restoreButton = &scene.createObject("Restore", &panel);
        world.frame(1.0f / 60.0f);
    }
    [[nodiscard]] bool shown() const { return notice->panel->activeSelf(); }
    [[nodiscard]] const std::string& text() const { return notice->message->text; }

    Log log;
    World world{log};
    TempFolder folder;
    // Built from folder, so it must stay declared after it.
    fs::path path = folder / "progress.db";
    std::unique_ptr<DataAssets> assets;
    std::unique_ptr<ProgressStore> store;
    MenuNotice* notice = nullptr;
};

TEST_F(MenuNoticeTest, StaysHiddenWhenAllIsWell) {
    { ProgressStore(path, log).setInt("Coins", 3); }
    start(kAllModes);
    EXPECT_FALSE(shown()) << text();
}

// The player learns in the game what happened to the file and where it went, and can bring back
// the last good copy from the panel.
TEST_F(MenuNoticeTest, ADamagedStoreIsExplainedAndTheLastGoodCopyRestored) {
    { ProgressStore(path, log).setInt("Coins", 3); }
    // Overwrites the file after a store has saved Coins = 3 and closed, so a good copy exists to
    // go back to.
    test::writeBytes(path, "garbage in place of the progress file");
    start(kAllModes);
    ASSERT_TRUE(shown());
    // The text must name the place the damaged file was moved to, as the store reports it.
    EXPECT_NE(text().find(store->status().movedTo.string()), std::string::npos) << text();
    EXPECT_TRUE(notice->restoreButton->activeSelf());

    notice->Restore();
    EXPECT_EQ(store->getInt("Coins"), 3);
    EXPECT_NE(text().find("restored"), std::string::npos) << text();
    EXPECT_FALSE(notice->restoreButton->activeSelf()) << "restored once is enough";

    notice->Close();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(store->playerNotice().empty()) << "a read notice is not shown again";
}

TEST_F(MenuNoticeTest, AModeWithoutASceneListEntryIsNamedInsteadOfASilentButton) {
    // Forklift and traktor are not listed. Dozer is listed, but its SkipType is not accepted, so
    // it counts as missing too.
    start(R"({"type": "vo_SceneLoaderManager", "fields": {"List": [{"SceneName": "vinc"}, {"SceneName": "dozer",
             "SkipType": "Sometimes"}]}})");
    ASSERT_TRUE(shown());
    EXPECT_NE(text().find("no entry for forklift, traktor, dozer"), std::string::npos) << text();
    // The store is in order here, so there is nothing to restore and the button stays hidden.
    EXPECT_FALSE(notice->restoreButton->activeSelf());
}

TEST_F(MenuNoticeTest, AnUnreadableSceneListIsSaid) {
    // Not valid JSON, so the whole list is lost and one general message is expected in place of
    // the missing modes' names.
    start("{ not json");
    ASSERT_TRUE(shown());
    EXPECT_NE(text().find("no level can be opened"), std::string::npos) << text();
}

}  // namespace
}  // namespace sw::test
