#pragma once

namespace sw {

class TypeRegistry;

// Registers the rendering components (Camera, Light, MeshRenderer, LineRenderer).
void registerRenderTypes(TypeRegistry& types);

}  // namespace sw
