#pragma once

namespace sw {

class TypeRegistry;

// Registers the profile form, the menu's profile line and the statistics screen. Call once at
// start-up, from registerGameTypes.
void registerProfileTypes(TypeRegistry& types);

}  // namespace sw
