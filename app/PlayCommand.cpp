// `sitework play`: opens the window and runs the game, or runs it headless with --headless.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/GameRuntime.h"
#include "app/LaunchClock.h"
#include "app/ReplayLibrary.h"
#include "app/ReplayViewer.h"
#include "app/ResourcePrefetch.h"
#include "app/StartupTimeline.h"
#include "engine/replay/AttemptRecorder.h"
#include "engine/replay/ReplayRequests.h"
#include "engine/store/ProgressStore.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/OpenAlAudio.h"
#include "engine/backends/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ScenePlan.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/QualityChoice.h"
#include "engine/render/QualityGovernor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/FrontEnd.h"
#include "engine/ui/UiDump.h"

namespace sw::app {

namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60.0f;  // headless runs and screenshot runs
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr int kOverlayAverageFrames = 30;
// How often a windowed run with --ui-dump rewrites the dump, so tools can follow the screen.
constexpr std::chrono::milliseconds kUiDumpInterval{250};

// Writes the interface's visible widgets to the --ui-dump file, if one was asked for; false on a write error.
// It is written beside the file and renamed over it, so a tool reading it never sees half a dump.
bool writeUiDump(const Options& options, const UiSystem& ui) {
    if (!options.uiDump) return true;
    const std::string partial = *options.uiDump + ".partial";
    std::FILE* f = std::fopen(partial.c_str(), "wb");
    const std::string json = uiDumpJson(ui, visibleWidgets(ui));
    bool ok = f && std::fwrite(json.data(), 1, json.size(), f) == json.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (ok && std::rename(partial.c_str(), options.uiDump->c_str()) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "sitework: cannot write the UI dump to %s\n", options.uiDump->c_str());
    return ok;
}

// The graphics quality (see QualityChoice.h) and the audio volume from the settings.
void applySettings(const Settings& settings, FrontEnd& services, bool softwareRenderer) {
    applyQualitySetting(settings, services.graphics, machineQualityLevel(softwareRenderer, softwareRasteriserThreads()));
    services.audio.setMasterVolume(static_cast<float>(std::clamp(settings.getNumber("audio.volume", 1.0), 0.0, 1.0)));
}

// Records every attempt at a level while the game runs, keeping the last and best of each level
// beside the progress file.
class AttemptKeeper {
public:
    // idEarly: work out the replays' simulation id on a thread of its own from the start (a windowed
    // game), rather than when the first attempt begins.
    AttemptKeeper(World& world, GameRuntime& runtime, const UiSystem& ui, const Options& options,
                  const GameContent& content, bool idEarly)
        : folder_(replayFolder(options.storePath ? std::filesystem::path(*options.storePath)
                                                 : ProgressStore::defaultPath(content.name))),
          recorder_(world, runtime.store(), runtime.scenes(), ui, rulesFor(content, idEarly)),
          world_(world) {
        recorder_.setSink([this](Replay&& replay) {
            keepAttempt(folder_, replay, world_.log());
            latest_ = std::move(replay);
        });
        world.addService(recorder_);
    }
    // Ends the attempt under way and hands it over (to be watched); nothing outside a level.
    std::optional<Replay> endAndTakeLatest() {
        latest_.reset();
        recorder_.endAttempt();
        return std::move(latest_);
    }
    ~AttemptKeeper() {
        recorder_.detach();
        world_.removeService(recorder_);
    }
    // Ends the attempt under way and stops recording; call before the scenes are unloaded.
    void close() { recorder_.detach(); }
    AttemptKeeper(const AttemptKeeper&) = delete;
    AttemptKeeper& operator=(const AttemptKeeper&) = delete;

private:
    static AttemptRules rulesFor(const GameContent& content, bool idEarly) {
        AttemptRules rules = gameAttemptRules(content.folder);
        if (idEarly) {
            // The id hashes the program and the content (about 0.3 s for a build with debug
            // information): done while the menu shows, the first level does not stall on it.
            auto id = std::make_shared<std::shared_future<std::string>>(
                std::async(std::launch::async, rules.simulationId).share());
            rules.simulationId = [id] { return id->get(); };
        }
        return rules;
    }

