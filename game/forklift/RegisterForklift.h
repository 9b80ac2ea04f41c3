#pragma once

namespace sw {

class TypeRegistry;

// Registers the forklift mast. Call once at start-up, from registerGameTypes.
void registerForkliftTypes(TypeRegistry& types);

}  // namespace sw
