/*
 * Builds a world in which a recorded attempt can be played again, and steps it. The constructor
 * fills the store from the replay's header, sets the screen size, opens the recorded scene and
 * only then creates the player. Callers should check opened before stepping.
 */
#include "app/ReplaySession.h"

#include <cstdio>
#include <cstdlib>

namespace sw::app {

namespace {

// The game's content as the program finds it; a replay cannot be watched without it.
GameContent replayContent() {
    std::string error;
    if (std::optional<GameContent> found = GameContent::locate(std::nullopt, error)) return *found;
    std::fprintf(stderr, "sitework: %s\n", error.c_str());
    std::exit(1);
}

}  // namespace

ReplaySession::ReplaySession(const Replay& replay, bool headless)
    : world(log), services(world), content(replayContent()), runtime(world, content, services.resources) {
    // The recorded progress must be in the store before the start scene opens, so that whatever
    // the scene reads there matches the recording.
    for (const auto& [key, value] : replay.header.store) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            runtime.store().setInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            runtime.store().setFloat(key, *f);
        else
            runtime.store().setString(key, std::get<std::string>(value));
    }
    services.ui.setScreenSize(replay.header.screenSize);
    nullRenderer.emplace(&services.ui, &services.graphics);
    nullRenderer->setViewport(replay.header.screenSize);
    if (headless) world.addService(*nullRenderer);
    world.addService(requests);
    // A negative recorded level means none was chosen, so the scene is opened without one.
    const std::optional<int> level = replay.header.level >= 0 ? std::optional<int>(replay.header.level) : std::nullopt;
    opened = runtime.openStartScene(replay.header.scene, level);
    player.emplace(world, runtime.store(), replay);
    world.addService(*player);
}

// The player and requests are declared after world and so are destroyed before it; they leave the
// world first.
ReplaySession::~ReplaySession() {
    world.removeService(*player);
    world.removeService(requests);
}

void ReplaySession::stepQuietly(WorldService* drawing) {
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

}  // namespace sw::app
