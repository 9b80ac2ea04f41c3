// Loads the forklift and loader-backhoe prefabs through the scene loader with every registered type
// and the default resources, and checks that their parts are wired to the components that move them.
#include <gtest/gtest.h>

#include <fstream>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/Widgets.h"
#include "game/forklift/Moveliftcar.h"
#include "game/machines/FrontArrow.h"
#include "game/machines/RearArron.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

// The object names are the first step of the paths that the tests pass to world.find.
constexpr const char* kMachines = R"({"objects": [
  {"prefab": "forklift", "name": "Forklift"},
  {"prefab": "loader_backhoe", "name": "LoaderBackhoe", "transform": {"position": [10, 0, 0]}}
]})";

// Registers the types and default resources before any test loads a scene. The loader is built
// from the type registry, so it must stay declared after it.
struct MachinePrefabs : ::testing::Test {
    MachinePrefabs() {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        addDefaultResources(resources);
        loader.setResources(&resources);
        loader.setLog(&log);
    }
    // This body runs before the members are destroyed, so the scene's objects go while the
    // registry, resources and log still exist.
    ~MachinePrefabs() override { world.unloadAllScenes(); }

    // Loads both machines into the world's active scene; false (with the loader's message) on failure.
    bool loadMachines() {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the loader opens it.
        std::ofstream(folder / "machines.json") << kMachines;
        LoadError error;
        auto scene = loader.load(world, "machines", folder / "machines.json", error);
        if (!scene) {
            // ADD_FAILURE records the message but does not stop the test. The false result lets
            // the caller's ASSERT_TRUE do that.
            ADD_FAILURE() << error.text();
            return false;
        }
        activateScene(world, std::move(scene));
        return true;
    }

    TempFolder folder;
    Log log;
    World world{log};
    TypeRegistry types;
    ResourceLibrary resources;
    SceneLoader loader{types, SITEWORK_CONTENT_DIR "/prefabs"};
};

TEST_F(MachinePrefabs, LoadWithEveryPartWired) {
    ASSERT_TRUE(loadMachines());

    auto* lift = world.find("Forklift")->getComponent<Moveliftcar>();
    ASSERT_NE(lift, nullptr);
    // Compares addresses: the reference must lead to this very carriage, not just to some
    // transform.
    EXPECT_EQ(lift->target.get(), &world.find("Forklift/Mast/Carriage")->transform());

    auto* rear = world.find("LoaderBackhoe")->getComponent<RearArron>();
    auto* front = world.find("LoaderBackhoe")->getComponent<FrontArrow>();
    ASSERT_TRUE(rear && front);
    // Asks only that each reference is set, not which object it leads to.
    EXPECT_TRUE(rear->targetA_L && rear->targetB_R && rear->arrow0 && rear->Arrow1 && rear->Arrow2 && rear->Arrow3 &&
                rear->Arrow4 && rear->arrow5);
    EXPECT_TRUE(front->arm && front->plate && front->Det);
    EXPECT_NE(world.find("LoaderBackhoe")->getComponent<AudioSource>()->clip, nullptr) << "the engine clip resolves";
}

TEST_F(MachinePrefabs, TheirButtonsReachTheMachines) {
    ASSERT_TRUE(loadMachines());
    // Lets the components start before the angle is read, so that a change made at start is not
    // taken for the button's work.
    world.frame(0.02f);

    auto* rear = world.find("LoaderBackhoe")->getComponent<RearArron>();
    const Vec3 before = rear->Arrow2->localEulerAngles();
    int buttons = 0;
    for (Component* c : world.activeScene()->components())
        if (auto* b = dynamic_cast<Button*>(c); b && !b->onPress.empty()) ++buttons;
    // Fourteen for the backhoe, four for the loader arm and two for the mast. Further buttons may
    // be added without breaking this.
    EXPECT_GE(buttons, 14 + 4 + 2) << "every press method of the backhoe, the loader arm and the mast has a button";

    Object* boom = nullptr;
    // There is no break, so the last button with Boom in its name is used.
    for (Component* c : world.activeScene()->components())
        if (c->gameObject().name().find("Boom") != std::string::npos && dynamic_cast<Button*>(c)) boom = &c->gameObject();
    ASSERT_NE(boom, nullptr);
    boom->getComponent<Button>()->press();
    // The button stays down for 0.6 s. Either direction of movement passes, since the check only
    // asks for a different angle.
    for (int i = 0; i < 30; ++i) world.frame(0.02f);
    boom->getComponent<Button>()->release();
    EXPECT_NE(rear->Arrow2->localEulerAngles(), before);
}

}  // namespace
}  // namespace sw::test
