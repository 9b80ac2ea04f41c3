#pragma once

namespace sw {

class TypeRegistry;

// Registers the orbit, cab and follow cameras and the camera-distance slider. Call once at start-
// up, from registerGameTypes.
void registerCamerasTypes(TypeRegistry& types);

}  // namespace sw
