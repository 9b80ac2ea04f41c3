// MaterialPalette: the construction-site materials scenes share by name, and the three skies.
// Lamp materials carry an emission colour that shows only while their "_EMISSION" keyword is on
// (the headlight and indicator code switches it).
#pragma once

#include <string_view>

namespace sw {

class ResourceLibrary;

namespace palette {
inline constexpr std::string_view kMachineYellow = "machineYellow";
inline constexpr std::string_view kAsphalt = "asphalt";
inline constexpr std::string_view kSafetyOrange = "safetyOrange";
inline constexpr std::string_view kConcrete = "concrete";
inline constexpr std::string_view kGrass = "grass";
inline constexpr std::string_view kGlass = "glass";            // translucent
inline constexpr std::string_view kGlassTinted = "glassTinted";  // dark tinted glazing over a closed cab
inline constexpr std::string_view kSteel = "steel";
inline constexpr std::string_view kRubber = "rubber";          // tyres
inline constexpr std::string_view kCable = "cable";            // unlit dark grey, for rope lines
inline constexpr std::string_view kParkMarking = "parkMarking";  // bay marking; its colour is switched by code
inline constexpr std::string_view kLampHead = "lampHead";      // headlights, white emission
inline constexpr std::string_view kLampIndicator = "lampIndicator";  // amber emission
inline constexpr std::string_view kLampBrake = "lampBrake";    // red emission
// Textured surfaces: the texture carries the colour, the material colour tints it.
inline constexpr std::string_view kGravel = "gravel";
inline constexpr std::string_view kDirt = "dirt";
inline constexpr std::string_view kRoad = "road";              // asphalt with a dashed centre line along v
inline constexpr std::string_view kWood = "wood";              // crates and pallets
inline constexpr std::string_view kHazard = "hazard";          // yellow and black stripes
inline constexpr std::string_view kTyre = "tyre";              // rubber with tread
inline constexpr std::string_view kNumberPlate = "numberPlate";
inline constexpr std::string_view kBrick = "brick";
inline constexpr std::string_view kFoliage = "foliage";
inline constexpr std::string_view kContainerRed = "containerRed";  // ribbed sheet
inline constexpr std::string_view kContainerBlue = "containerBlue";
inline constexpr std::string_view kContainerGreen = "containerGreen";
inline constexpr std::string_view kSheetGrey = "sheetGrey";    // site huts, warehouse walls
inline constexpr std::string_view kBarnRed = "barnRed";
// Plain machine and prop materials.
inline constexpr std::string_view kCabWhite = "cabWhite";      // cab frames
inline constexpr std::string_view kSteelDark = "steelDark";    // chassis, masts, tines
inline constexpr std::string_view kChrome = "chrome";          // rods, rims' nuts
inline constexpr std::string_view kBark = "bark";
inline constexpr std::string_view kSkyDay = "skyDay";
inline constexpr std::string_view kSkyDusk = "skyDusk";
inline constexpr std::string_view kSkyOvercast = "skyOvercast";
}  // namespace palette

// Adds every material above to the library under its name.
void addDefaultMaterials(ResourceLibrary& library);

}  // namespace sw
