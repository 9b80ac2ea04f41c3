#pragma once

namespace sw {

class TypeRegistry;

// Registers the menu props: the garage camera, the spinner, the scrolling picture and the mesh
// holder. Call once at start-up, from registerGameTypes.
void registerPropsTypes(TypeRegistry& types);

}  // namespace sw