    std::filesystem::path folder_;
    AttemptRecorder recorder_;
    std::optional<Replay> latest_;
    World& world_;
};

int runHeadless(const Options& options, const GameContent& content) {
    if (options.screenshot) {
        std::fputs("sitework: --screenshot needs a window; run without --headless\n", stderr);
        return 2;
    }
    Log log;
    World world(log);
    FrontEnd services(world);
    GameRuntime runtime(world, content, services.resources, options.storePath);
    applySettings(runtime.settings(), services, false);
    NullRenderer renderer(&services.ui, &services.graphics);
    world.addService(renderer);
    AttemptKeeper attempts(world, runtime, services.ui, options, content, false);
    if (!runtime.openStartScene(options.scene, options.level)) return 1;
    const int frames = options.frames.value_or(1);
    int ran = 0;
    for (; ran < frames && !world.quitRequested(); ++ran) world.frame(kFixedFrameSeconds);
    std::printf("ran %d frames headless, %.3f s of game time\n", ran, world.time().time());
    const bool dumped = writeUiDump(options, services.ui);
    attempts.close();
    world.unloadAllScenes();
    return dumped ? 0 : 1;
}

// Frame time and rate over the last frames, shown by F3.
class FrameTimer {
public:
    void add(double seconds) {
        total_ += seconds - samples_[next_];
        samples_[next_] = seconds;
        next_ = (next_ + 1) % kOverlayAverageFrames;
        count_ = std::min(count_ + 1, kOverlayAverageFrames);
    }
    [[nodiscard]] double average() const { return count_ ? total_ / count_ : 0.0; }

private:
    double samples_[kOverlayAverageFrames] = {};
    double total_ = 0.0;
    int next_ = 0;
    int count_ = 0;
};

// The parts of a windowed start that need no window, made by prepareStart. Members go in reverse
// order: the prefetch stops before the runtime and the resources go.
struct StartParts {
    std::unique_ptr<FrontEnd> services;
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<ScenePlan> plan;  // the start scene read and checked; nullptr if it does not read
    std::unique_ptr<ResourcePrefetch> prefetch;
    std::vector<BakingFont> fonts;
    std::unique_ptr<OpenAlAudio> sound;  // the audio device, or nullptr when there is none
};

// Makes the front end and the game's services on world, reads the start scene, starts making the
// resources it names on worker threads and opens the audio device. Runs while nothing else touches
// world.
StartParts prepareStart(World& world, const GameContent& content, const Options& options) {
    StartParts parts;
    parts.services = std::make_unique<FrontEnd>(world);
    parts.runtime = std::make_unique<GameRuntime>(world, content, parts.services->resources, options.storePath);
    parts.plan = parts.runtime->planStartScene(options.scene);
    if (parts.plan) {
        const ResourceLibrary& resources = parts.services->resources;
        std::vector<ResourceName> named = resourcesNamedBy(*parts.plan, resources);
        parts.fonts = bakeFonts(named, resources, resources.find<Font>(kDefaultFontName));
        parts.prefetch =
            std::make_unique<ResourcePrefetch>(resources, std::move(named), ResourcePrefetch::defaultThreads());
    }
    parts.sound = OpenAlAudio::open(world.log());
    return parts;
}

}  // namespace

// A file of extra game-controller mappings in SDL's format, read from the user's settings folder.
constexpr const char* kControllerMappingsFile = "gamecontrollerdb.txt";

