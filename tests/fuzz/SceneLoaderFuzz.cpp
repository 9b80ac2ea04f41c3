// libFuzzer target: any bytes as a scene file must load or fail with a message, never crash; a
// scene that loads must save to a file that loads again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneWriter.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace {

struct Setup {
    Setup() : loader(types) {
        sw::scenetest::registerTestTypes(types);
        resources.add<sw::scenetest::Clip>("door");
        loader.setResources(&resources);
        loader.addPrefabText("Crate", R"({"name": "Crate", "children": [{"name": "Label", "components": [{"type": "Target"}]}]})");
        loader.addPrefabText("Loop", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
        loader.addPrefabText("Wide", R"({"name": "W", "children": [{"prefab": "Crate"}, {"prefab": "Crate"}, {"prefab": "Crate"}]})");
    }
    sw::TypeRegistry types;
    sw::ResourceLibrary resources;
    sw::SceneLoader loader;
};

// Builds text into a scene in world; nullptr when the file is refused.
sw::Scene* build(Setup& s, sw::World& world, std::string_view text) {
    sw::LoadError error;
    auto plan = s.loader.planText(text, "fuzz.json", error);
    if (!plan) return nullptr;
    sw::SceneBuilder builder(s.loader, std::move(plan), std::make_unique<sw::Scene>(world, "fuzz"));
    if (!builder.buildObjects(static_cast<std::size_t>(-1)) || !builder.resolve()) return nullptr;
    return &sw::activateScene(world, builder.takeScene());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    sw::Log log;
    log.setEcho(false);
    sw::World world(log);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (sw::Scene* scene = build(setup, world, text)) {
        world.frame(0.02f);
        const std::string saved = sw::saveScene(*scene, setup.types).dump();
        world.unloadAllScenes();
        if (!build(setup, world, saved)) __builtin_trap();
    }
    world.unloadAllScenes();
    return 0;
}
