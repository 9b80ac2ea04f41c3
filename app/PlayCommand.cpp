// `sitework play`: opens the window and runs the game, or runs it headless with --headless.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/GameRuntime.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/OpenAlAudio.h"
#include "engine/backends/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/FrontEnd.h"
#include "engine/ui/UiDump.h"

namespace sw::app {

namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60.0f;  // headless runs and screenshot runs
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr int kOverlayAverageFrames = 30;

// Writes the interface's visible widgets to the --ui-dump file, if one was asked for; false on a write error.
bool writeUiDump(const Options& options, const UiSystem& ui) {
    if (!options.uiDump) return true;
    std::FILE* f = std::fopen(options.uiDump->c_str(), "wb");
    const std::string json = uiDumpJson(ui, visibleWidgets(ui));
    bool ok = f && std::fwrite(json.data(), 1, json.size(), f) == json.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "sitework: cannot write the UI dump to %s\n", options.uiDump->c_str());
    return ok;
}

// The player's graphics quality and audio volume from the settings.
void applySettings(const Settings& settings, FrontEnd& services, OpenAlAudio* sound) {
    // Clamped as a double first: converting a number beyond int's range (3e9, inf) to int is undefined.
    const double last = static_cast<double>(GraphicsSettings::kPresets.size() - 1);
    const double quality = settings.getNumber("graphics.quality", services.graphics.qualityLevel());
    services.graphics.setQualityLevel(static_cast<int>(std::isnan(quality) ? last : std::clamp(quality, 0.0, last)));
    if (sound) sound->setMasterVolume(static_cast<float>(std::clamp(settings.getNumber("audio.volume", 1.0), 0.0, 1.0)));
}

int runHeadless(const Options& options, const GameContent& content) {
    if (options.screenshot) {
        std::fputs("sitework: --screenshot needs a window; run without --headless\n", stderr);
        return 2;
    }
    Log log;
    World world(log);
    FrontEnd services(world);
    GameRuntime runtime(world, content, services.resources, options.storePath);
    applySettings(runtime.settings(), services, nullptr);
    NullRenderer renderer(&services.ui, &services.graphics);
    world.addService(renderer);
    if (!runtime.openStartScene(options.scene, options.level)) return 1;
    const int frames = options.frames.value_or(1);
    int ran = 0;
    for (; ran < frames && !world.quitRequested(); ++ran) world.frame(kFixedFrameSeconds);
    std::printf("ran %d frames headless, %.3f s of game time\n", ran, world.time().time());
    const bool dumped = writeUiDump(options, services.ui);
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

}  // namespace

int playCommand(const Options& options) {
    std::string error;
    const std::optional<GameContent> content = GameContent::locate(options.content, error);
    if (!content) {
        std::fprintf(stderr, "sitework: %s\n", error.c_str());
        return 1;
    }
    if (options.headless) return runHeadless(options, *content);

    auto platform = SdlPlatform::open("Sitework", kWindowWidth, kWindowHeight, !options.frames, error);
    if (!platform) {
        std::fprintf(stderr,
                     "sitework: cannot open a window: %s\n"
                     "Run it without a window with --headless, e.g. `sitework --headless --frames 600`.\n",
                     error.c_str());
        return 1;
    }
    Log log;
    World world(log);
    FrontEnd services(world);
    GlRenderer renderer(log, &services.ui, &services.graphics);
    if (!renderer.ok()) {
        std::fputs("sitework: the renderer cannot start on this GPU; run with --headless\n", stderr);
        return 1;
    }
    world.addService(renderer);
    std::unique_ptr<OpenAlAudio> sound = OpenAlAudio::open(log);
    services.audio.setBackend(sound.get());
    GameRuntime runtime(world, *content, services.resources, options.storePath);
    applySettings(runtime.settings(), services, sound.get());
    if (!runtime.openStartScene(options.scene, options.level)) return 1;

    FrameTimer timer;
    bool overlay = false;
    double fpsLogSeconds = 0.0;
    int fpsLogFrames = 0;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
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
                std::printf("fps %.1f  frame %.2f ms  draws %d  quality %d\n", fpsLogFrames / fpsLogSeconds,
                            fpsLogSeconds * 1000.0 / fpsLogFrames, renderer.drawCalls(), services.graphics.qualityLevel());
                std::fflush(stdout);
                fpsLogSeconds = 0.0;
                fpsLogFrames = 0;
            }
        }
        if (overlay) {
            char text[96];
            std::snprintf(text, sizeof text, "%.1f ms  %.0f fps  %d draws", timer.average() * 1000.0,
                          timer.average() > 0.0 ? 1.0 / timer.average() : 0.0, renderer.drawCalls());
            renderer.setOverlayText(text);
        } else {
            renderer.setOverlayText({});
        }
        // A run of a given number of frames steps a fixed time per frame, so its screenshot is repeatable.
        world.frame(frames >= 0 ? kFixedFrameSeconds : static_cast<float>(real));
        ++frame;
        if (world.input().getKeyDown(KeyCode::F3)) overlay = !overlay;
        platform->applyCursor(world.input());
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
    }
    if (options.screenshot && frame < frames) {
        std::fprintf(stderr, "sitework: the game ended after %d frames, before frame %d; no screenshot\n", frame, frames);
        return 1;
    }
    const bool dumped = writeUiDump(options, services.ui);
    services.audio.setBackend(nullptr);
    world.unloadAllScenes();
    return dumped ? 0 : 1;
}

}  // namespace sw::app
