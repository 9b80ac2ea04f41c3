#pragma once

namespace sw {

class TypeRegistry;

// Registers the levels' parts: level loaders, parking bays, timers, triggers, obstacles and success
// panels. Call once at start-up, from registerGameTypes.
void registerLevelsTypes(TypeRegistry& types);

}  // namespace sw
