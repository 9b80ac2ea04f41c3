#include "engine/scene/EngineTypes.h"

#include "engine/scene/Reflection.h"

namespace sw {

void registerEngineTypes(TypeRegistry& /*types*/) {
    // Each engine subsystem with components adds its registration call here, in dependency order:
    // physics, rendering, UI, audio.
}

}  // namespace sw
