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

// The preset the game starts at on this machine when none is stored: High on a GPU; on a software
// rasteriser Medium when it draws with at least kSoftwareMediumThreads threads, else Low (with two
// threads Medium drew a 1280 x 720 level at 45-60 frames per second, Low at 57-73).
inline constexpr int kSoftwareMediumThreads = 4;
[[nodiscard]] int machineQualityLevel(bool softwareRenderer, int rasteriserThreads);

// The threads a software rasteriser draws with: the driver's LP_NUM_THREADS when it is a number,
// else the processor count.
[[nodiscard]] int softwareRasteriserThreads();

// Sets the preset from the settings ("graphics.quality", "graphics.auto"); machineLevel (see
// machineQualityLevel) is the game's choice when none is stored.
void applyQualitySetting(const Settings& settings, GraphicsSettings& graphics, int machineLevel);

// Writes the preset and who chose it into the JSON settings file at userFile, keeping its other
// keys. A file that exists but does not parse is left alone (with a warning), so nothing is lost.
// False if nothing was written.
bool storeQualitySetting(const std::filesystem::path& userFile, const GraphicsSettings& graphics, Log& log);

}  // namespace sw
