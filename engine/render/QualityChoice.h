// QualityChoice: where the program's graphics quality comes from and where it goes. At start-up the
// player's stored preset wins; a preset the game stored itself is taken up again as the game's
// choice; with none stored the game picks one for the machine. Later changes (the player's pick in
// the menu, or a step down for slow frames) are written to the player's settings file.
#pragma once

#include <filesystem>
#include <string>

namespace sw {

class GraphicsSettings;
class Settings;
class Log;

// Sets the preset from the settings ("graphics.quality", "graphics.auto"); softwareRenderer picks
// the machine's default when none is stored.
void applyQualitySetting(const Settings& settings, GraphicsSettings& graphics, bool softwareRenderer);

// Writes the preset and who chose it into the JSON settings file at userFile, keeping its other
// keys. A file that exists but does not parse is left alone (with a warning), so nothing is lost.
// False if nothing was written.
bool storeQualitySetting(const std::filesystem::path& userFile, const GraphicsSettings& graphics, Log& log);

}  // namespace sw
