#pragma once

namespace sw {

class TypeRegistry;

// Registers the key map and the on-screen key and steering buttons. Call once at start-up, from
// registerGameTypes.
void registerControlsTypes(TypeRegistry& types);

}  // namespace sw
