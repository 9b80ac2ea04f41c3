// Registration of every game component type with the reflection registry.
#pragma once

#include "engine/scene/Reflection.h"

namespace sw {

// Registers the components of every game subsystem; call once at start-up after the engine types.
void registerGameTypes(TypeRegistry& types);

}  // namespace sw
