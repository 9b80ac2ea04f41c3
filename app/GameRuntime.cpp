/*
 * Sets up what a game needs around a World, opens its first scene and takes everything down again.
 * The constructors differ only in the progress store they make; the last one does the shared work,
 * before a scene is opened. openStartScene can take a plan made earlier by planStartScene. The
 * destructor still uses the World, so the World must outlive this object.
 */
#include "app/GameRuntime.h"

#include <cstdio>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/World.h"
#include "game/levels/LevelLoader.h"
#include "game/shared/ProgressKeys.h"

namespace sw::app {

GameRuntime::GameRuntime(World& world, const GameContent& content, const ResourceLibrary& resources,
                         const std::optional<std::string>& storePath)
    : GameRuntime(world, content, resources,
                  std::make_unique<ProgressStore>(storePath ? std::filesystem::path(*storePath)
                                                            : ProgressStore::defaultPath(content.name),
                                                  world.log())) {}

GameRuntime::GameRuntime(World& world, const GameContent& content, const ResourceLibrary& resources)
    : GameRuntime(world, content, resources, std::make_unique<ProgressStore>(world.log())) {}

GameRuntime::GameRuntime(World& world, const GameContent& content, const ResourceLibrary& resources,
                         std::unique_ptr<ProgressStore> store)
    : world_(world),
      store_(std::move(store)),
      assets_(content.folder / "resources", world.log()),
      loader_(types_, content.folder / "prefabs"),
      links_(world.log()) {
    registerEngineTypes(types_);
    registerGameTypes(types_);
    // Must come before the ad provider is made below, which takes its AdSettings from these
    // values.
    settings_.load(Settings::defaultsFile(content.folder), Settings::defaultUserFile(content.name), world.log());
    loader_.setResources(&resources);
    loader_.setLog(&world.log());
    scenes_ = std::make_unique<SceneManager>(world, loader_, content.sceneList());
    ads_ = std::make_unique<HouseAdProvider>(world, AdSettings::fromSettings(settings_, world.log()));
    // The world is given objects this class owns, so each one added here needs its removal in the
    // destructor.
    world.addService(types_);
    world.addService(settings_);
    world.addService(*store_);
    world.addService(assets_);
    world.addService(*scenes_);
    world.addService(links_);
    world.addService(*ads_);
    world.addService(bounds_);
}

GameRuntime::~GameRuntime() {
    // Scenes go before the services their components use.
    world_.unloadAllScenes();
    world_.removeService(bounds_);
    world_.removeService(*ads_);
    world_.removeService(links_);
    world_.removeService(*scenes_);
    world_.removeService(assets_);
    world_.removeService(*store_);
    world_.removeService(settings_);
    world_.removeService(types_);
    // Comes last so that changes made to the progress while the scenes unload are saved too.
    store_->save();
}

std::unique_ptr<ScenePlan> GameRuntime::planStartScene(const std::optional<std::string>& scene) const {
    const SceneList::Entry* entry = scenes_->sceneList().find(scene.value_or(std::string(kMenuSceneName)));
    // An unknown name gives no plan and no message; openStartScene reports it when the scene fails
    // to open.
    if (!entry) return nullptr;
    LoadError ignored;  // the load reads the file again and reports what is wrong
    return loader_.planFile(entry->file, ignored);
}

bool GameRuntime::openStartScene(const std::optional<std::string>& scene, const std::optional<int>& level,
                                 std::unique_ptr<ScenePlan> planned) {
    const std::string name = scene.value_or(std::string(kMenuSceneName));
    // Looked up before loading, so --level with a scene that has no mode keys is refused with
    // nothing opened.
    const ModeKeys* keys = level ? modeKeysForScene(name) : nullptr;
    if (level && !keys) {
        std::fprintf(stderr, "sitework: --level needs the scene of a mode (vinc, forklift, traktor, dozer), not '%s'\n",
                     name.c_str());
        return false;
    }
    if (!scenes_->loadPlannedScene(name, std::move(planned))) {
        std::fprintf(stderr, "sitework: cannot open the scene '%s' (see the log above)\n", name.c_str());
        return false;
    }
    scenes_->applyPending();
    if (level) {
        // The scene reads its level when it starts, at the first frame: check the index against the
        // scene's levels first, so a bad one never reaches the player's store.
        const LevelActivator* levels = world_.findFirst<LevelActivator>();
        // A scene without a LevelActivator counts as having no levels, so any --level is then
        // refused.
        const std::size_t count = levels ? levels->Levels.size() : 0;
        // With 5 levels, 0 to 4 pass and 5 is refused. A negative index would become a huge
        // unsigned number and fail too.
        if (static_cast<std::size_t>(*level) >= count) {
            std::fprintf(stderr, "sitework: --level %d is outside the %zu levels of the scene '%s' (0 to %zu)\n", *level,
                         count, name.c_str(), count == 0 ? 0 : count - 1);
            return false;
        }
        // keys is not null here, because a level without keys has already returned above.
        store_->setInt(keys->levelIdKey, *level);
    }
    return true;
}

}  // namespace sw::app
