/*
 * Adds the loading screen's four component types to the registry passed in, and keeps no state of
 * its own between calls.
 */
#include "game/loading/RegisterLoading.h"

#include "engine/scene/Reflection.h"
#include "game/loading/LoadingLevelName.h"
#include "game/loading/vo_ImageClamp.h"
#include "game/loading/vo_SceneLoader.h"
#include "game/loading/vo_TriggerLoad.h"

namespace sw {

void registerLoadingTypes(TypeRegistry& types) {
    types.add<vo_SceneLoader>();
    types.add<vo_TriggerLoad>();
    types.add<vo_ImageClamp>();
    types.add<LoadingLevelName>();
}

}  // namespace sw
