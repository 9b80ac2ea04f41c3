/*
 * Passes SceneName to the loader active at the moment of contact; without one, GetLoader logs a
 * warning and nothing is loaded.
 */
#include "game/loading/vo_TriggerLoad.h"

#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "game/loading/vo_SceneLoader.h"
#include "game/loading/vo_SceneLoaderUtils.h"

namespace sw {

void vo_TriggerLoad::OnTriggerEnter(Collider& /*other*/) {
    if (vo_SceneLoader* loader = vo_SceneLoaderUtils::GetLoader(world())) loader->LoadLevel(SceneName);
}

void vo_TriggerLoad::reflect(TypeBuilder<vo_TriggerLoad>& t) { t.field("SceneName", &vo_TriggerLoad::SceneName); }

}  // namespace sw