int playCommand(const Options& options) {
    std::string error;
    const std::optional<GameContent> content = GameContent::locate(options.content, error);
    if (!content) {
        std::fprintf(stderr, "sitework: %s\n", error.c_str());
        return 1;
    }
    if (options.headless) return runHeadless(options, *content);

    StartupTimeline startup;
    const auto windowFailed = [](const std::string& why) {
        std::fprintf(stderr,
                     "sitework: cannot open a window: %s\n"
                     "Run it without a window with --headless, e.g. `sitework --headless --frames 600`.\n",
                     why.c_str());
        return 1;
    };
    if (!SdlPlatform::displayNamed(error)) return windowFailed(error);
    Log log;
    World world(log);
    // What needs no window is made on a thread while the window and the driver open (about a tenth
    // of a second): the front end, the game's services, the start scene read and checked, the
    // resources it names and the audio device. The main thread touches nothing of the world meanwhile.
    std::future<StartParts> preparing =
        std::async(std::launch::async, [&world, &content, &options] { return prepareStart(world, *content, options); });
    const auto [width, height] = options.windowSize.value_or(std::pair{kWindowWidth, kWindowHeight});
    auto platform = SdlPlatform::open("Sitework", width, height, !options.frames, error);
    startup.mark("window");
    StartParts parts = preparing.get();
    startup.mark("preparation wait");
    if (!platform) return windowFailed(error);
    const std::unique_ptr<FrontEnd> frontEnd = std::move(parts.services);
    FrontEnd& services = *frontEnd;
    // Declared after the resources it makes, so it stops before they go whatever the way out.
    const std::unique_ptr<ResourcePrefetch> prefetch = std::move(parts.prefetch);
    GlRenderer renderer(log, &services.ui, &services.graphics);
    if (!renderer.ok()) {
        std::fputs("sitework: the renderer cannot start on this GPU; run with --headless\n", stderr);
        return 1;
    }
    world.addService(renderer);
    startup.mark("renderer");
    const std::unique_ptr<OpenAlAudio> sound = std::move(parts.sound);
    services.audio.setBackend(sound.get());
    const std::unique_ptr<GameRuntime> gameRuntime = std::move(parts.runtime);
    GameRuntime& runtime = *gameRuntime;
    applySettings(runtime.settings(), services, renderer.softwareRasteriser());
    // Controllers SDL's own database does not know can be described beside the user's settings.
    if (const std::filesystem::path& user = runtime.settings().userFile(); !user.empty()) {
        std::string mappings;
        SdlPlatform::loadControllerMappings(user.parent_path() / kControllerMappingsFile, mappings);
        if (!mappings.empty()) log.info(mappings);
    }
    AttemptKeeper attempts(world, runtime, services.ui, options, *content, true);
    ReplayRequests replayRequests;
    world.addService(replayRequests);
    if (!runtime.openStartScene(options.scene, options.level, std::move(parts.plan))) return 1;
    for (BakingFont& baking : parts.fonts) services.ui.adoptFontAtlas(baking.font, baking.atlas.get());
    startup.mark("scene");

    FrameTimer timer;
    QualityGovernor governor;
    int storedQualityChange = services.graphics.changeCount();
    bool overlay = false;
    double fpsLogSeconds = 0.0;
    int fpsLogFrames = 0;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto lastDump = last;
    const int frames = options.frames.value_or(-1);
    int frame = 0;
    while (!world.quitRequested() && (frames < 0 || frame < frames)) {
        if (!platform->pumpEvents(world.input())) break;
        const Vec2 size = platform->drawableSize();
        services.ui.setScreenSize(size);
        renderer.setViewport(size);
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        timer.add(real);
        if (options.logFps) {
            fpsLogSeconds += real;
            ++fpsLogFrames;
            if (fpsLogSeconds >= 1.0) {
                std::printf("fps %.1f  frame %.2f ms  draws %d  triangles %d  quality %d\n", fpsLogFrames / fpsLogSeconds,
                            fpsLogSeconds * 1000.0 / fpsLogFrames, renderer.drawCalls(), renderer.triangles(),
                            services.graphics.qualityLevel());
                std::fflush(stdout);
                fpsLogSeconds = 0.0;
                fpsLogFrames = 0;
            }
        }
        if (overlay) {
            char text[96];
            std::snprintf(text, sizeof text, "%.1f ms  %.0f fps  %d draws  %d triangles", timer.average() * 1000.0,
                          timer.average() > 0.0 ? 1.0 / timer.average() : 0.0, renderer.drawCalls(), renderer.triangles());
            renderer.setOverlayText(text);
        } else {
            renderer.setOverlayText({});
        }
        // A run of a given number of frames steps a fixed time per frame, so its screenshot is
        // repeatable; for the same reason it keeps its preset whatever the frame rate.
        if (frames < 0) {
            const int level = services.graphics.qualityLevel();
            governor.addFrame(real, services.graphics);
            if (services.graphics.qualityLevel() != level)
                log.info(std::string("graphics: frames run slow; quality lowered to ") + std::string(services.graphics.preset().name));
        }
        if (services.graphics.changeCount() != storedQualityChange) {
            storedQualityChange = services.graphics.changeCount();
            storeQualitySetting(Settings::defaultUserFile(content->name), services.graphics, log);
        }
        world.frame(frames >= 0 ? kFixedFrameSeconds : static_cast<float>(real));
        ++frame;
        if (frame == 1) startup.mark("first frame");
        if (world.input().getKeyDown(KeyCode::F3)) overlay = !overlay;
        platform->applyCursor(world.input());
        if (options.uiDump && now - lastDump >= kUiDumpInterval) {
            lastDump = now;
            if (!writeUiDump(options, services.ui)) return 1;
        }
        if (options.screenshot && frame == frames) {
            std::vector<std::uint8_t> pixels;
            int w = 0, h = 0;
            renderer.readPixels(pixels, w, h);
            if (!writePng(*options.screenshot, w, h, pixels, error)) {
                std::fprintf(stderr, "sitework: %s\n", error.c_str());
                return 1;
            }
            std::printf("wrote %s (%d x %d, frame %d)\n", options.screenshot->c_str(), w, h, frame);
        }
        platform->swap();
        if (frame == 1 && options.logFps) {
            // The first frame is on the screen: how long the player waited for it, and for what.
            startup.mark("first swap");
            if (const std::optional<double> launched = secondsSinceLaunch())
                std::printf("first frame shown %.2f s after launch\n", *launched);
            std::printf("%s\n", startup.line().c_str());
        }
        if (replayRequests.takeWatchRequest()) {
            // The attempt so far, watched in this window; the game waits where it is.
            std::optional<Replay> replay = attempts.endAndTakeLatest();
            if (!replay) {
                log.warning("there is no attempt to watch outside a level");
            } else {
                services.audio.setBackend(nullptr);
                const ViewerExit exit = watchReplay(*platform, *replay, sound.get());
                services.audio.setBackend(sound.get());
                world.input().releaseAll();
                last = Clock::now();
                if (exit == ViewerExit::WindowClosed) break;
            }
        }
    }
    world.removeService(replayRequests);
    if (options.screenshot && frame < frames) {
        std::fprintf(stderr, "sitework: the game ended after %d frames, before frame %d; no screenshot\n", frame, frames);
        return 1;
    }
    const bool dumped = writeUiDump(options, services.ui);
    attempts.close();
    services.audio.setBackend(nullptr);
    world.unloadAllScenes();
    return dumped ? 0 : 1;
}

}  // namespace sw::app
