#pragma once

namespace sw {

class TypeRegistry;

// Registers the garage and shop: first-run initialiser, vehicle loader, garage screen, text field,
// menu door. Call once at start-up, from registerGameTypes.
void registerGarageTypes(TypeRegistry& types);

}  // namespace sw
