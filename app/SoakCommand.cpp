// `sitework soak [--frames N] [--seed S]`: plays every mode headless with random keys, mouse
// motion and pointer taps for N frames each, and stops at the first frame where a body's state
// is not a finite number, the vehicle is under the ground it stands over, or it has left the world
// without the level failing. The progress store lives in memory: a soak run leaves no trace.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/GameRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/FrontEnd.h"
#include "engine/ui/Widgets.h"
#include "game/shared/ProgressKeys.h"
#include "game/world/WorldBounds.h"

namespace sw::app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kDefaultFrames = 3000;
// The UI's reference screen, pixels.
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;
// Frames between changes of the held keys: long enough for a vehicle to act on them.
constexpr int kInputPeriodFrames = 15;
// How far the vehicle's origin may sit below the top of the ground before it counts as fallen through.
constexpr float kBelowGroundMetres = 1.5f;
// Past this depth the world bounds must have stopped the fall.
constexpr float kUnstoppedFallY = WorldBounds::kLowestY - 100.0f;

// The keys the vehicles, cameras and menus react to, and some they do not.
constexpr KeyCode kKeys[] = {
    KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Q, KeyCode::E, KeyCode::R, KeyCode::F, KeyCode::Z,
    KeyCode::X, KeyCode::C, KeyCode::V, KeyCode::B, KeyCode::N, KeyCode::M, KeyCode::H, KeyCode::L, KeyCode::T,
    KeyCode::G, KeyCode::Y, KeyCode::U, KeyCode::I, KeyCode::O, KeyCode::P, KeyCode::J, KeyCode::K,
    KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Space,
    KeyCode::LeftShift, KeyCode::LeftControl, KeyCode::Return, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
    KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Tab, KeyCode::PageUp, KeyCode::PageDown, KeyCode::Mouse0,
    KeyCode::Mouse1};

