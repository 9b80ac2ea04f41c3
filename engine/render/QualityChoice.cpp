/*
 * Picks the graphics preset at start-up and saves later choices. A stored level beats the
 * machine's default, and the "graphics.auto" flag decides whether it is applied as the game's
 * choice or the player's. Saving writes the same two keys, so a later start can restore both the
 * level and who chose it.
 */
#include "engine/render/QualityChoice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/GraphicsSettings.h"

namespace sw {

int machineQualityLevel(bool softwareRenderer, int rasteriserThreads) {
    if (!softwareRenderer) return GraphicsSettings::kGpuDefault;
    return rasteriserThreads >= kSoftwareMediumThreads ? GraphicsSettings::kSoftwareDefault : GraphicsSettings::kSlowSoftwareDefault;
}

int softwareRasteriserThreads() {
    if (const char* text = std::getenv("LP_NUM_THREADS")) {
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        // Accepts the text only if all of it is a number from 0 up; "4x", an empty value or -1
        // falls through to the processor count. The cap of 1024 keeps the narrowing to int in
        // range.
        if (end != text && *end == '\0' && n >= 0) return static_cast<int>(std::min(n, 1024L));
    }
    // May be 0 when the count is unknown, which machineQualityLevel treats as a slow machine.
    return static_cast<int>(std::thread::hardware_concurrency());
}

void applyQualitySetting(const Settings& settings, GraphicsSettings& graphics, int machineLevel) {
    if (settings.has("graphics.quality")) {
        // Clamped as a double first: converting a number beyond int's range (3e9, inf) to int is undefined.
        const double last = static_cast<double>(GraphicsSettings::kPresets.size() - 1);
        const double quality = settings.getNumber("graphics.quality", graphics.qualityLevel());
        // NaN is tested first because clamp would pass it through; it takes the last preset.
        // Fractions are cut, so 1.9 gives level 1.
        const int level = static_cast<int>(std::isnan(quality) ? last : std::clamp(quality, 0.0, last));
        if (settings.getBool("graphics.auto", false))
            graphics.setAutomaticLevel(level);
        else
            graphics.setQualityLevel(level);
        return;
    }
    graphics.setAutomaticLevel(machineLevel);
}

bool storeQualitySetting(const std::filesystem::path& userFile, const GraphicsSettings& graphics, Log& log) {
    if (userFile.empty()) return false;
    nlohmann::json root = nlohmann::json::object();
    std::error_code ec;
    if (std::filesystem::exists(userFile, ec)) {
        std::ifstream in(userFile);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, a parse failure comes back as a discarded value, and the
        // return below leaves the player's file untouched.
        root = nlohmann::json::parse(text.str(), nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            log.warning(userFile.string() + ": not a JSON object; the graphics quality is not saved there");
            return false;
        }
    }
    nlohmann::json& g = root["graphics"];
    // Replaces a missing or non-object value, so the two keys below have an object to go into.
    if (!g.is_object()) g = nlohmann::json::object();
    g["quality"] = graphics.qualityLevel();
    g["auto"] = graphics.automatic();
    std::filesystem::create_directories(userFile.parent_path(), ec);
    // Written beside the file and renamed over it, so a cut-off write never leaves half a file.
    const std::filesystem::path temporary = userFile.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << root.dump(2) << '\n';
        if (!out) {
            log.warning(temporary.string() + ": cannot write the settings file");
            return false;
        }
    }
    std::filesystem::rename(temporary, userFile, ec);
    if (ec) {
        log.warning(userFile.string() + ": cannot replace the settings file: " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace sw
