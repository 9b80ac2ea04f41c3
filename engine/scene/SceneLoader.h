// SceneLoader: reads scene and prefab files (see docs/scenes.md) and builds them into scenes
// through the type registry. Loading is two stages: planning (reading, checking, expanding
// prefabs; touches no scene, safe on a worker thread) and building (making the objects, then
// setting references, button bindings and prefab overrides once every object exists; main thread).
// A built scene is detached and its batch still open: activateScene adds it to the world, and
// only then do its components get Awake and OnEnable.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ScenePlan.h"

namespace sw {

class ResourceLibrary;
class TypeRegistry;
class Log;
class World;

class SceneLoader {
public:
    // types must outlive the loader. Prefabs are the .json files below prefabDir, named by their
    // path there without the extension ("Crane" or "props/Cone").
    explicit SceneLoader(const TypeRegistry& types, const std::filesystem::path& prefabDir = {}, LoadLimits limits = {});

    // Resources that resource fields name; without a library every resource name is an error.
    void setResources(const ResourceLibrary* resources) { resources_ = resources; }
    // Where button bindings report failing calls.
    void setLog(Log* log) { log_ = log; }
    // Adds a prefab given as text (tests, the fuzz target); it takes precedence over a file of the same name.
    void addPrefabText(std::string name, std::string text);

    // Stage 1, any thread: reads and checks a scene file and expands its prefabs.
    [[nodiscard]] std::unique_ptr<ScenePlan> planFile(const std::filesystem::path& file, LoadError& error) const;
    // Stage 1 from text; fileName is how messages name it.
    [[nodiscard]] std::unique_ptr<ScenePlan> planText(std::string_view text, const std::string& fileName,
                                                      LoadError& error) const;
    // Both stages at once, main thread: a detached scene with its batch open, or nullptr and error.
    [[nodiscard]] std::unique_ptr<Scene> load(World& world, std::string sceneName, const std::filesystem::path& file,
                                              LoadError& error) const;
    // Stage 2 at once, main thread: builds a plan made by planFile or planText into a detached scene
    // with its batch open, or nullptr and error.
    [[nodiscard]] std::unique_ptr<Scene> build(World& world, std::string sceneName, std::unique_ptr<ScenePlan> plan,
                                               LoadError& error) const;

    [[nodiscard]] const TypeRegistry& types() const { return *types_; }
    [[nodiscard]] const ResourceLibrary* resources() const { return resources_; }
    [[nodiscard]] Log* log() const { return log_; }
    [[nodiscard]] const LoadLimits& limits() const { return limits_; }

    // The prefab's source: its text when given as text, else reads its file. False if there is no such prefab.
    bool readPrefab(std::string_view name, Json& out, std::string& fileName, LoadError& error) const;

private:
    const TypeRegistry* types_;
    const ResourceLibrary* resources_ = nullptr;
    Log* log_ = nullptr;
    LoadLimits limits_;
    std::map<std::string, std::filesystem::path, std::less<>> prefabFiles_;
    std::map<std::string, std::string, std::less<>> prefabTexts_;
};

// Stage 2, main thread: makes the plan's objects into a detached scene, a slice at a time, then
// resolves what needs every object to exist. The scene's batch stays open until activateScene.
class SceneBuilder {
public:
    SceneBuilder(const SceneLoader& loader, std::unique_ptr<ScenePlan> plan, std::unique_ptr<Scene> scene);

    // Makes up to maxObjects more objects with their components and plain fields. False on an error.
    bool buildObjects(std::size_t maxObjects);
    // Once every object exists: references, button bindings, then prefab overrides. False on an error.
    bool resolve();

    [[nodiscard]] std::size_t objectsBuilt() const { return built_.size(); }
    [[nodiscard]] std::size_t objectCount() const { return plan_->objects.size(); }
    [[nodiscard]] bool objectsDone() const { return built_.size() == plan_->objects.size(); }
    [[nodiscard]] const LoadError& error() const { return error_; }
    // The built scene (after resolve), batch open.
    [[nodiscard]] std::unique_ptr<Scene> takeScene() { return std::move(scene_); }

private:
    struct Deferred {
        Component* component;
        const PlannedValue* value;
    };
    bool fail(const PlanSource& source, const std::string& subPath, const std::string& message);
    bool assign(Component& c, const PlannedValue& v);
    bool bindEvent(Component& c, const PlannedValue& v);
    Object* contextRoot(int index) const { return index < 0 ? nullptr : built_[static_cast<std::size_t>(index)]; }

    const SceneLoader* loader_;
    std::unique_ptr<ScenePlan> plan_;
    std::unique_ptr<Scene> scene_;
    std::vector<Object*> built_;
    std::vector<Deferred> deferred_;
    LoadError error_;
};

// Adds a scene the loader built to the world and closes its batch: Awake / OnEnable run now.
Scene& activateScene(World& world, std::unique_ptr<Scene> scene);

}  // namespace sw
