/*
 * Runs one scenario file without a window and turns the result into an exit code. The command
 * builds the registries, resources and services as locals, and passes them to runScenario through
 * a ScenarioEnvironment whose callbacks add services to the run's world and manage the optional
 * recorder. With --record, the recorder's sink leaves the finished replay in a local, which is
 * written out after the run ends.
 */
#include <cstdio>
#include <iostream>
#include <optional>
#include <variant>

#include "app/Commands.h"
#include "app/EngineTypes.h"
#include "app/GameContent.h"
#include "app/GameTypes.h"
#include "app/ReplayLibrary.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/Sprite.h"
#include "engine/replay/AttemptRecorder.h"
#include "engine/replay/ReplayFile.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScenarioStore.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/UiSystem.h"
#include "game/world/WorldBounds.h"

namespace sw::app {

namespace {

// The scenario's view of an in-memory progress store, so seeds and probes see what the game writes.
class ProgressScenarioStore : public ScenarioStore {
public:
    explicit ProgressScenarioStore(ProgressStore& store) : store_(store) {}
    void setInt(std::string_view key, std::int32_t value) override { store_.setInt(key, value); }
    void setFloat(std::string_view key, float value) override { store_.setFloat(key, value); }
    void setString(std::string_view key, std::string_view value) override { store_.setString(key, value); }
    [[nodiscard]] std::optional<std::int32_t> findInt(std::string_view key) const override { return get<std::int32_t>(key); }
    [[nodiscard]] std::optional<float> findFloat(std::string_view key) const override { return get<float>(key); }
    [[nodiscard]] std::optional<std::string> findString(std::string_view key) const override {
        return get<std::string>(key);
    }

private:
    // A key that holds another type counts as absent: asking for a float where the store has an
    // int gives nullopt, with no conversion.
    template <class T>
    [[nodiscard]] std::optional<T> get(std::string_view key) const {
        const StoreValue* v = store_.find(key);
        if (!v || !std::holds_alternative<T>(*v)) return std::nullopt;
        return std::get<T>(*v);
    }
    ProgressStore& store_;
};

}  // namespace

int runScenarioCommand(const Options& options) {
    if (options.positional.size() != 1) {
        std::fputs("usage: sitework run SCENARIO.json\n", stderr);
        return kScenarioError;
    }
    std::string lookupError;
    // Uses the content folder given in the options, if any; failing to find the content ends the
    // command before anything is built.
    const std::optional<GameContent> game = GameContent::locate(options.content, lookupError);
    if (!game) {
        std::fprintf(stderr, "sitework run: %s\n", lookupError.c_str());
        return kScenarioError;
    }
    TypeRegistry types;
    registerEngineTypes(types);
    registerGameTypes(types);
    ResourceLibrary resources;
    addDefaultResources(resources);

    Log serviceLog;
    Settings settings;
    settings.load(Settings::defaultsFile(game->folder), {}, serviceLog);  // a run never reads the player's settings
    // A run never touches the player's progress: the store lives in memory.
    ProgressStore progress(serviceLog);
    ProgressScenarioStore store(progress);
    // The same front-end services as play, less the window: UI layout and pointer events, audio playback state.
    GraphicsSettings graphics;
    graphics.setSkybox(resources.find<Material>(palette::kSkyDay));
    UiSystem ui;
    ui.setDefaultFont(resources.find<Font>(kDefaultFontName));
    AudioSystem audio;

    const std::filesystem::path& content = game->folder;
    // The environment points at locals of this function and its callbacks capture them by
    // reference, so it must not be used after this function returns.
    ScenarioEnvironment env;
    env.types = &types;
    env.resources = &resources;
    env.scenes = game->sceneList();
    env.prefabDir = content / "prefabs";
    env.dataAssetDir = content / "resources";
    env.store = &store;
    std::optional<HouseAdProvider> ads;  // the built-in advert provider; it needs the run's world
    WorldBounds bounds;
    // With --record, the run's input becomes a replay of the level it plays (the last attempt made).
    std::optional<AttemptRecorder> recorder;
    // Filled by the recorder's sink. It stays empty when no attempt was delivered, which is
    // reported after the run.
    std::optional<Replay> recorded;
    env.addServices = [&](World& world) {
        world.addService(settings);
        world.addService(progress);
        world.addService(graphics);
        world.addService(ui);
        world.addService(audio);
        // Built here because it needs the world, which does not exist until the run calls back.
        ads.emplace(world, AdSettings::fromSettings(settings, serviceLog));
        world.addService(*ads);
        world.addService(bounds);
        // The recorder needs the world's scene manager; without one it is not created, and the
        // later callbacks find it empty.
        SceneManager* manager = world.service<SceneManager>();
        if (options.record && manager) {
            recorder.emplace(world, progress, *manager, ui, gameAttemptRules(content));
            // The replay is moved out to the local, so a later attempt overwrites an earlier one
            // and the result remains after the recorder has left the world.
            recorder->setSink([&](Replay&& replay) { recorded = std::move(replay); });
            world.addService(*recorder);
        }
    };
    // Captures the starting state before the scene opens and its objects can change the store.
    env.beforeStartScene = [&](World&) {
        if (recorder) recorder->captureStartNow();
    };
    env.beforeTeardown = [&](World& world) {
        if (!recorder) return;
        // The recorder lives in this function and outlasts the run's world, so it is detached and
        // removed while that world still exists.
        recorder->detach();
        world.removeService(*recorder);
    };

    std::string error;
    const int code = runScenario(env, options.positional.front(), std::cout, error);
    // Flushes the report before the messages below go to stderr, so that the two appear in order
    // on a shared terminal.
    std::cout.flush();
    if (recorder) {
        if (!recorded) {
            std::fprintf(stderr, "sitework run: --record: the scenario played no level, so there is no replay\n");
            // A passed scenario still fails the command when the requested replay cannot be
            // delivered; a scenario that did not pass keeps its own code. The same holds for a
            // failed write below.
            return code == kScenarioPassed ? 1 : code;
        }
        if (!writeReplayFile(*options.record, *recorded, error)) {
            std::fprintf(stderr, "sitework run: --record: %s\n", error.c_str());
            return code == kScenarioPassed ? 1 : code;
        }
    }
    if (code != kScenarioPassed) std::fprintf(stderr, "sitework run: %s\n", error.c_str());
    return code;
}

}  // namespace sw::app
