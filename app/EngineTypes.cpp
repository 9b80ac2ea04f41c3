/*
 * Puts the physics, rendering, UI and audio component types into one registry by calling each
 * subsystem's own register function in turn.
 */
#include "app/EngineTypes.h"

#include "engine/audio/RegisterAudio.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RegisterUi.h"

namespace sw {

void registerEngineTypes(TypeRegistry& types) {
    registerPhysicsTypes(types);
    registerRenderTypes(types);
    registerUiTypes(types);
    registerAudioTypes(types);
}

}  // namespace sw
