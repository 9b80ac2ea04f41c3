#include "engine/scene/Reflection.h"
#include "game/controls/ControlsApplier.h"

namespace sw {

// Registers the component types of the player's controls.
void registerControlsTypes(TypeRegistry& types) { types.add<ControlsApplier>(); }

}  // namespace sw
