/*
 * Adds the six control components to the type registry in one call; a new component for this
 * folder needs its include and its line here too.
 */
#include "game/controls/RegisterControls.h"

#include "engine/scene/Reflection.h"
#include "game/controls/ControlsApplier.h"
#include "game/controls/ControlsScreen.h"
#include "game/controls/KeyController.h"
#include "game/controls/PadRumble.h"
#include "game/controls/TouchKey.h"
#include "game/controls/TouchSteer.h"

namespace sw {

void registerControlsTypes(TypeRegistry& types) {
    types.add<KeyController>();
    types.add<TouchKey>();
    types.add<TouchSteer>();
    types.add<ControlsApplier>();
    types.add<ControlsScreen>();
    types.add<PadRumble>();
}

}  // namespace sw
