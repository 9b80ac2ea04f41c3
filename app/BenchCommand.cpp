// `sitework bench`: the first level of every mode played for a fixed simulated time with scripted
// input, headless (the render gather and the UI draw list included) and, when a display is there
// and --headless is not given, again in a window. Per scene it reports the frame cost (median and
// 99th percentile), simulated seconds per wall second, heap allocations per frame, peak memory and
// frames per second, as a table or as JSON (--json).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/GameRuntime.h"
#include "app/HeapCounter.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/QualityChoice.h"
#include "engine/ui/FrontEnd.h"
#include "engine/ui/Widgets.h"
#include "game/shared/ProgressKeys.h"

namespace sw::app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kWarmUpFrames = 2 * kFramesPerSecond;         // loading, Start and the first settling
constexpr int kHeadlessFrames = 30 * kFramesPerSecond;      // measured, per scene
constexpr int kWindowedFrames = 5 * kFramesPerSecond;       // measured, per scene (software GL is slow)
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr double kMicrosPerSecond = 1e6;
constexpr double kKibPerMib = 1024.0;
constexpr double kTailPercentile = 0.99;

struct SceneFigures {
    std::string scene;
    bool windowed = false;
    int frames = 0;
    double medianMicros = 0.0;
    double p99Micros = 0.0;
    double simulatedPerWall = 0.0;
    double allocationsPerFrame = 0.0;
    double peakMib = 0.0;
    double fps = 0.0;
};

// Peak resident memory of the process in MiB, from /proc (VmHWM); 0 where there is none.
double peakResidentMib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0.0;
            status >> kib;
            return kib / kKibPerMib;
        }
        status.ignore(256, '\n');
    }
    return 0.0;
}

// Starts the peak-memory count over, so each scene reports its own peak (Linux: clear_refs 5).
void resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    if (clear) clear << "5";
}

// The scripted player: keys held by a fixed timetable, and on the crane the touch controls a
// player's fingers would use (engine and crane on, the hook released, slew, boom and winch held).
class Script {
public:
    Script(World& world, std::string scene) : world_(world), scene_(std::move(scene)) { held_.reserve(kMaxHeldKeys); }

    // Feeds this frame's input, before the frame runs.
    void feed(int frame) {
        if (scene_ == "vinc") feedCrane(frame);
        else feedDriving(frame);
    }

private:
    static constexpr std::size_t kMaxHeldKeys = 8;

    // Drive 4 s, turn right 2 s, reverse 3 s, brake 1 s, and again.
    void feedDriving(int frame) {
        const int second = (frame / kFramesPerSecond) % 10;
        hold(KeyCode::W, second < 6);
        hold(KeyCode::D, second >= 4 && second < 6);
        hold(KeyCode::S, second >= 6 && second < 9);
        hold(KeyCode::LeftShift, second == 9);
    }

    void feedCrane(int frame) {
        const std::string rig = "Level0/Rig/";
        if (frame == 1) {  // the level's components have started
            for (const char* tap : {"Controls/TopBar/Engine", "Vehicle/Hud/StartCraneButton", "Controls/TopBar/Crane",
                                    "Vehicle/Hud/CraneOnButton"})
                if (Button* b = button(rig + tap)) b->click();
            if ((hook_ = button(rig + "Controls/TopBar/Hook"))) hook_->press();
        }
        if (frame == 3 && hook_) hook_->release();
        if (frame == 4)
            for (const char* pad : {"Controls/CranePad/SlewRight", "Controls/CranePad/BoomUp", "Controls/CranePad/HookDown"})
                if (Button* b = button(rig + pad)) b->press();
        // The keyboard too, so a rig without those buttons still works the crane.
        const int second = (frame / kFramesPerSecond) % 10;
        hold(KeyCode::E, second < 5);
        hold(KeyCode::R, second < 3);
        hold(KeyCode::H, second >= 5);
        hold(KeyCode::LeftShift, second >= 5);
    }

    // Feeds a key change only when the key's state changes, as a keyboard would.
    void hold(KeyCode key, bool down) {
        auto held = std::find(held_.begin(), held_.end(), key);
        if ((held != held_.end()) == down) return;
        if (down) held_.push_back(key);
        else held_.erase(held);
        world_.input().keyEvent(key, down);
    }

    [[nodiscard]] Button* button(const std::string& path) const {
        Object* o = world_.find(path);
        return o ? o->getComponent<Button>() : nullptr;
    }

