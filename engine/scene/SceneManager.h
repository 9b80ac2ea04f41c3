// SceneManager: loads the build's scenes by name, in place of the loaded ones.
//  - loadScene: synchronous. The scene is built at once, detached, and replaces the loaded scenes
//    at the end of the frame (a request between frames takes effect at applyPending).
//  - loadSceneAsync: the file is read and checked on a worker thread, then the objects are built
//    on the main thread in slices across frames; an AsyncOperation reports the progress and holds
//    or allows activation.
// An unknown name is logged and changes nothing; so is a bad file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneLoader.h"

namespace sw {

class World;

class SceneManager : public WorldService {
public:
    // The loader must outlive the manager. Register the manager on world with world.addService.
    SceneManager(World& world, const SceneLoader& loader, SceneList scenes);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Loads the named scene in place of the loaded ones before the next frame. False if unknown or bad.
    bool loadScene(std::string_view name);
    // Loads the named scene as loadScene, from a plan of its file made beforehand (planFile, on any
    // thread), so the file is not read again.
    bool loadPlannedScene(std::string_view name, std::unique_ptr<ScenePlan> plan);
    // Loads the scene at a build index, as loadScene.
    bool loadScene(int buildIndex);
    // Loads the active scene again by its name.
    bool reloadActiveScene();
    // Starts a background load; nullptr (logged) when the name is not in the scene list.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    // Starts a background load of the scene at a build index.
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

    // The name of the active scene, or "" when none is loaded.
    [[nodiscard]] std::string activeSceneName() const;
    [[nodiscard]] const SceneList& sceneList() const { return scenes_; }

    // Carries out a synchronous load requested between frames, now. The program and the scenario
    // runner call it between frames; a request nobody applies takes effect at the end of the next frame.
    void applyPending();

    // Loads asked for so far, synchronous or in the background (a replay's attempt ends at one).
    [[nodiscard]] std::uint64_t loadRequests() const { return loadRequests_; }
    // True when the loaded scenes will be replaced at the end of this frame (read from EndOfFrame on).
    [[nodiscard]] bool swapPending() const;

    // Objects a background load builds per frame (default 250).
    void setObjectsPerFrame(std::size_t count) { objectsPerFrame_ = count == 0 ? 1 : count; }
    // Deterministic loads wait for the worker at the end of the frame that started them, so the
    // progress depends on the frame count only (scenarios and tests); off by default.
    void setDeterministic(bool deterministic) { deterministic_ = deterministic; }

    void onFramePhase(FramePhase phase, World& world) override;

    // Share of the progress reached once the file is read and checked, and at the hold.
    static constexpr float kReadProgress = 0.1f;
    static constexpr float kHeldProgress = 0.9f;

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        std::future<std::pair<std::unique_ptr<ScenePlan>, LoadError>> planning;
        std::optional<SceneBuilder> builder;
        std::unique_ptr<Scene> ready;
        bool activating = false;
    };

    void advance(Pending& p);
    void fail(Pending& p, const LoadError& error);
    void replaceScenes(std::unique_ptr<Scene> scene);
    void swapSynchronous();

    World* world_;
    const SceneLoader* loader_;
    SceneList scenes_;
    std::vector<std::unique_ptr<Pending>> async_;
    std::unique_ptr<Scene> pendingSync_;
    bool syncScheduled_ = false;
    std::size_t objectsPerFrame_ = 250;
    bool deterministic_ = false;
    std::uint64_t loadRequests_ = 0;
};

}  // namespace sw
