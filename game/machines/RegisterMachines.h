#pragma once

namespace sw {

class TypeRegistry;

// Registers the loader-backhoe's arms, bucket and thumb. Call once at start-up, from
// registerGameTypes.
void registerMachinesTypes(TypeRegistry& types);

}  // namespace sw
