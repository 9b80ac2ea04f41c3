// SkyChoice: the sky the player picked last, kept in the player's settings file (section "sky", the
// sky material's name) so that every start of the program, a scene opened straight from the
// command line included, shows it rather than the default day sky.
#pragma once

#include <string_view>

namespace sw {

class GraphicsSettings;
class Log;
class ResourceLibrary;
class Settings;

// The settings section that names the chosen sky material.
inline constexpr std::string_view kSkySettingSection = "sky";

// Puts the stored sky in force. Nothing stored leaves the sky as it is; a stored name that is not a
// sky material is logged (file, key and the name) and ignored.
void applySkySetting(const Settings& settings, const ResourceLibrary& resources, GraphicsSettings& graphics, Log& log);

// Stores the sky in force (nothing when there is none) in the player's settings file, keeping its
// other sections; call when the sky has changed. False, with a warning, if it was not written.
bool storeSkySetting(Settings& settings, const GraphicsSettings& graphics, Log& log);

}  // namespace sw