// Driving keys, one of which is held most of the time so the vehicles get somewhere.
constexpr KeyCode kDriveKeys[] = {KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::W};
constexpr float kDriveChance = 0.7f;
// Chances per frame of an on-screen button press and of a tap at a random point.
constexpr float kButtonChance = 1.0f / 90.0f;
constexpr float kTapChance = 1.0f / 120.0f;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string text(const Vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

// The top and the half extents of the scene's object "Ground", when it has a box collider.
struct Ground {
    bool found = false;
    float top = 0.0f;
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
};

Ground findGround(World& world) {
    Ground g;
    Object* o = world.find("Ground");
    const BoxCollider* box = o ? o->getComponent<BoxCollider>() : nullptr;
    if (!box) return g;
    const Vec3 c = o->transform().position() + box->center();
    const Vec3 half = box->size() * 0.5f;
    g = {true, c.y + half.y, c.x - half.x, c.x + half.x, c.z - half.z, c.z + half.z};
    return g;
}

// What is wrong in this frame, or an empty text.
std::string findFault(World& world, const Ground& ground) {
    for (const auto& scene : world.scenes())
        for (Component* c : scene->components()) {
            auto* body = dynamic_cast<Rigidbody*>(c);
            if (!body) continue;
            if (!finite(body->transform().position()) || !finite(body->velocity()) ||
                !finite(body->angularVelocity()))
                return "the body of " + body->gameObject().path() + " is not finite: at " +
                       text(body->transform().position()) + ", moving " + text(body->velocity());
        }
    Object* player = world.findWithTag("Player");
    if (!player) return {};
    const Vec3 p = player->transform().position();
    const bool overGround = ground.found && p.x > ground.minX && p.x < ground.maxX && p.z > ground.minZ &&
                            p.z < ground.maxZ;
    if (overGround && p.y < ground.top - kBelowGroundMetres)
        return "the vehicle fell through the ground: at " + text(p);
    if (p.y < kUnstoppedFallY) return "the vehicle left the world and nothing stopped it: at " + text(p);
    return {};
}

struct ModeResult {
    int frames = 0;
    bool failed = false;
    float farthest = 0.0f;  // metres the vehicle got from where it started, to show the input drove it
};

ModeResult soakMode(const GameContent& content, const ModeKeys& mode, int frames, std::mt19937& random) {
    Log log;
    log.setEcho(false);
    World world(log);
    FrontEnd services(world);
    GameRuntime runtime(world, content, services.resources);
    NullRenderer renderer(&services.ui, &services.graphics);
    world.addService(renderer);
    ModeResult result;
    if (!runtime.openStartScene(std::string(mode.sceneName), 0)) {
        result.failed = true;
        return result;
    }
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kKeys)) - 1);
    std::uniform_int_distribution<int> pickDrive(0, static_cast<int>(std::size(kDriveKeys)) - 1);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const std::string start = std::string(mode.sceneName);
    // The vehicle appears with its level at the first frame.
    Object* player = nullptr;
    Vec3 origin;
    for (; result.frames < frames && !world.quitRequested(); ++result.frames) {
        // A mode left for the menu (its exit button, a failed level) is opened again.
        if (runtime.scenes().activeSceneName() != start && !runtime.scenes().loadScene(start)) break;
        if (result.frames % kInputPeriodFrames == 0) {
            world.input().releaseAll();
            if (unit(random) < kDriveChance) world.input().keyEvent(kDriveKeys[pickDrive(random)], true);
            const int held = static_cast<int>(unit(random) * 3.0f);
            for (int k = 0; k < held; ++k) world.input().keyEvent(kKeys[pick(random)], true);
            world.input().mouseMotion(unit(random) * 200.0f - 100.0f, unit(random) * 60.0f - 30.0f);
        }
        // Now and then an on-screen button, as a player taps them: power, gears, cameras, menus.
        if (unit(random) < kButtonChance) {
            std::vector<Button*> buttons;
            for (const auto& scene : world.scenes())
                for (Component* c : scene->components())
                    if (auto* b = dynamic_cast<Button*>(c); b && b->interactable && b->gameObject().activeInHierarchy())
                        buttons.push_back(b);
            if (!buttons.empty())
                buttons[static_cast<std::size_t>(unit(random) * static_cast<float>(buttons.size() - 1))]->click();
        }
        if (unit(random) < kTapChance) {
            const Vec2 at{unit(random) * kScreenWidth, unit(random) * kScreenHeight};
            world.input().pointerEvent(1, at, true);
            world.input().pointerEvent(1, at, false);
        }
        world.frame(kFrameSeconds);
        if (Object* p = world.findWithTag("Player"); p && p != player) {
            player = p;
            origin = p->transform().position();
        } else if (p) {
            result.farthest = std::max(result.farthest, distance(p->transform().position(), origin));
        }
        const std::string fault = findFault(world, findGround(world));
        if (!fault.empty()) {
            std::fprintf(stderr, "sitework soak: %s, frame %d: %s\n", start.c_str(), result.frames + 1, fault.c_str());
            result.failed = true;
            ++result.frames;
            return result;
        }
    }
    world.unloadAllScenes();
    return result;
}

}  // namespace

int soakCommand(const Options& options) {
    if (!options.positional.empty()) {
        std::fputs("usage: sitework soak [--frames N] [--seed S]\n", stderr);
        return 2;
    }
    std::string error;
    const std::optional<GameContent> content = GameContent::locate(options.content, error);
    if (!content) {
        std::fprintf(stderr, "sitework soak: %s\n", error.c_str());
        return 1;
    }
    const int frames = options.frames.value_or(kDefaultFrames);
    std::mt19937 random(static_cast<std::mt19937::result_type>(options.seed.value_or(1)));
    bool failed = false;
    for (const ModeKeys& mode : kModeKeys) {
        const ModeResult r = soakMode(*content, mode, frames, random);
        std::printf("%s: %d frames, the vehicle got %.1f m from its start%s\n", std::string(mode.sceneName).c_str(),
                    r.frames, static_cast<double>(r.farthest), r.failed ? ", FAILED" : "");
        failed = failed || r.failed;
    }
    return failed ? 1 : 0;
}

}  // namespace sw::app
