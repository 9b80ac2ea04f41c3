// The forklift, tractor and dozer scenes load through the real loader with every registered type, and
// each of their levels is wired to itself: one manager, its own menus, the mode's own success panel.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/Widgets.h"
#include "game/cameras/FollowCamera.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/SuccessPanels.h"
#include "game/shared/PauseMenu.h"
#include "game/shared/ProgressKeys.h"

namespace sw::test {
namespace {

struct ModeScene {
    const char* scene;     // scene name, also the file name below content/scenes
    Mode mode;
    const char* panel;     // registered type name of the mode's success panel
    const char* activator; // registered type name of the mode's level activator
    const char* select;    // the menu's loading-screen method that opens one of the mode's levels
    std::array<const char*, 8> names;  // the level names, row by row of the menu's list
};

void PrintTo(const ModeScene& m, std::ostream* os) { *os << m.scene; }

const ModeScene kScenes[] = {
    {"forklift", Mode::Forklift, "successforklift", "LevelLoaderForklift", ".SelectLevelForklift",
     {"First pallet", "Stacking", "Cone slalom", "Loading bay", "Warehouse run", "High rack", "Truck loading",
      "Night shift"}},
    {"traktor", Mode::Tractor, "SuccessTraktor", "LevelLoaderTraktor", ".SelectLevelTraktor",
     {"Field gate", "Barn bay", "Hay bales", "Farm track", "Narrow bridge", "Orchard rows", "Muddy field",
      "Harvest run"}},
    {"dozer", Mode::Dozer, "Success", "LevelLoaderDozer", ".SelectLevel",
     {"Trench parking", "Rock pit", "Dig and dump", "Site clean-up", "Ramp", "Pipe laying", "Demolition yard",
      "Big site"}},
};

// Whether o is at or below ancestor.
bool isWithin(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Every object at or below root whose tag is tag.
void collectTagged(Object& root, const std::string& tag, std::vector<Object*>& out) {
    if (root.tag() == tag) out.push_back(&root);
    for (const auto& child : root.children()) collectTagged(*child, tag, out);
}

// Every component of the registered type typeName at or below root.
void collectTyped(Object& root, const std::string& typeName, std::vector<Component*>& out) {
    for (const auto& c : root.components())
        if (c && root.getComponentByTypeName(typeName) == c.get()) out.push_back(c.get());
    for (const auto& child : root.children()) collectTyped(*child, typeName, out);
}

// The level indices that the menu's buttons ask the loading screen to open with the method ending
// in select, from every {"call": ..., "args": [i]} binding in the menu scene file.
void collectMenuLevels(const nlohmann::json& node, const std::string& select, std::vector<int>& out) {
    if (node.is_object()) {
        const auto call = node.find("call");
        const auto args = node.find("args");
        if (call != node.end() && call->is_string() && args != node.end() && args->is_array() && args->size() == 1 &&
            (*args)[0].is_number_integer()) {
            const std::string target = call->get<std::string>();
            const bool endsWithSelect = target.size() >= select.size() &&
                                        target.compare(target.size() - select.size(), select.size(), select) == 0;
            if (endsWithSelect) out.push_back((*args)[0].get<int>());
        }
        for (const auto& item : node.items()) collectMenuLevels(item.value(), select, out);
    } else if (node.is_array()) {
        for (const auto& item : node) collectMenuLevels(item, select, out);
    }
}

class ModeScenesTest : public ::testing::TestWithParam<ModeScene> {
protected:
    ModeScenesTest() : world(log), store(log) {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        world.addService(store);
        addDefaultResources(resources);
        loader.setResources(&resources);
        loader.setLog(&log);
    }
    ~ModeScenesTest() override {
        world.unloadAllScenes();
        world.removeService(store);
    }

    // Loads the scene file into the world; the loader's message on failure.
    std::string loadScene() {
        const std::string file = std::string(SITEWORK_CONTENT_DIR) + "/scenes/" + GetParam().scene + ".json";
        LoadError error;
        auto built = loader.load(world, GetParam().scene, file, error);
        if (!built) return error.empty() ? "the loader built nothing for " + file : error.text();
        activateScene(world, std::move(built));
        return {};
    }

    // The level objects of the scene's activator, in order.
    std::vector<Object*> levels() const {
        std::vector<Object*> out;
        Object* holder = world.find("LevelLoader");
        if (!holder) return out;
        auto* activator = dynamic_cast<LevelActivator*>(holder->getComponentByTypeName(GetParam().activator));
        if (!activator) return out;
        for (const Ref<Object>& level : activator->Levels) out.push_back(level.get());
        return out;
    }

    Log log;
    World world;
    ProgressStore store;
    TypeRegistry types;
    ResourceLibrary resources;
    SceneLoader loader{types, SITEWORK_CONTENT_DIR "/prefabs"};
};

TEST_P(ModeScenesTest, TheSceneFileLoads) {
    const std::string error = loadScene();
    EXPECT_TRUE(error.empty()) << error;
}

TEST_P(ModeScenesTest, EveryLevelCarriesItsOwnManagerMenusPanelAndVehicle) {
    const std::string error = loadScene();
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<Object*> list = levels();
    ASSERT_GE(list.size(), 3u) << "the " << GetParam().activator << " on \"LevelLoader\" lists too few levels";
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        Object* level = list[i];
        ASSERT_NE(level, nullptr);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(list[j], level) << "listed twice";

        std::vector<Object*> managers;
        collectTagged(*level, "Manager", managers);
        ASSERT_EQ(managers.size(), 1u) << "one object tagged \"Manager\" per level";
        auto* manager = managers[0]->getComponent<ParkingManager>();
        ASSERT_NE(manager, nullptr);
        // A manager that shows another level's menus leaves this level without a finish.
        for (Object* menu : {manager->FinishMenu.get(), manager->FailedMenu.get(), manager->Helper.get(),
                             manager->TimerCountMen.get(), manager->TimeDownMenu.get()}) {
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(isWithin(menu, level)) << menu->name() << " belongs to another level";
        }
        ASSERT_NE(manager->Controller.get(), nullptr);
        EXPECT_TRUE(isWithin(manager->Controller.get(), level));

        std::vector<Component*> panels;
        collectTyped(*manager->FinishMenu, GetParam().panel, panels);
        EXPECT_EQ(panels.size(), 1u) << "the finish menu carries the mode's panel " << GetParam().panel;
        for (const char* other : {"successvinc", "successforklift", "SuccessTraktor", "Success"}) {
            if (std::string(other) == GetParam().panel) continue;
            std::vector<Component*> wrong;
            collectTyped(*level, other, wrong);
            EXPECT_TRUE(wrong.empty()) << "another mode's panel " << other << " would advance another mode";
        }

        std::vector<Object*> players;
        collectTagged(*level, "Player", players);
        EXPECT_FALSE(players.empty()) << "no vehicle tagged \"Player\"";
    }
}

// Row i of the menu is level i: its hint opens with the level's name, a countdown runs from the fourth
// level on, the camera follows the level's own vehicle and the menus carry a pause menu.
TEST_P(ModeScenesTest, EveryLevelIsNamedInOrderFollowedAndPausable) {
    const std::string error = loadScene();
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<Object*> list = levels();
    ASSERT_EQ(list.size(), GetParam().names.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string name = GetParam().names[i];
        SCOPED_TRACE(name);
        Object& level = *list[i];
        const Object* hint = level.find("Hints/Panel/Text");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->getComponent<Text>()->text.rfind(name + ": ", 0), 0u) << hint->getComponent<Text>()->text;

        std::vector<Object*> managers;
        collectTagged(level, "Manager", managers);
        ASSERT_EQ(managers.size(), 1u);
        EXPECT_EQ(managers[0]->getComponent<ParkingManager>()->timeLimit, i >= 3) << "countdowns from level 4 on";

        const Object* camera = level.find("Camera");
        ASSERT_NE(camera, nullptr);
        const auto* follow = camera->getComponent<FollowCamera>();
        ASSERT_NE(follow, nullptr);
        ASSERT_NE(follow->target.get(), nullptr);
        EXPECT_TRUE(isWithin(&follow->target->gameObject(), &level));
        EXPECT_TRUE(follow->target->gameObject().compareTag("Player"));

        const Object* pauseObject = level.find("Menus/PauseMenu");
        ASSERT_NE(pauseObject, nullptr);
        const auto* pause = pauseObject->getComponent<PauseMenu>();
        ASSERT_NE(pause, nullptr);
        ASSERT_NE(pause->panel.get(), nullptr);
        EXPECT_FALSE(pause->panel->activeSelf()) << "the level starts running";
        ASSERT_NE(pause->help.get(), nullptr);
        EXPECT_TRUE(isWithin(pause->help.get(), &level)) << "controls help shows the level's own help";
        EXPECT_EQ(pause->blockedBy.size(), 2u) << "no pause over the finish or failure menu";
    }
}

TEST_P(ModeScenesTest, TheStoredIndexOpensOnlyThatLevel) {
    const std::string error = loadScene();
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<Object*> list = levels();
    ASSERT_FALSE(list.empty());
    const int last = static_cast<int>(list.size()) - 1;
    store.setInt(modeKeys(GetParam().mode).levelIdKey, last);
    world.frame(1.0f / 60.0f);
    for (int i = 0; i <= last; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)]->activeSelf(), i == last) << i;
}

// A menu button for a level the scene does not have would load the scene and fall back to the menu.
TEST_P(ModeScenesTest, EveryLevelTheMenuOffersExists) {
    const std::string error = loadScene();
    ASSERT_TRUE(error.empty()) << error;
    std::ifstream in(std::string(SITEWORK_CONTENT_DIR) + "/scenes/giris.json");
    ASSERT_TRUE(in) << "no menu scene";
    const nlohmann::json menu = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(menu.is_discarded()) << "the menu scene is not valid JSON";
    std::vector<int> offered;
    collectMenuLevels(menu, GetParam().select, offered);
    ASSERT_FALSE(offered.empty()) << "the menu offers no level of this mode";
    const int count = static_cast<int>(levels().size());
    for (int index : offered) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, count) << "the menu offers level " << index << " of " << count;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeScenesTest, ::testing::ValuesIn(kScenes),
                         [](const auto& test) { return std::string(test.param.scene); });

}  // namespace
}  // namespace sw::test
