// The resources every program starts with: synthesised clips, generated sprites and textures, the
// generated meshes, the material palette and the fonts. Scene files refer to them by name
// (docs/scenes.md lists every name).
#pragma once

#include <string_view>

namespace sw {

class ResourceLibrary;

inline constexpr std::string_view kDefaultFontName = "default";
inline constexpr std::string_view kBoldFontName = "bold";

// Fills library with every default resource; call once at start-up, before loading a scene.
void addDefaultResources(ResourceLibrary& library);

}  // namespace sw
