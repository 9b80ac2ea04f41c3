// `sitework replay FILE`: watches a recorded attempt in a window, with free cameras, pause, speed
// and seeking; `sitework replay --headless FILE` plays it without a window and checks that it
// reaches the recorded end state (exit 0), or says where it does not (exit 1).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/GameRuntime.h"
#include "app/ReplayLibrary.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/OpenAlAudio.h"
#include "engine/backends/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/replay/EndState.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/ui/FrontEnd.h"

namespace sw::app {

namespace {

constexpr int kReplayError = 1;
constexpr int kUsageError = 2;
constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr int kNormalSpeed = 2;
constexpr double kSeekSeconds = 5.0;
constexpr float kScrubStripPixels = 48.0f;  // clicks this close to the window's bottom edge seek
constexpr int kTimeBarCells = 40;

// One playback: a world set up as the recording started, with the tape ready to play.
struct Session {
    // Steps one tape frame without drawing it (the window's renderer, when registered, steps aside).
    void stepQuietly(WorldService* drawing) {
        if (drawing) {
            world.removeService(*drawing);
            world.addService(*nullRenderer);
        }
        player->step();
        if (drawing) {
            world.removeService(*nullRenderer);
            world.addService(*drawing);
        }
    }

    Session(const Replay& replay, bool headless) : world(log), services(world), runtime(world, services.resources, {}, true) {
        for (const auto& [key, value] : replay.header.store) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) runtime.store().setInt(key, *i);
            else if (const auto* f = std::get_if<float>(&value)) runtime.store().setFloat(key, *f);
            else runtime.store().setString(key, std::get<std::string>(value));
        }
        services.ui.setScreenSize(replay.header.screenSize);
        // Headless, and while a window skips drawing, the frame is gathered as a headless run gathers it.
        nullRenderer.emplace(&services.ui, &services.graphics);
        nullRenderer->setViewport(replay.header.screenSize);
        if (headless) world.addService(*nullRenderer);
        const std::optional<int> level = replay.header.level >= 0 ? std::optional<int>(replay.header.level) : std::nullopt;
        opened = runtime.openStartScene(replay.header.scene, level);
        player.emplace(world, runtime.store(), replay);
        world.addService(*player);
    }
    ~Session() { world.removeService(*player); }

    Log log;
    World world;
    FrontEnd services;
    GameRuntime runtime;
    std::optional<NullRenderer> nullRenderer;
    std::optional<ReplayPlayer> player;
    bool opened = false;
};

std::optional<Replay> loadChecked(const std::string& file, const std::filesystem::path& content) {
    std::string error;
    std::optional<Replay> replay = readReplayFile(file, error);
    if (!replay) {
        std::fprintf(stderr, "sitework replay: %s\n", error.c_str());
        return std::nullopt;
    }
    const std::string here = simulationId(content);
    if (replay->header.simulationId != here) {
        std::fprintf(stderr,
                     "sitework replay: %s was recorded by %s with another simulation (%s; this build runs %s), so it "
                     "would not play the same here; record the level again with this build\n",
                     file.c_str(), replay->header.gameVersion.c_str(), replay->header.simulationId.c_str(), here.c_str());
        return std::nullopt;
    }
    return replay;
}

std::string clockText(double seconds) {
    const int tenths = static_cast<int>(std::lround(std::max(seconds, 0.0) * 10.0));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return text;
}

int checkHeadless(const std::string& file, const Replay& replay) {
    Session session(replay, true);
    if (!session.opened) return kReplayError;
    while (!session.world.quitRequested() && session.player->step()) {
    }
    const auto& end = session.player->endState();
    if (!session.player->finished() || !end) {
        std::fprintf(stderr, "sitework replay: %s: the game ended after %zu of %zu frames\n", file.c_str(),
                     session.player->frame(), session.player->frameCount());
        return kReplayError;
    }
    const std::string difference = describeEndStateDifference(replay.header.end, *end);
    if (!difference.empty()) {
        std::fprintf(stderr, "sitework replay: %s: does not reach the recorded end state: %s\n", file.c_str(),
                     difference.c_str());
        return kReplayError;
    }
    std::printf("replay ok: %s level %d, %s, %zu frames, %s of game time; same end state\n", replay.header.scene.c_str(),
                replay.header.level + 1, outcomeName(replay.header.outcome), replay.frames.size(),
                clockText(replay.header.gameSeconds).c_str());
    return 0;
}

