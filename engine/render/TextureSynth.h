// TextureSynth: the surface pictures of the sites and machines (asphalt, concrete, gravel, grass,
// wood, hazard stripes, tyre tread, number plates...), generated at start-up from tiling noise and
// simple shapes, so the repository carries no image files. They are Sprite resources, which a
// Material's textureName names; every one tiles seamlessly.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sw {

class ResourceLibrary;

namespace texturesynth {
inline constexpr std::string_view kAsphalt = "texAsphalt";        // dark grey with aggregate and patches
inline constexpr std::string_view kRoad = "texRoad";              // asphalt with a dashed white line down its middle (along v)
inline constexpr std::string_view kConcrete = "texConcrete";      // slabs with joints, four to a side
inline constexpr std::string_view kGravel = "texGravel";
inline constexpr std::string_view kGrass = "texGrass";
inline constexpr std::string_view kDirt = "texDirt";              // bare earth for fields and pits
inline constexpr std::string_view kWood = "texWood";              // planks along u, for crates and pallets
inline constexpr std::string_view kHazard = "texHazard";          // yellow and black diagonal stripes
inline constexpr std::string_view kTyreTread = "texTyreTread";    // tread blocks; u round the tyre, v across
inline constexpr std::string_view kNumberPlate = "texNumberPlate";
inline constexpr std::string_view kCorrugated = "texCorrugated";  // light ribbed sheet, tinted by its material
inline constexpr std::string_view kFoliage = "texFoliage";        // leaves, tinted by its material
inline constexpr std::string_view kSteelWorn = "texSteelWorn";    // faint streaks and scratches, tinted
inline constexpr std::string_view kBrick = "texBrick";
// Normal maps (tangent space: x along u, y along v) of the reliefs of the pictures above.
inline constexpr std::string_view kTyreTreadNormal = "texTyreTreadNormal";
inline constexpr std::string_view kBrickNormal = "texBrickNormal";

inline constexpr std::array kAll{kAsphalt,     kRoad,      kConcrete,   kGravel,     kGrass, kDirt,
                                 kWood,        kHazard,    kTyreTread,  kNumberPlate, kCorrugated,
                                 kFoliage,     kSteelWorn, kBrick,      kTyreTreadNormal, kBrickNormal};
inline constexpr std::array kNormalMaps{kTyreTreadNormal, kBrickNormal};
}  // namespace texturesynth

// An RGBA8 picture (rows from the top) as the texture generators make it.
struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The picture of one of the names above, or an empty one for an unknown name.
[[nodiscard]] TexturePixels synthesizeTexture(std::string_view name);

// Generates every texture above into the library as a Sprite under its name.
void addDefaultTextures(ResourceLibrary& library);

}  // namespace sw
