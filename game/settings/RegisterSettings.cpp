#include "game/settings/RegisterSettings.h"

#include "engine/scene/Reflection.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsLoader.h"

namespace sw {

// Registers the settings screen and the loader that applies the stored settings.
void registerSettingsTypes(TypeRegistry& types) {
    types.add<SettingsLoader>();
    types.add<Settings_>();
}

}  // namespace sw