// The viewer's own cameras; Game shows the level's cameras as the player saw them.
enum class ViewMode { Game, Orbit, Follow, Top, Cab, Count };
const char* viewName(ViewMode m) {
    switch (m) {
        case ViewMode::Game: return "game";
        case ViewMode::Orbit: return "orbit";
        case ViewMode::Follow: return "follow";
        case ViewMode::Top: return "top";
        case ViewMode::Cab: return "cab";
        case ViewMode::Count: break;
    }
    return "game";
}

// A camera in a scene of its own that draws over the level's cameras while a viewer mode is on.
class ViewerCamera {
public:
    void update(World& world, ViewMode mode, float orbitYawDeg, float orbitPitchDeg, float orbitDistance) {
        if (!present(world)) {
            scene_ = &world.createScene("replay viewer");
            Object& o = scene_->createObject("Viewer Camera");
            camera_ = &o.addComponent<Camera>();
            camera_->depth = kOnTopDepth;
            camera_->farClip = kFarClip;
            object_ = &o;
        }
        Object* target = world.findWithTag("Player");
        camera_->setEnabled(mode != ViewMode::Game && target);
        if (!target || mode == ViewMode::Game) return;
        const Vec3 at = target->transform().position();
        const Quat heading = target->transform().rotation();
        Vec3 eye;
        Vec3 look = at;
        switch (mode) {
            case ViewMode::Orbit:
                eye = at + Quat::euler(orbitPitchDeg, orbitYawDeg, 0.0f) * Vec3{0.0f, 0.0f, -orbitDistance};
                break;
            case ViewMode::Follow:
                eye = at + heading * Vec3{0.0f, 5.0f, -16.0f};
                look = at + Vec3{0.0f, 1.5f, 0.0f};
                break;
            case ViewMode::Top:
                eye = at + Vec3{0.0f, 40.0f, -0.5f};
                break;
            case ViewMode::Cab:
                eye = at + heading * Vec3{-0.6f, 2.8f, 4.5f};
                look = eye + heading * Vec3{0.0f, -0.15f, 1.0f};
                break;
            case ViewMode::Game:
            case ViewMode::Count: break;
        }
        object_->transform().setLocalPosition(eye);
        object_->transform().setLocalRotation(Quat::lookRotation(look - eye));
    }

private:
    bool present(World& world) const {
        for (const auto& s : world.scenes())
            if (s.get() == scene_) return true;
        return false;
    }
    static constexpr float kOnTopDepth = 1000.0f;
    static constexpr float kFarClip = 2000.0f;
    Scene* scene_ = nullptr;
    Object* object_ = nullptr;
    Camera* camera_ = nullptr;
};

