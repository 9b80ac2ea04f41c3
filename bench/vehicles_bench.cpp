// Cost of a frame of the crane site (the crane carrier and the truck with its semi-trailer, loaded
// from their prefabs): everything idle with the engines off, and the truck driving and steering with
// its indicators blinking, its lift moving and the outside camera orbiting.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/DefaultResources.h"
#include "game/crane/ONOFFTruckCrane.h"

namespace sw {
namespace {

constexpr float kDt = 0.02f;

// The crane site of the vehicle tests: both vehicles wired to one key map and one power switch.
std::string craneSite() {
    std::ifstream in(std::string(SITEWORK_TEST_DIR) + "/game/drive/fixtures/crane_site.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Site {
    Log log;
    World world{log};
    TypeRegistry types;
    ResourceLibrary resources;
    SceneLoader loader{types, std::string(SITEWORK_CONTENT_DIR) + "/prefabs"};
    ONOFFTruckCrane* power = nullptr;

    Site() {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        addDefaultResources(resources);
        loader.setResources(&resources);
        LoadError error;
        auto plan = loader.planText(craneSite(), "crane_site.json", error);
        if (!plan) throw std::runtime_error(error.text());
        SceneBuilder builder(loader, std::move(plan), std::make_unique<Scene>(world, "vinc"));
        if (!builder.buildObjects(1000000) || !builder.resolve()) throw std::runtime_error(builder.error().text());
        activateScene(world, builder.takeScene());
        power = world.find("Crane/Power")->getComponent<ONOFFTruckCrane>();
        for (int i = 0; i < 100; ++i) world.frame(kDt);
    }
};

void BM_CraneSiteIdle(benchmark::State& state) {
    Site site;
    for (auto _ : state) site.world.frame(kDt);
}
BENCHMARK(BM_CraneSiteIdle)->Unit(benchmark::kMicrosecond);

void BM_CraneSiteTruckDriving(benchmark::State& state) {
    Site site;
    site.power->StartTruck();
    Input& input = site.world.input();
    input.keyEvent(KeyCode::X, true);
    site.world.frame(kDt);
    input.keyEvent(KeyCode::X, false);
    for (KeyCode k : {KeyCode::W, KeyCode::D, KeyCode::PageUp}) input.keyEvent(k, true);
    for (int i = 0; i < 50; ++i) site.world.frame(kDt);
    for (auto _ : state) {
        input.mouseMotion(2.0f, 0.5f);
        site.world.frame(kDt);
    }
}
BENCHMARK(BM_CraneSiteTruckDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw
BENCHMARK_MAIN();
