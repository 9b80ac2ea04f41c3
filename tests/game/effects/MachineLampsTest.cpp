// The machine prefabs' reversing lamps as loaded: each casts a small light, off until the machine
// backs up, shining behind it onto the ground.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/DefaultResources.h"
#include "game/effects/TailLamps.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

// The five prefabs go through the real loader with the real type registry, so what is checked is
// the lamp wiring stored in the prefab files.
TEST(MachineLamps, EveryMachineReversesWithALightBehindIt) {
    TempFolder folder;
    Log log;
    log.setEcho(false);
    World world{log};
    TypeRegistry types;
    registerEngineTypes(types);
    registerGameTypes(types);
    ResourceLibrary resources;
    addDefaultResources(resources);
    SceneLoader loader{types, SITEWORK_CONTENT_DIR "/prefabs"};
    loader.setResources(&resources);
    loader.setLog(&log);
    const char* const machines[] = {"crane_carrier_drive", "truck_semitrailer", "forklift", "tractor", "loader_backhoe"};
    // The scene is put together as JSON text, the machines named M0 to M4 and placed 30 units
    // apart along x: i = 2 gives M2, the forklift, at [60, 0, 0].
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < 5; ++i)
        scene += std::string(i ? "," : "") + R"({"prefab": ")" + machines[i] + R"(", "name": "M)" + std::to_string(i) +
                 R"(", "transform": {"position": [)" + std::to_string(i * 30) + ", 0, 0]}}";
    scene += "]}";
    std::ofstream(folder / "machines.json") << scene;
    LoadError error;
    auto loaded = loader.load(world, "machines", folder / "machines.json", error);
    ASSERT_TRUE(loaded) << error.text();
    activateScene(world, std::move(loaded));
    // Counting the visits keeps the test from passing on nothing: with no TailLamps found, the
    // checks inside the lambda would not run.
    int machinesSeen = 0;
    world.forEachActive<TailLamps>([&](TailLamps& lamps) {
        ++machinesSeen;
        const std::string who = lamps.describe();
        // A failed ASSERT returns from the lambda only, so the remaining machines are still
        // checked, and this one has already been counted.
        ASSERT_FALSE(lamps.reverseLights.empty()) << who;
        for (const Ref<Light>& light : lamps.reverseLights) {
            ASSERT_TRUE(light) << who;
            EXPECT_FALSE(light->enabled()) << who << ": off until the machine backs up";
            EXPECT_LE(light->range, 10.0f) << who << ": a small light";
            const Vec3 shines = light->transform().forward();
            // For a unit direction, z below -0.5 means within 60 degrees of straight back, and y
            // below -0.1 means at least about 6 degrees downward.
            EXPECT_LT(shines.z, -0.5f) << who << ": behind the machine (it faces +z)";
            EXPECT_LT(shines.y, -0.1f) << who << ": toward the ground";
        }
    });
    EXPECT_EQ(machinesSeen, 5);
}

}  // namespace
}  // namespace sw::test
