// The way through a mode scene with the real scene manager: the panels' buttons reload the scene or
// return to the menu, and the activator of the reloaded scene opens the stored level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/SuccessPanels.h"
#include "game/shared/ProgressKeys.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

// A mode scene: an activator over levels Level0..Level(n-1), a manager and the mode's panel.
std::string modeScene(const std::string& activator, const std::string& panel, int levels) {
    std::string refs;
    std::string children;
    for (int i = 0; i < levels; ++i) {
        const std::string name = "Level" + std::to_string(i);
        // The comma goes before each entry but the first, so two levels give {"ref":
        // "Levels/Level0"}, {"ref": "Levels/Level1"}. The path starts at the holder because the
        // level objects are its children.
        refs += std::string(i ? ", " : "") + R"({"ref": "Levels/)" + name + R"("})";
        children += std::string(i ? ", " : "") + R"({"name": ")" + name + R"("})";
    }
    // The panel must stay the first component of its object, because panel() takes
    // components().front(). The manager carries its tag because no field of the panel refers to it
    // here: the panel looks it up at run time.
    return R"({"objects": [
      {"name": "Levels", "components": [{"type": ")" + activator + R"(", "fields": {"Levels": [)" + refs + R"(]}}],
       "children": [)" + children + R"(]},
      {"name": "Manager", "tag": "Manager", "components": [{"type": "ParkingManager"}]},
      {"name": "LoadingText", "components": [{"type": "Text", "fields": {"text": ""}}]},
      {"name": "Panel", "components": [{"type": ")" + panel + R"(",
        "fields": {"LoadingTXT": {"ref": "LoadingText", "component": "Text"}}}]}
    ]})";
}

struct ModeCase {
    Mode mode;
    const char* activator;
    const char* panel;
};

// Two tests take the dozer as kModes[3], so a new mode belongs after it or those indices must
// change.
const ModeCase kModes[] = {
    {Mode::Crane, "LevelLoadervinc", "successvinc"},
    {Mode::Forklift, "LevelLoaderForklift", "successforklift"},
    {Mode::Tractor, "LevelLoaderTraktor", "SuccessTraktor"},
    {Mode::Dozer, "LevelLoaderDozer", "Success"},
};

class LevelFlowTest : public ::testing::Test {
protected:
    // The types are registered before any scene is loaded, since the loader builds components
    // through this registry. The menu scene is listed here as the target of the ways out; open()
    // adds the mode's own scene.
    LevelFlowTest() : world(log), store(log) {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        world.addService(store);
        writeBytes(folder / "giris.json", R"({"objects": [{"name": "Menu"}]})");
        scenes.add("giris", folder / "giris.json");
    }
    // The scenes go first, while the store and the scene manager are still registered for their
    // components. The manager is null when no scene was opened.
    ~LevelFlowTest() override {
        world.unloadAllScenes();
        if (manager) world.removeService(*manager);
        world.removeService(store);
    }

    // Writes the mode's scene with the given number of levels and opens it.
    void open(const ModeCase& c, int levels) {
        const std::string name(modeKeys(c.mode).sceneName);
        writeBytes(folder / (name + ".json"), modeScene(c.activator, c.panel, levels));
        scenes.add(name, folder / (name + ".json"));
        // The assignment destroys the manager of the previous mode, so a test that opens several
        // modes takes it out of the world before it calls open() again.
        manager = std::make_unique<SceneManager>(world, loader, scenes);
        world.addService(*manager);
        ASSERT_TRUE(manager->loadScene(name)) << log.lines().back().text;
        // loadScene() only queues the request; applying it here puts the scene in place before the
        // first frame instead of at the end of one.
        manager->applyPending();
        frames(2);  // start, then the panel's end-of-frame look-up of the manager
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    // The level objects that are active in the loaded scene, as their indices.
    std::vector<int> activeLevels() const {
        std::vector<int> out;
        Object* holder = world.find("Levels");
        if (!holder) return out;
        for (std::size_t i = 0; i < holder->children().size(); ++i)
            if (holder->children()[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    SuccessPanel& panel() const {
        auto* p = dynamic_cast<SuccessPanel*>(world.find("Panel")->components().front().get());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    std::string sceneName() const { return world.activeScene() ? world.activeScene()->name() : ""; }

    // Declaration order matters: world and store take the log, loader takes types, and the
    // manager, declared last, is destroyed before the world, loader and list it was built from.
    TempFolder folder;
    Log log;
    World world;
    ProgressStore store;
    TypeRegistry types;
    SceneLoader loader{types};
    SceneList scenes;
    std::unique_ptr<SceneManager> manager;
};

// Both stored numbers start at 2 with four levels, so Continue has a next level to open: the index
// goes from 2 to 3 and so does the unlock count.
TEST_F(LevelFlowTest, ContinueOpensTheNextLevelOfEveryMode) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.panel);
        store.deleteAll();
        const ModeKeys& keys = modeKeys(c.mode);
        store.setInt(keys.levelIdKey, 2);
        store.setInt(keys.levelNumKey, 2);
        open(c, 4);
        EXPECT_EQ(activeLevels(), std::vector<int>{2});
        panel().Continue();
        frames(2);  // the swap at the end of the first frame, then the new scene starts
        EXPECT_EQ(sceneName(), keys.sceneName);
        EXPECT_EQ(activeLevels(), std::vector<int>{3});
        EXPECT_EQ(store.getInt(keys.levelIdKey), 3);
        EXPECT_EQ(store.getInt(keys.levelNumKey), 3);
        world.unloadAllScenes();
        world.removeService(*manager);
    }
}

TEST_F(LevelFlowTest, ContinueOnTheLastLevelReturnsToTheMenu) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.panel);
        store.deleteAll();
        const ModeKeys& keys = modeKeys(c.mode);
        // With three levels the last index is 2, so going on would ask for index 3, which the
        // activator cannot open.
        store.setInt(keys.levelIdKey, 2);
        store.setInt(keys.levelNumKey, 3);
        open(c, 3);
        panel().Continue();
        frames(2);  // straight to the menu: the mode scene is not reloaded into an empty level
        EXPECT_EQ(sceneName(), kMenuSceneName);
        EXPECT_FALSE(log.contains("outside the")) << "no out-of-range index is stored or read";
        EXPECT_EQ(store.getInt(keys.levelIdKey), 2) << "the index stays on the last level";
        EXPECT_EQ(store.getInt(keys.levelNumKey), 4) << "the unlock still counts";
        world.unloadAllScenes();
        world.removeService(*manager);
    }
}

