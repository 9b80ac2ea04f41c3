// Frames per second of a 200-object lit scene at 1280 x 720 through the real window and OpenGL
// renderer, per quality preset. Needs a display: run it as
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x800x24" build/bench/render_bench
// to measure Mesa's software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/backends/GlRenderer.h"
#include "engine/backends/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace sw {
namespace {

// Draws a fixed scene in a real window and times complete frames, from event pumping to buffer
// swap. The benchmark opens the window first, then sets up resources, settings, interface and
// renderer, and only then builds the scene, which looks its materials up by name. A few untimed
// frames precede the measurement, and the scene is unloaded while the renderer still exists.
constexpr int kObjects = 200;

void buildScene(Scene& scene, const ResourceLibrary& lib) {
    Object& cam = scene.createObject("Camera");
    cam.transform().setLocalPosition({0, 14, -26});
    cam.transform().lookAt({0, 0, 4});
    cam.addComponent<Camera>();
    Object& sun = scene.createObject("Sun");
    sun.transform().setLocalEulerAngles({45, -35, 0});
    auto& l = sun.addComponent<Light>();
    l.type = LightType::Directional;
    l.shadows = true;
    // Four lamps in a row at x = -12, -4, 4 and 12; with a range of 12 m, neighbouring lamps
    // overlap and many objects are lit by several.
    for (int i = 0; i < 4; ++i) {
        Object& lamp = scene.createObject("Lamp");
        lamp.transform().setLocalPosition({-12.0f + 8.0f * static_cast<float>(i), 3, 0});
        lamp.addComponent<Light>().range = 12.0f;
    }
    Object& ground = scene.createObject("Ground");
    ground.transform().setLocalScale({6, 1, 6});
    ground.addComponent<MeshRenderer>().mesh = PrimitiveMesh::Plane;
    ground.getComponent<MeshRenderer>()->material = lib.find<Material>("grass");
    const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule};
    const char* materials[] = {"machineYellow", "safetyOrange", "concrete", "steel"};
    // One fewer than kObjects, because the ground plane is the remaining one. They stand in rows
    // of 20, 2 m apart in x and 2.4 m in z, so i = 45 lands in column 5 of row 2, at x = -8 and z
    // = 0.8.
    for (int i = 0; i < kObjects - 1; ++i) {
        Object& o = scene.createObject("Object");
        o.transform().setLocalPosition({-18.0f + 2.0f * static_cast<float>(i % 20), 0.6f, -4.0f + 2.4f * static_cast<float>(i / 20)});
        o.transform().setLocalEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
        auto& r = o.addComponent<MeshRenderer>();
        // Mesh and material use the same index, so each shape always comes with the same material:
        // every box is machineYellow.
        r.mesh = kinds[i % 4];
        r.material = lib.find<Material>(materials[i % 4]);
    }
    auto& line = scene.createObject("Cable").addComponent<LineRenderer>();
    line.setPositionCount(2);
    line.setPosition(0, {-10, 6, 0});
    line.setPosition(1, {10, 6, 10});
    Object& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    Object& label = scene.createObject("Label", &canvas);
    label.addComponent<RectTransform>().sizeDelta = {600, 60};
    label.addComponent<Text>().text = "200 nesne / objects";
}

void BM_LitScene1280x720(benchmark::State& state) {
    std::string error;
    auto platform = SdlPlatform::open("render bench", 1280, 720, false, error);
    // Without a window there is nothing to measure, so the run is reported as skipped with the
    // reason and returns before touching the renderer.
    if (!platform) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    Log log;
    log.setEcho(false);
    World world(log);
    ResourceLibrary lib;
    addDefaultResources(lib);
    GraphicsSettings graphics;
    graphics.setQualityLevel(static_cast<int>(state.range(0)));
    // The second argument switches the colour grade and the light shafts (drawn from Medium up).
    const bool effects = state.range(1) != 0;
    graphics.setColourGrading(effects);
    graphics.setLightShafts(effects);
    graphics.setSkybox(lib.find<Material>("skyDay"));
    UiSystem ui;
    world.addService(ui);
    // The renderer is handed the addresses of the interface and the settings, so both are declared
    // before it and outlive it.
    GlRenderer renderer(log, &ui, &graphics);
    world.addService(renderer);
    buildScene(world.createScene("bench"), lib);
    // The drawable size in pixels can differ from the window size asked for, so the interface and
    // the viewport both use the real one.
    const Vec2 size = platform->drawableSize();
    ui.setScreenSize(size);
    renderer.setViewport(size);
    for (int i = 0; i < 3; ++i) world.frame(1.0f / 60.0f);  // warm up: textures, shadow map
    for (auto _ : state) {
        platform->pumpEvents(world.input());
        world.frame(1.0f / 60.0f);
        // Waits until the drawing is done; otherwise the loop could time little more than the
        // queueing of commands.
        glFinish();
        platform->swap();
    }
    // Frames over elapsed time: 300 iterations in 3 seconds show as 100.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = renderer.drawCalls();
    state.SetLabel(std::string(GraphicsSettings::kPresets[static_cast<std::size_t>(state.range(0))].name) +
                   (effects ? " + grade + shafts" : ""));
    // Locals are destroyed in reverse order, so without this the scene would outlive the renderer.
    world.unloadAllScenes();
}
BENCHMARK(BM_LitScene1280x720)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
