/*
 * Gives menu buttons a method, registered by name, that requests the garage scene.
 */
#include "game/garage/GarageDoor.h"

#include "engine/scene/Reflection.h"
#include "game/shared/SceneLoad.h"

namespace sw {

void GarageDoor::OpenGarage() { requestSceneLoad(world(), kGarageSceneName); }

void GarageDoor::reflect(TypeBuilder<GarageDoor>& t) { t.method("OpenGarage", &GarageDoor::OpenGarage); }

}  // namespace sw
