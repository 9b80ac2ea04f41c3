#pragma once

namespace sw {

class TypeRegistry;

// Registers the scene helpers every subsystem's scenes may use. Call once at start-up, from
// registerGameTypes.
void registerSharedTypes(TypeRegistry& types);

}  // namespace sw
