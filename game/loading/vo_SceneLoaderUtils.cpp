/*
 * Looks up the engine services and the active loader through the World it is given, and forwards
 * scene loads and load queries to them. It keeps no state, so each call searches again. A missing
 * service, asset or loader is logged here and comes back as nullptr or false, which callers have
 * to check.
 */
#include "game/loading/vo_SceneLoaderUtils.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/DataAssets.h"
#include "engine/scene/SceneManager.h"
#include "game/loading/vo_SceneLoader.h"
#include "game/loading/vo_SceneLoaderManager.h"

namespace sw {

const vo_SceneLoaderManager* vo_SceneLoaderUtils::GetSceneLoaderManager(World& world) {
    const vo_SceneLoaderManager* manager = nullptr;
    // A missing DataAssets service and a missing asset end in the same warning.
    if (DataAssets* assets = world.service<DataAssets>())
        manager = assets->get<vo_SceneLoaderManager>(vo_SceneLoaderManager::kResourceName);
    if (!manager) world.log().warning("Not found any scene loader manager in resources folder!");
    return manager;
}

vo_SceneLoader* vo_SceneLoaderUtils::GetLoader(World& world) {
    vo_SceneLoader* loader = nullptr;
    for (const auto& scene : world.scenes()) {
        for (Component* c : scene->components()) {
            auto* l = dynamic_cast<vo_SceneLoader*>(c);
            // Disabled or inactive loaders are passed over, so a later scene's loader can be
            // chosen.
            if (l && l->isActiveAndEnabled()) {
                loader = l;
                break;
            }
        }
        // The inner break leaves only the component loop; this one keeps a later scene from
        // replacing the loader already found.
        if (loader) break;
    }
    if (!loader) world.log().warning("Don't have any scene loader in this scene.");
    return loader;
}

// The returned operation is what progress, isDone, failed and setAllowSceneActivation take. They
// need an object, so test for nullptr before dereferencing.
std::shared_ptr<AsyncOperation> vo_SceneLoaderUtils::LoadLevelAsync(World& world, std::string_view scene) {
    SceneManager* scenes = world.service<SceneManager>();
    if (!scenes) {
        world.log().error("cannot load the scene \"" + std::string(scene) + "\": no scene manager is running");
        return nullptr;
    }
    return scenes->loadSceneAsync(scene);
}

std::shared_ptr<AsyncOperation> vo_SceneLoaderUtils::LoadLevelAsync(World& world, int buildIndex) {
    SceneManager* scenes = world.service<SceneManager>();
    if (!scenes) {
        world.log().error("cannot load scene " + std::to_string(buildIndex) + ": no scene manager is running");
        return nullptr;
    }
    return scenes->loadSceneAsync(buildIndex);
}

bool vo_SceneLoaderUtils::LoadScene(World& world, std::string_view scene) {
    SceneManager* scenes = world.service<SceneManager>();
    if (!scenes) {
        world.log().error("cannot load the scene \"" + std::string(scene) + "\": no scene manager is running");
        return false;
    }
    return scenes->loadScene(scene);
}

float vo_SceneLoaderUtils::progress(const AsyncOperation& op) { return op.progress(); }

bool vo_SceneLoaderUtils::isDone(const AsyncOperation& op) { return op.isDone(); }

bool vo_SceneLoaderUtils::failed(const AsyncOperation& op) { return op.failed(); }

void vo_SceneLoaderUtils::setAllowSceneActivation(AsyncOperation& op, bool allow) { op.setAllowSceneActivation(allow); }

}  // namespace sw
