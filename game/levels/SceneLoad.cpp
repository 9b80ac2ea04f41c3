/*
 * Answers a scene request with a warning in the log that names the scene.
 */
#include "game/levels/SceneLoad.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

void requestSceneLoad(World& world, std::string_view name) {
    world.log().warning("no scene manager to load '" + std::string(name) + "'");
}

}  // namespace sw
