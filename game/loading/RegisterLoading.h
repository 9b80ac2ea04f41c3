#pragma once

namespace sw {

class TypeRegistry;

// Registers the loading screen's components. Call once at start-up, from registerGameTypes.
void registerLoadingTypes(TypeRegistry& types);

}  // namespace sw
