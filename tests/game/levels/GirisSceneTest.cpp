#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/scene/DataAssets.h"
#include "engine/scene/EngineTypes.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/GameTypes.h"
#include "game/levels/LevelSelectList.h"
#include "game/levels/ProgressKeys.h"
#include "game/loading/vo_SceneLoader.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

const std::filesystem::path kContent = SITEWORK_CONTENT_DIR;

// The menu scene from content/scenes/giris.json, with the game's resources and scene list asset;
// the mode scenes are small stand-ins.
struct GirisRig {
    TempFolder folder;
    Log log;
    World world{log};
    TypeRegistry types;
    ResourceLibrary resources;
    SceneLoader loader{types, kContent / "prefabs"};
    std::unique_ptr<SceneManager> scenes;
    DataAssets assets{kContent / "resources", log};
    ProgressStore store{log};
    GraphicsSettings graphics;
    UiSystem ui;
    AudioSystem audio;

    GirisRig() {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        addDefaultResources(resources);
        loader.setResources(&resources);
        loader.setLog(&log);
        SceneList list;
        list.add("giris", kContent / "scenes" / "giris.json");
        for (const ModeKeys& k : kModeKeys) {
            const auto file = folder / (std::string(k.sceneName) + ".json");
            writeBytes(file, R"({"objects": [{"name": "Level0"}]})");
            list.add(std::string(k.sceneName), file);
        }
        scenes = std::make_unique<SceneManager>(world, loader, std::move(list));
        scenes->setDeterministic(true);
        for (WorldService* s : std::initializer_list<WorldService*>{scenes.get(), &assets, &store, &resources,
                                                                    &graphics, &ui, &audio})
            world.addService(*s);
    }
    // Loads the menu with the store as it is now.
    void openMenu() {
        ASSERT_TRUE(scenes->loadScene("giris")) << (log.lines().empty() ? "" : log.lines().back().text);
        scenes->applyPending();
        world.frame(1.0f / 60.0f);
    }
    [[nodiscard]] Object& at(const std::string& path) const {
        Object* o = world.find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    void click(const std::string& path) {
        Button* b = at(path).getComponent<Button>();
        ASSERT_TRUE(b) << path;
        b->press();
        b->click();
        b->release();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
};

TEST(GirisScene, LoadsWithFourModeListsAndTheLoadingScreenHidden) {
    GirisRig rig;
    rig.openMenu();
    EXPECT_EQ(rig.scenes->activeSceneName(), "giris");
    EXPECT_FALSE(rig.at("Canvas/Loader/Screen").activeSelf());
    const std::pair<const char*, std::size_t> cards[] = {{"Crane", 8}, {"Forklift", 8}, {"Tractor", 8}, {"Dozer", 8}};
    for (const auto& [card, levels] : cards) {
        Object& c = rig.at(std::string("Canvas/Cards/") + card);
        auto* list = dynamic_cast<LevelSelectList*>(c.getComponentByTypeName(card == std::string("Dozer") ? "LevelSelect"
                                                                             : card == std::string("Crane") ? "LevelSelectvinc"
                                                                             : card == std::string("Forklift") ? "LevelSelectForklift"
                                                                                                               : "LevelSelectTraktor"));
        ASSERT_TRUE(list) << card;
        EXPECT_EQ(list->bestTime.size(), levels);
        EXPECT_EQ(list->Locks.size(), levels - 1) << "level 0 has no lock: the loader always accepts it";
        for (const auto& t : list->bestTime) EXPECT_EQ(t->text, "00:00");
    }
    EXPECT_TRUE(rig.at("Canvas/Cards/Crane/Levels/Level1/Lock").activeSelf()) << "fresh store: crane level 1 locked";
    EXPECT_FALSE(rig.at("Canvas/Cards/Dozer/Levels/Level3/Lock").activeSelf()) << "dozer levels are all open";
}

TEST(GirisScene, StoredProgressShowsOnTheListsAndOpensTheLevels) {
    GirisRig rig;
    rig.store.setInt("TruckLevelNumvinc", 2);
    rig.store.setInt(starKey(Mode::Crane, 1), 2);
    rig.store.setFloat(minutesKey(Mode::Crane, 1), 1.0f);
    rig.store.setFloat(secondsKey(Mode::Crane, 1), 7.5f);
    rig.openMenu();
    EXPECT_FALSE(rig.at("Canvas/Cards/Crane/Levels/Level1/Lock").activeSelf());
    EXPECT_FALSE(rig.at("Canvas/Cards/Crane/Levels/Level2/Lock").activeSelf());
    EXPECT_TRUE(rig.at("Canvas/Cards/Crane/Levels/Level3/Lock").activeSelf());
    EXPECT_EQ(rig.at("Canvas/Cards/Crane/Levels/Level1/BestTime").getComponent<Text>()->text, "01:07");
    EXPECT_TRUE(rig.at("Canvas/Cards/Crane/Levels/Level1/Star2").activeSelf());
    EXPECT_FALSE(rig.at("Canvas/Cards/Crane/Levels/Level1/Star3").activeSelf());
    for (const char* other : {"Forklift", "Tractor", "Dozer"})
        EXPECT_FALSE(rig.at(std::string("Canvas/Cards/") + other + "/Levels/Level1/Star1").activeSelf())
            << other << " keeps its own records";

    rig.click("Canvas/Cards/Crane/Levels/Level3");
    EXPECT_FALSE(rig.at("Canvas/Loader/Screen").activeSelf()) << "level 3 is still locked";
    rig.click("Canvas/Cards/Crane/Levels/Level2");
    EXPECT_EQ(rig.store.getInt("TruckLevelIDvinc"), 2);
    EXPECT_TRUE(rig.at("Canvas/Loader/Screen").activeSelf());
    EXPECT_EQ(rig.at("Canvas/Loader/Screen/Title").getComponent<Text>()->text, "Mobile Crane");
    rig.frames(200);
    EXPECT_TRUE(rig.at("Canvas/Loader/Screen/PressAnyKey").activeSelf()) << "the crane entry waits for a key";
    rig.world.input().keyEvent(KeyCode::Space, true);
    rig.frames(1);
    rig.world.input().keyEvent(KeyCode::Space, false);
    rig.frames(40);
    EXPECT_EQ(rig.scenes->activeSceneName(), "vinc");
}

TEST(GirisScene, SettingsButtonsReachTheirComponents) {
    GirisRig rig;
    rig.openMenu();
    rig.click("Canvas/Settings/SkyDusk");
    EXPECT_EQ(rig.graphics.skybox(), rig.resources.find<Material>("skyDusk"));
    rig.click("Canvas/Settings/QualityLow");
    EXPECT_EQ(rig.graphics.qualityLevel(), 0);
    rig.click("Canvas/Settings/UnlockDozer");
    EXPECT_EQ(rig.store.getInt("TruckLevelNum"), 30);
    EXPECT_TRUE(rig.at("Adverts").activeSelf());
    rig.click("Canvas/Settings/NoAds");
    EXPECT_EQ(rig.store.getInt("ads"), 1);
    rig.click("Canvas/HideHelp");
    EXPECT_FALSE(rig.at("Canvas/Help").activeSelf());
    rig.click("Canvas/ShowHelp");
    EXPECT_TRUE(rig.at("Canvas/Help").activeSelf());
    rig.click("Canvas/Settings/Quit");
    EXPECT_TRUE(rig.world.quitRequested());

    rig.openMenu();
    EXPECT_FALSE(rig.at("Adverts").activeSelf()) << "the next menu hides the adverts";
    EXPECT_TRUE(rig.log.contains("reklamlar kaldırıldı"));
}

}  // namespace
}  // namespace sw::test