    World& world_;
    std::string scene_;
    Button* hook_ = nullptr;
    std::vector<KeyCode> held_;
};

// A progress file of this run only, so the bench never touches the player's.
class ScratchStore {
public:
    ScratchStore()
        : path_(std::filesystem::temp_directory_path() / ("sitework-bench-" + std::to_string(::getpid()) + ".db")) {
        remove();
    }
    ~ScratchStore() { remove(); }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;
    [[nodiscard]] std::string path() const { return path_.string(); }

private:
    void remove() const {
        std::error_code ignored;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(path_.string() + suffix, ignored);
    }
    std::filesystem::path path_;
};

// Median, tail and totals of one run's frame times.
SceneFigures summarise(std::string scene, bool windowed, std::vector<double>& micros, std::size_t allocations) {
    SceneFigures f;
    f.scene = std::move(scene);
    f.windowed = windowed;
    f.frames = static_cast<int>(micros.size());
    if (micros.empty()) return f;
    double total = 0.0;
    for (double m : micros) total += m;
    std::sort(micros.begin(), micros.end());
    f.medianMicros = micros[micros.size() / 2];
    const auto tail = static_cast<std::size_t>(kTailPercentile * static_cast<double>(micros.size() - 1));
    f.p99Micros = micros[tail];
    const double wallSeconds = total / kMicrosPerSecond;
    f.simulatedPerWall = wallSeconds > 0.0 ? static_cast<double>(f.frames) * kFrameSeconds / wallSeconds : 0.0;
    f.fps = wallSeconds > 0.0 ? static_cast<double>(f.frames) / wallSeconds : 0.0;
    f.allocationsPerFrame = static_cast<double>(allocations) / static_cast<double>(f.frames);
    f.peakMib = peakResidentMib();
    return f;
}

using Clock = std::chrono::steady_clock;

// Plays one scene's first level headless; nothing when it cannot be opened.
std::optional<SceneFigures> benchHeadless(const GameContent& content, const std::string& scene, int frames) {
    resetPeakResident();
    ScratchStore store;
    Log log;
    log.setEcho(false);
    World world(log);
    FrontEnd services(world);
    GameRuntime runtime(world, content, services.resources, store.path());
    NullRenderer renderer(&services.ui, &services.graphics);
    renderer.setViewport({static_cast<float>(kWindowWidth), static_cast<float>(kWindowHeight)});
    services.ui.setScreenSize({static_cast<float>(kWindowWidth), static_cast<float>(kWindowHeight)});
    world.addService(renderer);
    if (!runtime.openStartScene(scene, 0)) return std::nullopt;
    Script script(world, scene);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        script.feed(i);
        world.frame(kFrameSeconds);
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(frames));
    HeapCounter heap;
    for (int i = 0; i < frames; ++i) {
        script.feed(kWarmUpFrames + i);
        const auto start = Clock::now();
        world.frame(kFrameSeconds);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const std::size_t allocations = heap.count();
    SceneFigures figures = summarise(scene, false, micros, allocations);
    world.removeService(renderer);
    return figures;
}

// Plays one scene's first level in the window: frame cost includes drawing and the buffer swap.
std::optional<SceneFigures> benchWindowed(const GameContent& content, SdlPlatform& platform, const std::string& scene,
                                          int frames) {
    resetPeakResident();
    ScratchStore store;
    Log log;
    log.setEcho(false);
    World world(log);
    FrontEnd services(world);
    GlRenderer renderer(log, &services.ui, &services.graphics);
    if (!renderer.ok()) return std::nullopt;
    world.addService(renderer);
    GameRuntime runtime(world, content, services.resources, store.path());
    // The player's preset as play applies it: a stored choice is brought into range first.
    applyQualitySetting(runtime.settings(), services.graphics,
                        machineQualityLevel(renderer.softwareRasteriser(), softwareRasteriserThreads()));
    if (!runtime.openStartScene(scene, 0)) return std::nullopt;
    Script script(world, scene);
    auto step = [&](int frame) {
        if (!platform.pumpEvents(world.input())) return false;
        const Vec2 size = platform.drawableSize();
        services.ui.setScreenSize(size);
        renderer.setViewport(size);
        script.feed(frame);
        world.frame(kFrameSeconds);
        platform.swap();
        return true;
    };
    for (int i = 0; i < kWarmUpFrames / 4; ++i)
        if (!step(i)) return std::nullopt;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(frames));
    HeapCounter heap;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        if (!step(kWarmUpFrames / 4 + i)) return std::nullopt;
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const std::size_t allocations = heap.count();
    SceneFigures figures = summarise(scene, true, micros, allocations);
    world.unloadAllScenes();
    world.removeService(renderer);
    return figures;
}

