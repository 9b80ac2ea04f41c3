// vo_SceneLoaderUtils: finds the scene list asset and the loader of the loaded scenes, and starts
// scene loads. The loading screen and the menu reach the scene manager and the data assets only
// through here.
#pragma once

#include <memory>
#include <string_view>

namespace sw {

class AsyncOperation;
class World;
class vo_SceneLoader;
class vo_SceneLoaderManager;

struct vo_SceneLoaderUtils {
    // The asset "SceneLoaderManager" of the built-in resources, or nullptr with a warning.
    static const vo_SceneLoaderManager* GetSceneLoaderManager(World& world);
    // The first active loader in the loaded scenes, or nullptr with a warning.
    static vo_SceneLoader* GetLoader(World& world);
    // Starts the background load of a scene by name, replacing the loaded scenes; nullptr if it cannot start.
    static std::shared_ptr<AsyncOperation> LoadLevelAsync(World& world, std::string_view scene);
    // Starts the background load of the scene at a build index.
    static std::shared_ptr<AsyncOperation> LoadLevelAsync(World& world, int buildIndex);
    // Loads a scene by name in place of the loaded ones at the end of this frame; false if it cannot.
    static bool LoadScene(World& world, std::string_view scene);

    // The load operation's progress, 0 to 1 (0.9 while activation is held).
    [[nodiscard]] static float progress(const AsyncOperation& op);
    // True once the loaded scene is active, or once the load has failed.
    [[nodiscard]] static bool isDone(const AsyncOperation& op);
    // True when the load could not be carried out (the scene manager logged why).
    [[nodiscard]] static bool failed(const AsyncOperation& op);
    // Holds (false) or allows (true) the activation of the loaded scene.
    static void setAllowSceneActivation(AsyncOperation& op, bool allow);
};

}  // namespace sw