TEST_F(LevelFlowTest, RetryOpensTheSameLevelAndShowsLoadingWhereThePanelDoes) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.panel);
        store.deleteAll();
        store.setInt(modeKeys(c.mode).levelIdKey, 1);
        open(c, 3);
        panel().Retry();
        // The crane and dozer panels leave the text empty. The check comes before any frame,
        // because the swap replaces this text object with a fresh one.
        const bool showsLoading = c.mode == Mode::Forklift || c.mode == Mode::Tractor;
        EXPECT_EQ(world.find("LoadingText")->getComponent<Text>()->text, showsLoading ? "Loading..." : "");
        frames(1);
        EXPECT_EQ(world.find("LoadingText")->getComponent<Text>()->text, "");  // the fresh scene's text
        // The scene is already new after one frame, but its activator picks the level only when it
        // starts in the next.
        frames(1);
        EXPECT_EQ(activeLevels(), std::vector<int>{1});
        EXPECT_EQ(store.getInt(modeKeys(c.mode).levelIdKey), 1);
        world.unloadAllScenes();
        world.removeService(*manager);
    }
}

TEST_F(LevelFlowTest, ExitLoadsTheMenuWithoutTouchingTheStore) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.panel);
        store.deleteAll();
        store.setInt(modeKeys(c.mode).levelIdKey, 1);
        open(c, 3);
        // Comparing the whole store catches a write to any key, not just to the level index.
        const StoreEntries before = store.entries();
        panel().Exit();
        frames(1);
        EXPECT_EQ(sceneName(), kMenuSceneName);
        EXPECT_EQ(store.entries(), before);
        world.unloadAllScenes();
        world.removeService(*manager);
    }
}

TEST_F(LevelFlowTest, APauseSurvivesExitToTheMenu) {
    open(kModes[3], 2);
    // The unchecked cast holds because kModes[3] names Success as its panel type.
    auto& dozerPanel = static_cast<Success&>(panel());
    dozerPanel.durdur();
    dozerPanel.Exit();
    frames(1);
    EXPECT_EQ(sceneName(), kMenuSceneName);
    // The time scale belongs to the world, not to the scene, so the swap does not reset it. The
    // scene change itself goes through while game time stands still.
    EXPECT_EQ(world.time().timeScale(), 0.0f);
}

// Unlike Continue, which raises both numbers, this path moves the index from 0 to 1 and leaves the
// unlock count at 5.
TEST_F(LevelFlowTest, LevelbasariliAdvancesTheDozerIndexOnlyAndReloads) {
    store.setInt(modeKeys(Mode::Dozer).levelIdKey, 0);
    store.setInt(modeKeys(Mode::Dozer).levelNumKey, 5);
    open(kModes[3], 3);
    world.find("Manager")->getComponent<ParkingManager>()->levelbasarili();
    frames(2);
    EXPECT_EQ(activeLevels(), std::vector<int>{1});
    EXPECT_EQ(store.getInt(modeKeys(Mode::Dozer).levelIdKey), 1);
    EXPECT_EQ(store.getInt(modeKeys(Mode::Dozer).levelNumKey), 5);
}

}  // namespace
}  // namespace sw::test
