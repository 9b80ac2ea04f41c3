// The level prefabs load through the real loader, and their references, triggers and buttons are wired.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/Widgets.h"
#include "game/ads/ReklamInterstitial.h"
#include "game/ads/odullu.h"
#include "game/levels/CollisionItemCar.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/ParkingTrigger.h"
#include "game/levels/SuccessPanels.h"
#include "game/levels/TriggerFrontBack.h"
#include "game/levels/kargo.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

// One level built from the four prefabs, the bay's manager wired to the menus by overrides.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Level0", "children": [
    {"prefab": "level_menus", "name": "Menus"},
    {"prefab": "parking_bay", "name": "Bay", "transform": {"position": [0, 0, 20]},
     "overrides": {
       "Manager:ParkingManager.FinishMenu": {"ref": "Level0/Menus/FinishMenu"},
       "Manager:ParkingManager.FailedMenu": {"ref": "Level0/Menus/FailedMenu"},
       "Manager:ParkingManager.TimerCountMen": {"ref": "Level0/Menus/TimerCountMen"},
       "Manager:ParkingManager.CountDownText": {"ref": "Level0/Menus/TimerCountMen/CountDownText", "component": "Text"},
       "Manager:ParkingManager.Helper": {"ref": "Level0/Menus/Helper"},
       "Manager:ParkingManager.star3": {"ref": "Level0/Menus/FinishMenu/star3"}
     }},
    {"prefab": "cargo_zone", "name": "Zone", "transform": {"position": [10, 0, 0]}},
    {"prefab": "obstacles", "name": "Obstacles", "transform": {"position": [0, 0, -10]}}
  ]}
]})";

class LevelPrefabsTest : public ::testing::Test {
protected:
    // The resources and the log are handed to the loader before load(), so that they are in place
    // while the prefabs are built.
    LevelPrefabsTest() : world(log), store(log) {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        world.addService(store);
        addDefaultResources(resources);
        loader.setResources(&resources);
        loader.setLog(&log);
        writeBytes(folder / "level.json", kLevel);
        LoadError error;
        auto built = loader.load(world, "dozer", folder / "level.json", error);
        EXPECT_TRUE(error.empty()) << error.text();
        // A failed load leaves the world empty, with the error reported above. No frame has run
        // yet, so tests that need started components run one themselves.
        if (built) activateScene(world, std::move(built));
    }
    ~LevelPrefabsTest() override {
        world.unloadAllScenes();
        world.removeService(store);
    }

