// GameRuntime: the game-side services every run of the program has — the registered component
// types, the settings, the progress store, the data assets, the scene loader, the scene manager and
// the built-in advert provider — registered on the world. The front end (resources, UI, audio,
// graphics) is made beside it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameContent.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/core/Settings.h"
#include "engine/scene/DataAssets.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "game/levels/LinkOpener.h"
#include "game/world/WorldBounds.h"

namespace sw {

class ResourceLibrary;
class World;

namespace app {

class GameRuntime {
public:
    // content: the game's content; storePath: the progress file (nullopt: the default file);
    // resources: the front end's library.
    GameRuntime(World& world, const GameContent& content, const ResourceLibrary& resources,
                const std::optional<std::string>& storePath);
    // The same with a progress store in memory only, which no run leaves a trace of (soak runs).
    GameRuntime(World& world, const GameContent& content, const ResourceLibrary& resources);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // Opens the named scene (or the main menu) before the first frame; with a level, that level of the
    // scene's mode is chosen first, as the menu would. False, with a message on stderr, if it cannot.
    // planned: the start scene's plan from planStartScene, or nullptr to read its file now.
    bool openStartScene(const std::optional<std::string>& scene, const std::optional<int>& level,
                        std::unique_ptr<ScenePlan> planned = nullptr);
    // Any thread, before openStartScene: reads and checks the start scene's file (the named scene or
    // the main menu), so opening it only builds it. nullptr when it is unknown or does not read;
    // openStartScene then reports why.
    [[nodiscard]] std::unique_ptr<ScenePlan> planStartScene(const std::optional<std::string>& scene) const;

    [[nodiscard]] SceneManager& scenes() { return *scenes_; }
    [[nodiscard]] const Settings& settings() const { return settings_; }
    [[nodiscard]] ProgressStore& store() { return *store_; }

private:
    // Everything but the store, which the constructors open.
    GameRuntime(World& world, const GameContent& content, const ResourceLibrary& resources,
                std::unique_ptr<ProgressStore> store);

    World& world_;
    TypeRegistry types_;
    Settings settings_;
    std::unique_ptr<ProgressStore> store_;
    DataAssets assets_;
    SceneLoader loader_;
    std::unique_ptr<SceneManager> scenes_;
    DesktopLinkOpener links_;  // the store page of the menu's rate button
    std::unique_ptr<HouseAdProvider> ads_;
    WorldBounds bounds_;  // fails the level when the vehicle leaves the world
};

}  // namespace app
}  // namespace sw