int watch(const Replay& replay) {
    std::string error;
    const int width = static_cast<int>(replay.header.screenSize.x);
    const int height = static_cast<int>(replay.header.screenSize.y);
    auto platform = SdlPlatform::open("Sitework replay", width, height, true, error);
    if (!platform) {
        std::fprintf(stderr, "sitework replay: cannot open a window: %s\nCheck it without one with --headless.\n",
                     error.c_str());
        return kReplayError;
    }
    Log audioLog;
    std::unique_ptr<OpenAlAudio> sound = OpenAlAudio::open(audioLog);

    std::unique_ptr<Session> session;
    std::unique_ptr<GlRenderer> renderer;
    ViewerCamera viewer;
    // Builds a fresh playback (for the start, and for seeking backwards) and plays it headless-fast up to target seconds.
    auto restartAt = [&](double targetSeconds) -> bool {
        if (session) session->services.audio.setBackend(nullptr);
        renderer.reset();
        session.reset();
        session = std::make_unique<Session>(replay, false);
        if (!session->opened) return false;
        session->world.addService(*session->nullRenderer);
        while (!session->player->finished() && session->player->gameSeconds() + 1e-9 < targetSeconds)
            session->player->step();
        session->world.removeService(*session->nullRenderer);
        renderer = std::make_unique<GlRenderer>(session->log, &session->services.ui, &session->services.graphics);
        if (!renderer->ok()) return false;
        session->world.addService(*renderer);
        session->services.audio.setBackend(sound.get());
        return true;
    };
    if (!restartAt(0.0)) {
        std::fputs("sitework replay: the level or the renderer cannot start (see the log above)\n", stderr);
        return kReplayError;
    }

    Input viewerInput;
    int speed = kNormalSpeed;
    bool paused = false;
    ViewMode mode = ViewMode::Game;
    float yaw = 30.0f, pitch = 25.0f, distance = 25.0f;
    double owed = 0.0;  // real seconds the tape is behind the wall clock, times the speed
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const double total = replay.header.gameSeconds;
    while (true) {
        if (!platform->pumpEvents(viewerInput)) break;
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        viewerInput.beginFrame(static_cast<float>(real));
        if (viewerInput.getKeyDown(KeyCode::Escape)) break;
        if (viewerInput.getKeyDown(KeyCode::Space)) paused = !paused;
        if (viewerInput.getKeyDown(KeyCode::Minus)) speed = std::max(speed - 1, 0);
        if (viewerInput.getKeyDown(KeyCode::Equals)) speed = std::min(speed + 1, static_cast<int>(std::size(kSpeeds)) - 1);
        if (viewerInput.getKeyDown(KeyCode::C))
            mode = static_cast<ViewMode>((static_cast<int>(mode) + 1) % static_cast<int>(ViewMode::Count));
        std::optional<double> seek;
        const double at = session->player->gameSeconds();
        if (viewerInput.getKeyDown(KeyCode::LeftArrow)) seek = std::max(at - kSeekSeconds, 0.0);
        if (viewerInput.getKeyDown(KeyCode::RightArrow)) seek = at + kSeekSeconds;
        if (viewerInput.getKeyDown(KeyCode::Home)) seek = 0.0;
        const Vec2 size = platform->drawableSize();
        const Vec2 mouse = viewerInput.mousePosition();
        if (viewerInput.getMouseButtonUp(0) && mouse.y < kScrubStripPixels && size.x > 0.0f)
            seek = total * std::clamp(mouse.x / size.x, 0.0f, 1.0f);
        if (viewerInput.getMouseButton(1) || (viewerInput.getMouseButton(0) && mouse.y >= kScrubStripPixels)) {
            yaw += viewerInput.getAxis("Mouse X") * 10.0f;
            pitch = std::clamp(pitch - viewerInput.getAxis("Mouse Y") * 10.0f, 5.0f, 85.0f);
        }
        distance = std::clamp(distance - viewerInput.getAxis("Mouse ScrollWheel") * 20.0f, 5.0f, 120.0f);

        if (seek) {
            if (*seek < at && !restartAt(*seek)) break;
            while (!session->player->finished() && session->player->gameSeconds() + 1e-9 < *seek)
                session->stepQuietly(renderer.get());
            owed = 0.0;
        }
        session->services.ui.setScreenSize(replay.header.screenSize);
        renderer->setViewport(size);
        viewer.update(session->world, mode, yaw, pitch, distance);

        const double shown = session->player->gameSeconds();
        const int filled = total > 0.0 ? static_cast<int>(std::lround(kTimeBarCells * std::clamp(shown / total, 0.0, 1.0))) : kTimeBarCells;
        char text[320];
        std::snprintf(text, sizeof text,
                      "REPLAY %s level %d (%s)   %s %.2gx   %s / %s\n[%s%s]\ncamera: %s   Space pause  -/+ speed  C camera  "
                      "Left/Right 5 s  Home start  click the bottom edge to jump  Esc quit",
                      replay.header.scene.c_str(), replay.header.level + 1, outcomeName(replay.header.outcome),
                      paused ? "paused" : (session->player->finished() ? "ended" : "playing"), static_cast<double>(kSpeeds[speed]),
                      clockText(shown).c_str(), clockText(total).c_str(), std::string(static_cast<std::size_t>(filled), '#').c_str(),
                      std::string(static_cast<std::size_t>(kTimeBarCells - filled), '-').c_str(), viewName(mode));
        renderer->setOverlayText(text);

        // Play the tape frames the wall clock has caught up with; draw only the last of them.
        if (!paused && !session->player->finished()) owed += real * kSpeeds[speed];
        int played = 0;
        while (!paused && !session->player->finished() && owed >= session->player->nextFrameSeconds()) {
            owed -= session->player->nextFrameSeconds();
            const bool drawThis = owed < session->player->nextFrameSeconds() ||
                                  session->player->frame() + 1 == session->player->frameCount();
            if (drawThis) session->player->step();
            else session->stepQuietly(renderer.get());
            ++played;
        }
        if (played == 0) renderer->render(session->world);

        platform->swap();
    }
    session->services.audio.setBackend(nullptr);
    return 0;
}

}  // namespace

int replayCommand(const Options& options) {
    if (options.positional.size() != 1) {
        std::fputs("usage: sitework replay [--headless] FILE\n", stderr);
        return kUsageError;
    }
    const std::string& file = options.positional.front();
    const std::optional<Replay> replay = loadChecked(file, SITEWORK_CONTENT_DIR);
    if (!replay) return kReplayError;
    return options.headless ? checkHeadless(file, *replay) : watch(*replay);
}

}  // namespace sw::app
