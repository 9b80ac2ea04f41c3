/*
 * Plays a replay in a window, in step with the wall clock. A ReplaySession holds the world and the
 * tape; each turn of the loop reads input, applies any seek, updates the viewer's camera and
 * overlay, and then steps as many tape frames as the elapsed time has paid for. The tape runs
 * forwards only, so a seek backwards builds a new session and renderer and plays quickly up to the
 * target. The viewer's own input is kept apart from the session's, so its keys do not feed the
 * recorded game.
 */
#include "app/ReplayViewer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/ReplaySession.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/OpenAlAudio.h"
#include "engine/backends/SdlPlatform.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace sw::app {

namespace {

constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
// An index into kSpeeds, not a factor: entry 2 is 1.0x.
constexpr int kNormalSpeed = 2;
constexpr double kSeekSeconds = 5.0;
constexpr float kScrubStripPixels = 48.0f;  // clicks this close to the window's bottom edge seek
constexpr int kTimeBarCells = 40;
// Orbit camera: degrees per unit of mouse axis, metres per scroll unit, and its limits.
constexpr float kOrbitDegreesPerAxis = 10.0f;
constexpr float kZoomMetresPerAxis = 20.0f;
constexpr float kMinPitchDeg = 5.0f, kMaxPitchDeg = 85.0f;
constexpr float kMinDistance = 5.0f, kMaxDistance = 120.0f;

// Rounds to tenths before splitting into fields, so a carry reaches the minutes: 59.96 s becomes
// 600 tenths and prints 01:00.0, and 75.26 s prints 01:15.3. Negative times print as zero.
std::string clockText(double seconds) {
    const int tenths = static_cast<int>(std::lround(std::max(seconds, 0.0) * 10.0));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return text;
}

// The viewer's own cameras; Game shows the level's cameras as the player saw them.
enum class ViewMode { Game, Orbit, Follow, Top, Cab, Count };
const char* viewName(ViewMode m) {
    switch (m) {
        case ViewMode::Game:
            return "game";
        case ViewMode::Orbit:
            return "orbit";
        case ViewMode::Follow:
            return "follow";
        case ViewMode::Top:
            return "top";
        case ViewMode::Cab:
            return "cab";
        case ViewMode::Count:
            break;
    }
    return "game";
}

// A camera in a scene of its own that draws over the level's cameras while a viewer mode is on.
class ViewerCamera {
public:
    // Makes the camera when its scene is not in the given world, as after a restart, then places
    // it around the object tagged "Player". In Game mode, or while there is no such object, the
    // camera is disabled and the level's own cameras show.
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
                // The offset turns with the viewer's yaw and pitch but not with the target's
                // heading, so the view holds its direction while the target turns.
                eye = at + Quat::euler(orbitPitchDeg, orbitYawDeg, 0.0f) * Vec3{0.0f, 0.0f, -orbitDistance};
                break;
            case ViewMode::Follow:
                // Rotating the offset by the target's heading keeps the camera behind it through
                // turns.
                eye = at + heading * Vec3{0.0f, 5.0f, -16.0f};
                look = at + Vec3{0.0f, 1.5f, 0.0f};
                break;
            case ViewMode::Top:
                // The half metre sideways keeps the line of sight off the exact vertical, where
                // the direction alone would not settle which way the picture is turned.
                eye = at + Vec3{0.0f, 40.0f, -0.5f};
                break;
            case ViewMode::Cab:
                eye = at + heading * Vec3{-0.6f, 2.8f, 4.5f};
                // The aim is measured from the eye, not from the target: one unit ahead and 0.15
                // down, a tilt of about 8.5 degrees.
                look = eye + heading * Vec3{0.0f, -0.15f, 1.0f};
                break;
            case ViewMode::Game:
            case ViewMode::Count:
                break;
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

}  // namespace

ViewerExit watchReplay(SdlPlatform& window, const Replay& replay, OpenAlAudio* sound) {
    SdlPlatform* platform = &window;

    std::unique_ptr<ReplaySession> session;
    // An attempt that ended by leaving the level ends with the frame that asked to leave; the
    // viewer stops before it, on the last picture of the level.
    const std::size_t shownFrames = replay.frames.size() - (replay.header.endAfterFrame || replay.frames.empty() ? 0 : 1);
    // Compares with shownFrames, not with the tape's length: 300 frames without endAfterFrame stop
    // at 299. An empty tape is at its end at once.
    auto atEnd = [&] { return session->player->frame() >= shownFrames; };
    // Declared after session, so on return it is destroyed before the session whose UI and
    // graphics it was built from.
    std::unique_ptr<GlRenderer> renderer;
    ViewerCamera viewer;
    // Builds a fresh playback (for the start, and for seeking backwards) and plays it headless-fast up to target
    // seconds.
    auto restartAt = [&](double targetSeconds) -> bool {
        // The sound backend belongs to the caller and outlives the session, so it is detached
        // before the old audio system goes. The renderer goes next, before the session it was
        // built on.
        if (session) session->services.audio.setBackend(nullptr);
        renderer.reset();
        session.reset();
        session = std::make_unique<ReplaySession>(replay, false);
        if (!session->opened) return false;
        // The null renderer stands in for the window's during the fast run and must leave before
        // the real one is added.
        session->world.addService(*session->nullRenderer);
        // The small tolerance stops rounding in the summed frame times from costing one frame too
        // many when the target falls on a frame boundary.
        while (!atEnd() && session->player->gameSeconds() + 1e-9 < targetSeconds)
            session->player->step();
        session->world.removeService(*session->nullRenderer);
        renderer = std::make_unique<GlRenderer>(session->log, &session->services.ui, &session->services.graphics);
        if (!renderer->ok()) return false;
        session->world.addService(*renderer);
        session->services.audio.setBackend(sound);
        return true;
    };
    if (!restartAt(0.0)) {
        std::fputs("sitework replay: the level or the renderer cannot start (see the log above)\n", stderr);
        return ViewerExit::Failed;
    }

    Input viewerInput;
    ViewerExit exit = ViewerExit::Done;
    int speed = kNormalSpeed;
    bool paused = false;
    ViewMode mode = ViewMode::Game;
    float yaw = 30.0f, pitch = 25.0f, distance = 25.0f;
    double owed = 0.0;  // real seconds the tape is behind the wall clock, times the speed
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const double total = replay.header.gameSeconds;
    while (true) {
        if (!platform->pumpEvents(viewerInput)) {
            exit = ViewerExit::WindowClosed;
            break;
        }
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        viewerInput.beginFrame(static_cast<float>(real));
        if (viewerInput.getKeyDown(KeyCode::Escape)) break;
        if (viewerInput.getKeyDown(KeyCode::Space)) paused = !paused;
        if (viewerInput.getKeyDown(KeyCode::Minus)) speed = std::max(speed - 1, 0);
        if (viewerInput.getKeyDown(KeyCode::Equals))
            speed = std::min(speed + 1, static_cast<int>(std::size(kSpeeds)) - 1);
        // The modulo wraps from Cab back to Game: (4 + 1) % 5 is 0.
        if (viewerInput.getKeyDown(KeyCode::C))
            mode = static_cast<ViewMode>((static_cast<int>(mode) + 1) % static_cast<int>(ViewMode::Count));
        std::optional<double> seek;
        // Taken before any seek; the steps below are relative to it, and it decides whether a seek
        // goes backwards.
        const double at = session->player->gameSeconds();
        if (viewerInput.getKeyDown(KeyCode::LeftArrow)) seek = std::max(at - kSeekSeconds, 0.0);
        if (viewerInput.getKeyDown(KeyCode::RightArrow)) seek = at + kSeekSeconds;
        if (viewerInput.getKeyDown(KeyCode::Home)) seek = 0.0;
        const Vec2 size = platform->drawableSize();
        const Vec2 mouse = viewerInput.mousePosition();
        // The whole window width stands for the whole replay: in a 1280-pixel window with a 120 s
        // tape, a release at x = 320 seeks to 30 s. The width check prevents a division by zero.
        if (viewerInput.getMouseButtonUp(0) && mouse.y < kScrubStripPixels && size.x > 0.0f)
            seek = total * std::clamp(mouse.x / size.x, 0.0f, 1.0f);
        // The right button orbits anywhere, the left one only above the strip, so that pressing
        // the time bar does not also swing the camera.
        if (viewerInput.getMouseButton(1) || (viewerInput.getMouseButton(0) && mouse.y >= kScrubStripPixels)) {
            yaw += viewerInput.getAxis("Mouse X") * kOrbitDegreesPerAxis;
            pitch =
                std::clamp(pitch - viewerInput.getAxis("Mouse Y") * kOrbitDegreesPerAxis, kMinPitchDeg, kMaxPitchDeg);
        }
        distance = std::clamp(distance - viewerInput.getAxis("Mouse ScrollWheel") * kZoomMetresPerAxis, kMinDistance,
                              kMaxDistance);

        if (seek) {
            // Seeking backwards rebuilds the session and plays from the first frame, so its cost
            // grows with the target time. A failed rebuild ends the viewer.
            if (*seek < at && !restartAt(*seek)) {
                exit = ViewerExit::Failed;
                break;
            }
            // Forward seeks step from the current frame. After a rebuild the target has already
            // been reached and this loop does nothing.
            while (!atEnd() && session->player->gameSeconds() + 1e-9 < *seek)
                session->stepQuietly(renderer.get());
            // Time owed before the jump no longer applies; keeping it would run the tape past the
            // chosen spot.
            owed = 0.0;
        }
        // These follow the seek because it may have replaced both the session and the renderer.
        // The UI keeps the recorded screen size whatever the window's size, while the viewport
        // follows the window.
        session->services.ui.setScreenSize(replay.header.screenSize);
        renderer->setViewport(size);
        viewer.update(session->world, mode, yaw, pitch, distance);

        const double shown = session->player->gameSeconds();
        // With 45 s shown of 120 s, 40 * 0.375 fills 15 cells. A replay of no length shows a full
        // bar instead of dividing by zero.
        const int filled = total > 0.0
                               ? static_cast<int>(std::lround(kTimeBarCells * std::clamp(shown / total, 0.0, 1.0)))
                               : kTimeBarCells;
        char text[320];
        std::snprintf(
            text, sizeof text,
            "REPLAY %s level %d (%s)   %s %.2gx   %s / %s\n[%s%s]\ncamera: %s   Space pause  -/+ speed  C camera  "
            "Left/Right 5 s  Home start  click the bottom edge to jump  Esc quit",
            replay.header.scene.c_str(), replay.header.level + 1, outcomeName(replay.header.outcome),
            paused ? "paused" : (atEnd() ? "ended" : "playing"),
            static_cast<double>(kSpeeds[speed]), clockText(shown).c_str(), clockText(total).c_str(),
            std::string(static_cast<std::size_t>(filled), '#').c_str(),
            std::string(static_cast<std::size_t>(kTimeBarCells - filled), '-').c_str(), viewName(mode));
        renderer->setOverlayText(text);

        // Play the tape frames the wall clock has caught up with; draw only the last of them.
        if (!paused && !atEnd()) owed += real * kSpeeds[speed];
        int played = 0;
        while (!paused && !atEnd() && owed >= session->player->nextFrameSeconds()) {
            owed -= session->player->nextFrameSeconds();
            // With 0.05 s owed and frames of 0.02 s, the first frame leaves 0.03 and is stepped
            // quietly; the second leaves 0.01, less than a frame, and is drawn. The remainder
            // carries over to the next turn. The second test draws the final shown frame even when
            // more time is owed.
            const bool drawThis = owed < session->player->nextFrameSeconds() ||
                                  session->player->frame() + 1 == shownFrames;
            if (drawThis)
                session->player->step();
            else
                session->stepQuietly(renderer.get());
            ++played;
        }
        // When no frame was due, as while paused or at the end, the world is drawn again so that
        // camera moves and the overlay still show.
        if (played == 0) renderer->render(session->world);

        platform->swap();
    }
    // Detached while the session still exists, as in restartAt, so the caller's backend is not
    // left attached to an audio system about to be destroyed.
    session->services.audio.setBackend(nullptr);
    return exit;
}

}  // namespace sw::app
