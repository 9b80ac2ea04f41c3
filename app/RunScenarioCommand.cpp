#include <cstdio>
#include <iostream>

#include "app/Commands.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScenarioStore.h"
#include "engine/scene/EngineTypes.h"
#include "engine/scene/Reflection.h"
#include "game/GameTypes.h"

namespace sw::app {

int runScenarioCommand(const Options& options) {
    if (options.positional.size() != 1) {
        std::fputs("usage: sitework run SCENARIO.json\n", stderr);
        return kScenarioError;
    }
    TypeRegistry types;
    registerEngineTypes(types);
    registerGameTypes(types);
    ResourceLibrary resources;
    MemoryScenarioStore store;

    const std::filesystem::path content = SITEWORK_CONTENT_DIR;
    ScenarioEnvironment env;
    env.types = &types;
    env.resources = &resources;
    env.scenes = SceneList::build(content);
    env.prefabDir = content / "prefabs";
    env.dataAssetDir = content / "resources";
    env.store = &store;

    std::string error;
    const int code = runScenario(env, options.positional.front(), std::cout, error);
    std::cout.flush();
    if (code != kScenarioPassed) std::fprintf(stderr, "sitework run: %s\n", error.c_str());
    return code;
}

}  // namespace sw::app
