#pragma once

namespace sw {

class TypeRegistry;

// Registers the visual effects: exhaust smoke, wheel dust, tail lamps, dusk floodlights. Call once
// at start-up, from registerGameTypes.
void registerEffectsTypes(TypeRegistry& types);

}  // namespace sw
