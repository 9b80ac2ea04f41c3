/*
 * Moves the sky choice between the settings and the graphics settings as a material name: one
 * function resolves the stored name and sets the skybox, the other saves the current skybox's name
 * under the same section.
 */
#include "engine/render/SkyChoice.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/Settings.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"

namespace sw {

void applySkySetting(const Settings& settings, const ResourceLibrary& resources, GraphicsSettings& graphics, Log& log) {
    if (!settings.has(kSkySettingSection)) return;
    const std::string name = settings.getString(kSkySettingSection);
    // An empty name skips the lookup and ends in the same warning as an unknown one.
    Material* sky = name.empty() ? nullptr : resources.find<Material>(name);
    // The null test comes first because the shader is read through the pointer.
    if (!sky || sky->shader != MaterialShader::Sky) {
        const std::filesystem::path& file = settings.userFile();
        log.warning((file.empty() ? std::string("settings") : file.string()) + ": \"" + std::string(kSkySettingSection) +
                    "\" should name a sky material, not '" + name + "'; the sky stays as it is");
        return;
    }
    graphics.setSkybox(sky);
}

bool storeSkySetting(Settings& settings, const GraphicsSettings& graphics, Log& log) {
    const Material* sky = graphics.skybox();
    // With no skybox nothing is logged, and a name stored earlier stays in place.
    if (!sky) return false;
    std::string error;
    if (settings.saveUserSection(kSkySettingSection, sky->name(), error)) return true;
    log.warning("the chosen sky is not saved: " + error);
    return false;
}

}  // namespace sw
