// The scenario runner behind `sitework run SCENARIO.json` (format in docs/scenarios.md): runs the
// game headless and deterministically from a start scene through a list of steps (field sets and
// method calls, frames with injected keys, axes, mouse and UI pointer events, probes), printing one
// JSON line per probe. The same scenario prints the same bytes on every run.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/scene/SceneList.h"

namespace sw {

class ResourceLibrary;
class ScenarioStore;
class TypeRegistry;
class World;

// What a run needs from the program: its types, scenes, content folders and store.
struct ScenarioEnvironment {
    TypeRegistry* types = nullptr;          // every engine and game type, registered
    ResourceLibrary* resources = nullptr;   // named resources; none when null
    SceneList scenes;                       // the build's scenes
    std::filesystem::path prefabDir;        // content/prefabs
    std::filesystem::path dataAssetDir;     // content/resources; none when empty
    ScenarioStore* store = nullptr;         // seeded by "store", read by "store:" probes
    bool echoLog = true;                    // copy the game's log lines to standard error as they are written
    // Adds the program's further engine services (physics, UI, audio) to the run's world.
    std::function<void(World&)> addServices;
    // Called once the store is seeded, just before the start scene loads.
    std::function<void(World&)> beforeStartScene;
    // Called when the run ends, before the scenes are unloaded and the world goes (also on an error).
    std::function<void(World&)> beforeTeardown;
};

// Exit codes of a run.
inline constexpr int kScenarioPassed = 0;
inline constexpr int kScenarioError = 2;

// Runs the scenario file; probe lines go to out. On a scenario error returns kScenarioError and
// error says which step and what went wrong.
int runScenario(const ScenarioEnvironment& env, const std::filesystem::path& file, std::ostream& out,
                std::string& error);
// Runs a scenario given as text; relative scene paths in it start at baseDir.
int runScenarioText(const ScenarioEnvironment& env, std::string_view text, const std::string& fileName,
                    const std::filesystem::path& baseDir, std::ostream& out, std::string& error);

}  // namespace sw
