#pragma once

namespace sw {

class TypeRegistry;

// Registers the walker, its touch sticks, the cab doors, the driver panels and the switch between
// driving and walking. Call once at start-up, from registerGameTypes.
void registerOnFootTypes(TypeRegistry& types);

}  // namespace sw
