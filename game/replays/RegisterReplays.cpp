#include "engine/scene/Reflection.h"
#include "game/replays/ReplayButton.h"

namespace sw {

// Registers the component types of this subsystem.
void registerReplaysTypes(TypeRegistry& types) { types.add<ReplayButton>(); }

}  // namespace sw
