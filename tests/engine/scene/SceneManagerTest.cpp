/*
 * Checks when a scene change takes effect in relation to frames. A request leaves the active scene
 * in place until applyPending or the end of a frame; background loads spread reading and building
 * over several frames, and refused names or bad files leave the current scene running. The fixture
 * adds the manager to the world as a service, so world.frame drives it, and lines logged by the
 * components show how far their lifecycle has come. Deterministic mode, which one test turns off,
 * makes the number of frames predictable.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/World.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace sw {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(SITEWORK_TEST_DIR) / "engine/scene/fixtures";

// A scene file of n plain objects in a temporary folder; the name carries the process id, as ctest runs
// several of these tests at once.
std::filesystem::path writeBigScene(int n) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("sitework_big_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".json");
    // The stream closes when the function returns, so the file is complete before anyone uses the
    // path.
    std::ofstream out(file);
    out << R"({"objects": [)";
    for (int i = 0; i < n; ++i) out << (i ? "," : "") << R"({"name": "O)" << i << R"(", "components": [{"type": "Text", "fields": {"text": "big"}}]})";
    out << "]}";
    return file;
}

// makeList runs while manager is being constructed, so the big scene file is written anew for each
// test and removed again by the destructor.
class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() : world(log), loader(types, kFixtures / "prefabs"), manager(world, loader, makeList()) {
        log.setEcho(false);
        scenetest::registerTestTypes(types);
        loader.setLog(&log);
        world.addService(manager);
        // With this on, a frame waits for the background read, so tests can state exactly what is
        // done after each frame.
        manager.setDeterministic(true);
    }
    ~SceneManagerTest() override {
        // Members are destroyed in reverse order, manager before world. Unloading here lets the
        // scenes end while the manager, loader and types still exist.
        world.unloadAllScenes();
        std::error_code ec;
        // The overload taking an error_code doesn't throw when removal fails, which matters in a
        // destructor.
        if (const SceneList::Entry* big = manager.sceneList().find("big")) std::filesystem::remove(big->file, ec);
    }

    static SceneList makeList() {
        SceneList list;
        list.add("menu", kFixtures / "menu.json");
        list.add("yard", kFixtures / "yard.json");
        list.add("broken", kFixtures / "broken.json");
        list.add("big", writeBigScene(10));
        return list;
    }
    bool logged(const std::string& text) const { return log.contains(text); }

    Log log;
    World world;
    TypeRegistry types;
    SceneLoader loader;
    SceneManager manager;
};

TEST_F(SceneManagerTest, LoadRequestedInAFrameTakesEffectBeforeTheNextFrame) {
    ASSERT_TRUE(manager.loadScene("menu"));
    EXPECT_EQ(manager.activeSceneName(), "") << "a load between frames waits for applyPending";
    manager.applyPending();
    EXPECT_EQ(manager.activeSceneName(), "menu");
    world.frame(0.02f);
    (void)log.take();

    // This time the request comes from a component in the middle of a frame. Menu must survive
    // until the frame's end and be gone when frame returns.
    world.find("Menu")->getComponent<scenetest::Switcher>()->next = "yard";
    world.frame(0.02f);
    EXPECT_EQ(manager.activeSceneName(), "yard");
    EXPECT_EQ(world.find("Menu"), nullptr);
    const auto lines = log.take();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "awake yard");
    EXPECT_EQ(lines[1].text, "enable yard");
    EXPECT_FALSE(logged("start yard"));

    world.frame(0.02f);
    EXPECT_TRUE(logged("start yard"));
    // A count of 1 shows that this was the first update, so none ran in the frame in which yard
    // arrived.
    EXPECT_EQ(world.find("Yard")->getComponent<scenetest::Text>()->updates, 1);
    EXPECT_EQ(world.find("Yard/Crate2/Label")->getComponent<scenetest::Target>()->label, "two");
}

TEST_F(SceneManagerTest, ALoadBetweenFramesThatNobodyAppliesHappensAtTheNextFramesEnd) {
    manager.loadScene("menu");
    world.frame(0.02f);
    EXPECT_EQ(manager.activeSceneName(), "menu");
    EXPECT_FALSE(logged("start menu")) << "no component of the new scene ran in the frame it arrived";
    world.frame(0.02f);
    EXPECT_TRUE(logged("start menu"));
}

TEST_F(SceneManagerTest, UnknownNamesAndBadFilesAreLoggedAndChangeNothing) {
    manager.loadScene("menu");
    manager.applyPending();
    // A scene is looked up by its name in the list, so a path is refused even if it would lead to
    // a file.
    EXPECT_FALSE(manager.loadScene("../menu"));
    EXPECT_TRUE(logged("no scene named \"../menu\" in the build's scene list"));
    EXPECT_EQ(manager.loadSceneAsync("nowhere"), nullptr);
    // The list has four entries, so index 17 is out of range.
    EXPECT_FALSE(manager.loadScene(17));
    // broken is in the list, so its name is accepted, but the content is read during the request
    // itself: the failure comes back as false at once, not later from applyPending.
    EXPECT_FALSE(manager.loadScene("broken"));
    EXPECT_TRUE(logged("broken.json: at /objects/0/components/0/fields/speed: expected a number"));
    // This frame would carry out any load that a refused request had wrongly left pending.
    world.frame(0.02f);
    EXPECT_EQ(manager.activeSceneName(), "menu");
    ASSERT_NE(world.find("Menu"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadRisesHoldsAtNineTenthsAndActivatesWhenAllowed) {
    manager.loadScene("menu");
    manager.applyPending();
    // At 3 objects a frame, 10 objects take four frames, the last building just one. Building
    // covers the 0.8 between 0.1 and 0.9, so three objects add 0.24 and the last one 0.08.
    manager.setObjectsPerFrame(3);
    auto op = manager.loadSceneAsync("big");
    ASSERT_NE(op, nullptr);
    // Must be set before the load is ready, since an allowed load activates in the very frame that
    // completes it.
    op->setAllowSceneActivation(false);
    EXPECT_EQ(op->progress(), 0.0f);

    std::vector<float> progress;
    // One frame reads and four build, so the remaining five of the ten only hold. They show that
    // progress stays at 0.9 and that menu remains active for as long as activation is not allowed.
    for (int i = 0; i < 10; ++i) {
        world.frame(0.02f);
        progress.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(manager.activeSceneName(), "menu");
    }
    // Read, then 10 objects in slices of 3: 0.1, 0.34, 0.58, 0.82, 0.9, then held.
    EXPECT_FLOAT_EQ(progress[0], 0.1f);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_GT(progress[i], progress[i - 1]);
    for (std::size_t i = 4; i < progress.size(); ++i) EXPECT_FLOAT_EQ(progress[i], 0.9f);
    EXPECT_FALSE(logged("awake big")) << "a held scene is not awake yet";

    op->setAllowSceneActivation(true);
    world.frame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(manager.activeSceneName(), "big");
    EXPECT_NE(world.find("O9"), nullptr);
    EXPECT_TRUE(logged("awake big"));
}

TEST_F(SceneManagerTest, AllowedLoadActivatesInTheFrameItBecomesReady) {
    // Large enough to build yard in one frame, so the load takes two frames: one to read and one
    // for the rest.
    manager.setObjectsPerFrame(100);
    auto op = manager.loadSceneAsync("yard");
    world.frame(0.02f);  // read
    EXPECT_FALSE(op->isDone());
    world.frame(0.02f);  // built, resolved and activated at this frame's end
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(manager.activeSceneName(), "yard");
}

TEST_F(SceneManagerTest, BackgroundLoadOfABadFileFailsAndChangesNothing) {
    manager.loadScene("menu");
    manager.applyPending();
    auto op = manager.loadSceneAsync("broken");
    world.frame(0.02f);
    // A failed load also counts as done, so code that waits for isDone has to ask failed before
    // relying on the new scene.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(logged("broken.json: at /objects/0/components/0/fields/speed"));
    EXPECT_EQ(manager.activeSceneName(), "menu");
}

TEST_F(SceneManagerTest, WorkerThreadLoadCompletesWithoutTheDeterministicWait) {
    // Without the wait, the number of frames depends on the worker's speed, so only the final
    // state is checked. The loop ends as soon as the load is done and gives up after 10000 rounds,
    // at least ten seconds of sleeping.
    manager.setDeterministic(false);
    auto op = manager.loadSceneAsync("yard");
    // The worker finishes in its own time; frames go on meanwhile (a generous limit, not a timing goal).
    for (int i = 0; i < 10000 && !op->isDone(); ++i) {
        world.frame(0.001f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(manager.activeSceneName(), "yard");
}

}  // namespace
}  // namespace sw
