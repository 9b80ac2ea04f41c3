#pragma once

namespace sw {

class TypeRegistry;

// Registers the settings screen and the loader of the stored settings. Call once at start-up, from
// registerGameTypes.
void registerSettingsTypes(TypeRegistry& types);

}  // namespace sw
