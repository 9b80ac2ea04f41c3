// Registration of every engine component type with the reflection registry.
#pragma once

namespace sw {

class TypeRegistry;

// Registers the component types of every engine subsystem; call once at start-up, before the game's.
void registerEngineTypes(TypeRegistry& types);

}  // namespace sw
