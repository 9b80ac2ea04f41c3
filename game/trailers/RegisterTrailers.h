#pragma once

namespace sw {

class TypeRegistry;

// Registers the trailer and its coupling guide. Call once at start-up, from registerGameTypes.
void registerTrailersTypes(TypeRegistry& types);

}  // namespace sw
