/*
 * Passes a scene name to the world's SceneManager service, or logs a warning and loads nothing
 * when there is none.
 */
#include "game/shared/SceneLoad.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace sw {

void requestSceneLoad(World& world, std::string_view name) {
    if (SceneManager* scenes = world.service<SceneManager>()) {
        scenes->loadScene(name);
        return;
    }
    world.log().warning("no scene manager to load \"" + std::string(name) + "\"");
}

}  // namespace sw