    // A missing object and a missing component both give null, so one check covers path and type.
    template <class T>
    T* at(const std::string& path) const {
        Object* o = world.find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    TempFolder folder;
    Log log;
    World world;
    ProgressStore store;
    TypeRegistry types;
    ResourceLibrary resources;
    // The second argument is the folder where the loader looks up names such as "parking_bay", so
    // the tests read the real prefab files.
    SceneLoader loader{types, SITEWORK_CONTENT_DIR "/prefabs"};
};

TEST_F(LevelPrefabsTest, TheBayTriggersAreWiredToTheBaysManager) {
    auto* manager = at<ParkingManager>("Level0/Bay/Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().tag(), "Manager");
    // ParkRenderer comes from the bay prefab itself, as kLevel does not override it, while
    // FinishMenu points into a sibling prefab through an override.
    EXPECT_EQ(manager->ParkRenderer.get(), at<MeshRenderer>("Level0/Bay/Marking"));
    EXPECT_EQ(manager->FinishMenu.get(), world.find("Level0/Menus/FinishMenu"));
    // The numbers run from 1 to 4, front pair before rear and left before right. A prefab with two
    // wheels swapped would still load, so each number is checked by its object's name.
    const std::pair<const char*, int> wheels[] = {
        {"WheelFrontLeft", 1}, {"WheelFrontRight", 2}, {"WheelRearLeft", 3}, {"WheelRearRight", 4}};
    for (const auto& [name, number] : wheels) {
        SCOPED_TRACE(name);
        auto* t = at<ParkingTrigger>(std::string("Level0/Bay/") + name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->tNum, number);
        EXPECT_EQ(t->tManager.get(), manager);
        EXPECT_TRUE(t->gameObject().getComponent<BoxCollider>()->isTrigger());
    }
    auto* front = at<TriggerFrontBack>("Level0/Bay/FrontTrigger");
    auto* back = at<TriggerFrontBack>("Level0/Bay/BackTrigger");
    ASSERT_TRUE(front && back);
    // Both triggers share one component type and are told apart by this field, so a wrong value
    // would make one end of the bay report as the other.
    EXPECT_EQ(front->triggerType, TriggerType::Front);
    EXPECT_EQ(back->triggerType, TriggerType::Back);
    EXPECT_EQ(front->manager.get(), manager);
    EXPECT_EQ(back->manager.get(), manager);
}

TEST_F(LevelPrefabsTest, TheCargoZoneAndObstaclesCarryTheirParts) {
    auto* zone = at<kargo>("Level0/Zone");
    ASSERT_NE(zone, nullptr);
    // Only a positive count is asked for, so the prefab's number can change without touching the
    // test.
    EXPECT_GT(zone->kargosayisi, 0);
    EXPECT_EQ(zone->myPrefab.get(), world.find("Level0/Zone/Marker"));
    EXPECT_TRUE(zone->gameObject().getComponent<BoxCollider>()->isTrigger());

    EXPECT_NE(at<CollisionItem>("Level0/Obstacles/Cone"), nullptr);
    EXPECT_NE(at<CollisionItem>("Level0/Obstacles/Barrier"), nullptr);
    auto* car = at<CollisionItemCar>("Level0/Obstacles/ParkedCar");
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->AlarmLights.size(), 2u);
    EXPECT_EQ(car->AlarmLights[0].get(), at<Light>("Level0/Obstacles/ParkedCar/AlarmLightLeft"));
    EXPECT_EQ(car->AlarmLights[1].get(), at<Light>("Level0/Obstacles/ParkedCar/AlarmLightRight"));
    ASSERT_NE(car->gameObject().getComponent<AudioSource>(), nullptr);
    EXPECT_EQ(car->gameObject().getComponent<AudioSource>()->clip, resources.find<AudioClip>("alarm"));
}

TEST_F(LevelPrefabsTest, TheMenuButtonsReachTheSuccessPanel) {
    // FinishMenu is still hidden in this frame, as in play before the level is finished, so its
    // panel starts only after the menu is shown below.
    world.frame(1.0f / 60.0f);
    auto* panel = at<successvinc>("Level0/Menus/FinishMenu/SuccessPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->LoadingTXT.get(), at<Text>("Level0/Menus/LoadingText"));
    world.find("Level0/Menus/FinishMenu")->setActive(true);  // the finish: the panel starts
    world.frame(1.0f / 60.0f);
    // No override in kLevel sets this reference: the panel finds the bay's manager by itself once
    // it runs, here within the one frame.
    EXPECT_EQ(panel->manager.get(), at<ParkingManager>("Level0/Bay/Manager"));

    Object& helper = *world.find("Level0/Menus/Helper");
    EXPECT_FALSE(helper.activeSelf());
    at<Button>("Level0/Menus/FinishMenu/SuccessPanel/Help")->click();
    EXPECT_TRUE(helper.activeSelf());

    at<Button>("Level0/Menus/FinishMenu/SuccessPanel/Continue")->click();
    // The store starts empty, so both numbers read 0 before the click and 1 after it. The world
    // has no scene manager, so the level scene stays in place meanwhile.
    EXPECT_EQ(store.getInt(modeKeys(Mode::Crane).levelIdKey), 1);
    EXPECT_EQ(store.getInt(modeKeys(Mode::Crane).levelNumKey), 1);
}

// The failure menu's buttons call the panel inside the finish menu, so they must work on a
// component that is inactive and has not been started.
TEST_F(LevelPrefabsTest, TheFailureMenuRetriesThroughThePanelWhileTheFinishMenuIsHidden) {
    world.frame(1.0f / 60.0f);
    world.find("Level0/Menus/FailedMenu")->setActive(true);
    ASSERT_FALSE(world.find("Level0/Menus/FinishMenu")->activeSelf());
    (void)log.take();
    // The log was emptied just before, so the messages below come from these clicks. The fixture
    // registers no scene manager, so each load request ends as a log line that names the scene it
    // wanted.
    at<Button>("Level0/Menus/FailedMenu/Retry")->click();
    EXPECT_TRUE(log.contains("no scene manager to load \"dozer\""));  // the reload was asked for
    at<Button>("Level0/Menus/FailedMenu/Exit")->click();
    EXPECT_TRUE(log.contains("no scene manager to load \"giris\""));
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

TEST_F(LevelPrefabsTest, BothMenusCarryTheInterstitialAndAHintVideo) {
    for (const char* menu : {"Level0/Menus/FinishMenu", "Level0/Menus/FailedMenu"}) {
        SCOPED_TRACE(menu);
        const std::string root = menu;
        auto* interstitial = at<ReklamInterstitial>(root + "/Interstitial");
        auto* rewarded = at<odulluiki>(root + "/Rewarded");
        ASSERT_TRUE(interstitial && rewarded);
        // This is the same object that the panel's Help button opens, and it lies outside both
        // menus.
        EXPECT_EQ(rewarded->gir.get(), world.find("Level0/Menus/Helper")) << "the reward shows the level's hints";
        // Only the presence of a handler is checked; the buttons are not clicked, so no advert is
        // asked for.
        EXPECT_FALSE(at<Button>(root + "/AdvertButton")->onClick.empty());
        EXPECT_FALSE(at<Button>(root + "/HintVideoButton")->onClick.empty());
    }
}

}  // namespace
}  // namespace sw::test
