#pragma once

namespace sw {

class TypeRegistry;

// Registers the coupling guide of the trailers. Call once at start-up, from registerGameTypes.
void registerTrailersTypes(TypeRegistry& types);

}  // namespace sw