void printTable(const std::vector<SceneFigures>& all) {
    std::printf("%-9s %-9s %7s %11s %9s %13s %13s %9s %8s\n", "scene", "mode", "frames", "median us", "p99 us",
                "sim s/wall s", "allocs/frame", "peak MiB", "fps");
    for (const SceneFigures& f : all)
        std::printf("%-9s %-9s %7d %11.1f %9.1f %13.1f %13.3f %9.1f %8.1f\n", f.scene.c_str(),
                    f.windowed ? "windowed" : "headless", f.frames, f.medianMicros, f.p99Micros, f.simulatedPerWall,
                    f.allocationsPerFrame, f.peakMib, f.fps);
}

void printJson(const std::vector<SceneFigures>& all) {
    nlohmann::json out;
    out["framesPerSimulatedSecond"] = kFramesPerSecond;
    out["scenes"] = nlohmann::json::array();
    for (const SceneFigures& f : all)
        out["scenes"].push_back({{"scene", f.scene},
                                 {"mode", f.windowed ? "windowed" : "headless"},
                                 {"frames", f.frames},
                                 {"frameMicrosMedian", f.medianMicros},
                                 {"frameMicrosP99", f.p99Micros},
                                 {"simulatedSecondsPerWallSecond", f.simulatedPerWall},
                                 {"allocationsPerFrame", f.allocationsPerFrame},
                                 {"peakMemoryMiB", f.peakMib},
                                 {"fps", f.fps}});
    std::printf("%s\n", out.dump(2).c_str());
}

bool displayThere() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int benchCommand(const Options& options) {
    if (!options.positional.empty()) {
        std::fprintf(stderr, "sitework: bench takes no arguments, not '%s'\n", options.positional.front().c_str());
        return 2;
    }
    if (options.frames && *options.frames == 0) {
        std::fputs("sitework: bench needs --frames of at least 1\n", stderr);
        return 2;
    }
    std::string contentError;
    const std::optional<GameContent> content = GameContent::locate(options.content, contentError);
    if (!content) {
        std::fprintf(stderr, "sitework: %s\n", contentError.c_str());
        return 1;
    }
    std::vector<std::string> scenes;
    for (const ModeKeys& keys : kModeKeys) scenes.emplace_back(keys.sceneName);
    if (options.scene) {
        if (std::find(scenes.begin(), scenes.end(), *options.scene) == scenes.end()) {
            std::fprintf(stderr, "sitework: --scene for bench names a mode's scene (vinc, forklift, traktor, dozer), not '%s'\n",
                         options.scene->c_str());
            return 2;
        }
        scenes = {*options.scene};
    }
    auto progress = [&options](const std::string& what) {
        if (options.json) return;
        std::fprintf(stderr, "bench: %s...\n", what.c_str());
    };

    std::vector<SceneFigures> all;
    for (const std::string& scene : scenes) {
        progress(scene + " headless");
        auto figures = benchHeadless(*content, scene, options.frames.value_or(kHeadlessFrames));
        if (!figures) {
            std::fprintf(stderr, "sitework: the scene '%s' could not be opened for the bench\n", scene.c_str());
            return 1;
        }
        all.push_back(*figures);
    }
    if (!options.headless && displayThere()) {
        std::string error;
        auto platform = SdlPlatform::open("Sitework bench", kWindowWidth, kWindowHeight, false, error);
        if (!platform) {
            std::fprintf(stderr, "bench: no window (%s); headless figures only\n", error.c_str());
        } else {
            for (const std::string& scene : scenes) {
                progress(scene + " windowed");
                auto figures = benchWindowed(*content, *platform, scene, options.frames.value_or(kWindowedFrames));
                if (!figures) {
                    std::fprintf(stderr, "sitework: the scene '%s' could not be played in the window\n", scene.c_str());
                    return 1;
                }
                all.push_back(*figures);
            }
        }
    }
    if (options.json) printJson(all);
    else printTable(all);
    return 0;
}

}  // namespace sw::app
