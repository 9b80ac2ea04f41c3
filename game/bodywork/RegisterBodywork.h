#pragma once

namespace sw {

class TypeRegistry;

// Registers the hinged parts: the cab doors and windows and the trailer covers. Call once at start-
// up, from registerGameTypes.
void registerBodyworkTypes(TypeRegistry& types);

}  // namespace sw
