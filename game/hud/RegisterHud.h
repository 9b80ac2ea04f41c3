#pragma once

namespace sw {

class TypeRegistry;

// Registers the speedometer needle and the speed line of the driving HUD. Call once at start-up,
// from registerGameTypes.
void registerHudTypes(TypeRegistry& types);

}  // namespace sw
