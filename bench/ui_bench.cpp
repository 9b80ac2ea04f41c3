// The interface's share of a frame: both layout passes and the draw list of a HUD-sized canvas
// (panels of images, labels and buttons), once with the hierarchy still (the kept tree is reused)
// and once with a panel shown and hidden every frame (the tree is found again each pass).
// Reports the time per frame (one iteration) and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace sw;

constexpr int kPanels = 8;
constexpr int kWidgetsPerPanel = 8;  // 64 widgets, about a mode's HUD

struct Hud {
    Log log;
    World world{log};
    Scene& scene = world.createScene("hud");
    UiSystem ui;
    UiDrawList list;
    std::vector<Object*> panels;

    Hud() {
        log.setEcho(false);
        world.addService(ui);
        Object& canvas = scene.createObject("Canvas");
        canvas.addComponent<Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            Object& panel = scene.createObject("Panel" + std::to_string(p), &canvas);
            place(panel, {0.1f * static_cast<float>(p), 0.0f}, {0.1f * static_cast<float>(p + 1), 1.0f});
            for (int w = 0; w < kWidgetsPerPanel; ++w) {
                Object& widget = scene.createObject("Widget" + std::to_string(w), &panel);
                place(widget, {0.0f, 0.12f * static_cast<float>(w)}, {1.0f, 0.12f * static_cast<float>(w + 1)});
                widget.addComponent<Image>();
                if (w % 2 == 0) widget.addComponent<Button>();
                Object& label = scene.createObject("Label", &widget);
                place(label, {0.0f, 0.0f}, {1.0f, 1.0f});
                label.addComponent<Text>().text = "Label " + std::to_string(w);
            }
            panels.push_back(&panel);
        }
    }

    static void place(Object& o, Vec2 anchorMin, Vec2 anchorMax) {
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.sizeDelta = {};
    }

    // One frame's interface work: the input pass, the pass for drawing, the draw list.
    void frame() {
        ui.onFramePhase(FramePhase::Input, world);
        ui.onFramePhase(FramePhase::AfterLate, world);
        ui.buildDrawList(list);
    }
};

void run(benchmark::State& state, bool togglePanel) {
    Hud hud;
    for (int i = 0; i < 10; ++i) hud.frame();  // texts laid out, lists at their size
    std::size_t frames = 0, allocations = 0;
    for (auto _ : state) {
        if (togglePanel) hud.panels.back()->setActive(frames % 2 == 0);
        test::AllocationCounter counter;
        hud.frame();
        allocations += counter.count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_UiFrameStillHierarchy(benchmark::State& state) { run(state, false); }
void BM_UiFramePanelToggledEveryFrame(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_UiFrameStillHierarchy);
BENCHMARK(BM_UiFramePanelToggledEveryFrame);

}  // namespace

BENCHMARK_MAIN();
