// A whole crane level, headless: the "vinc" scene loaded through the scene manager with every
// service a run has (resources, UI, audio, store, settings, null renderer), then 60 simulated
// seconds at 60 frames per second with the crane worked from the touch controls: the hook released
// and the slew, boom and winch buttons held. Reports simulated seconds per wall second and the heap allocations
// per frame after the first five seconds (the steady state), counted by the global operator new
// that this program replaces. A second benchmark adds 1,000 cargo crates resting on the ground away
// from the rig, and reports the frame cost with and without them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/DataAssets.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/FrontEnd.h"
#include "engine/ui/Widgets.h"
#include "game/crane/CraneController.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace sw;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFrames = 60 * 60;        // 60 simulated seconds
constexpr int kWarmUpFrames = 5 * 60;   // the first 5 s load, start and settle
constexpr int kLevel = 0;               // "First lift"

// Everything one run of the game holds, with the crane scene loaded and its first level open.
struct CraneRun {
    // crates: cargo crates added to the crane scene, on a grid resting on the ground.
    explicit CraneRun(int crates = 0)
        : world(log), services(world), renderer(&services.ui, &services.graphics), store(log),
          assets(content() / "resources", log), loader(types, content() / "prefabs"),
          manager(world, loader, sceneList(crates)) {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        settings.load(Settings::defaultsFile(content()), {}, log);
        loader.setResources(&services.resources);
        loader.setLog(&log);
        manager.setDeterministic(true);
        world.addService(types);
        world.addService(settings);
        world.addService(store);
        world.addService(assets);
        world.addService(manager);
        world.addService(renderer);
        store.setInt("TruckLevelIDvinc", kLevel);
        loaded = manager.loadScene("vinc");
        manager.applyPending();
    }

    // Scenes go before the services their components may still reach when they are destroyed.
    ~CraneRun() {
        world.unloadAllScenes();
        std::error_code ignored;
        std::filesystem::remove(cratedScene(), ignored);
    }
    CraneRun(const CraneRun&) = delete;
    CraneRun& operator=(const CraneRun&) = delete;

    static std::filesystem::path content() { return SITEWORK_CONTENT_DIR; }

    // The crane scene with this many crates added: a copy of its file under the temporary folder.
    static std::filesystem::path cratedScene() {
        return std::filesystem::temp_directory_path() / ("sitework-crates-" + std::to_string(::getpid()) + ".json");
    }
    static SceneList sceneList(int crates) {
        SceneList list = SceneList::build(content(), {"giris", "vinc", "forklift", "traktor", "dozer"});
        if (crates == 0) return list;
        std::ifstream in(content() / "scenes" / "vinc.json");
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
        constexpr int kRow = 32;           // crates per row
        constexpr float kSpacing = 2.0f;   // m between crate centres
        constexpr float kCorner = 60.0f;   // m from the origin in x and z, clear of the rig
        constexpr float kRestHeight = 0.6f;  // half the crate's 1.2 m side, on the ground's top at 0
        for (int i = 0; i < crates; ++i)
            scene["objects"].push_back({{"prefab", "cargo_crate"},
                                        {"name", "BenchCrate"},
                                        {"transform",
                                         {{"position",
                                           {kCorner + kSpacing * static_cast<float>(i % kRow), kRestHeight,
                                            kCorner + kSpacing * static_cast<float>(i / kRow)}}}}});
        std::ofstream(cratedScene()) << scene.dump();
        list.add("vinc", cratedScene());
        return list;
    }

    // Engine on and crane mode on where the rig has those buttons (they come with the vehicle's power
    // switch), the hook released, and the slew, boom and winch buttons held down, as a player's
    // fingers would.
    bool startWorking() {
        const std::string rig = "Level" + std::to_string(kLevel) + "/Rig/";
        world.frame(kFrameSeconds);  // the level's components start
        for (const char* tap : {"Controls/TopBar/Engine", "Vehicle/Hud/StartCraneButton", "Controls/TopBar/Crane",
                                "Vehicle/Hud/CraneOnButton"})
            if (Button* b = button(rig + tap)) b->click();
        for (const char* hold : {"Controls/CranePad/SlewRight", "Controls/CranePad/BoomUp", "Controls/CranePad/HookDown"}) {
            Button* b = button(rig + hold);
            if (!b) return false;
            b->press();
        }
        // Crane mode, also where the rig has no mode button yet, so the hook key is obeyed.
        for (const char* carrier : {"Carrier", "Vehicle/Carrier"})
            if (Object* o = world.find(rig + carrier))
                if (auto* crane = o->getComponent<CraneController>()) crane->onOffCrane_Bool = true;
        if (Button* hook = button(rig + "Controls/TopBar/Hook")) {
            hook->press();
            world.frame(kFrameSeconds);
            world.frame(kFrameSeconds);
            hook->release();
        }
        return released();
    }

    // The hook hangs from the boom: the run works the winch and the rope, not only the transforms.
    [[nodiscard]] bool released() const {
        for (const char* carrier : {"Carrier", "Vehicle/Carrier"})
            if (Object* o = world.find("Level" + std::to_string(kLevel) + "/Rig/" + carrier))
                if (auto* crane = o->getComponent<CraneController>()) return !crane->onHook_Bool;
        return false;
    }

    [[nodiscard]] Button* button(const std::string& path) const {
        Object* o = world.find(path);
        return o ? o->getComponent<Button>() : nullptr;
    }

    Log log;
    World world;
    TypeRegistry types;
    FrontEnd services;
    NullRenderer renderer;
    Settings settings;
    ProgressStore store;
    DataAssets assets;
    SceneLoader loader;
    SceneManager manager;
    bool loaded = false;
};

void BM_CraneLevelSixtySeconds(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    std::size_t steadyAllocations = 0, steadyFrames = 0;
    for (auto _ : state) {
        CraneRun run;
        if (!run.loaded || !run.startWorking()) {
            state.SkipWithError("the crane scene did not load, or its first level's hook could not be released");
            return;
        }
        const double before = run.world.time().time();
        const auto start = std::chrono::steady_clock::now();
        std::optional<test::AllocationCounter> steady;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == kWarmUpFrames) steady.emplace();
            run.world.frame(kFrameSeconds);
        }
        steadyAllocations += steady->count();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += run.world.time().time() - before;
        steadyFrames += kFrames - kWarmUpFrames;
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
}
BENCHMARK(BM_CraneLevelSixtySeconds)->Unit(benchmark::kMillisecond)->Iterations(3);

// The crane level idle for 20 simulated seconds after 5 to settle, with 0 or 1,000 resting crates;
// the difference of the two us_per_frame figures is what the crates cost.
void BM_CraneLevelRestingCrates(benchmark::State& state) {
    constexpr int kSettleFrames = 5 * 60;
    constexpr int kMeasuredFrames = 20 * 60;
    double wall = 0.0;
    std::size_t frames = 0;
    for (auto _ : state) {
        CraneRun run(static_cast<int>(state.range(0)));
        if (!run.loaded) {
            state.SkipWithError("the crane scene with crates did not load");
            return;
        }
        for (int i = 0; i < kSettleFrames; ++i) run.world.frame(kFrameSeconds);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMeasuredFrames; ++i) run.world.frame(kFrameSeconds);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += kMeasuredFrames;
    }
    state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(frames);
}
BENCHMARK(BM_CraneLevelRestingCrates)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
