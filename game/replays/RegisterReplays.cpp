/*
 * Adds the replay button component to the type registry.
 */
#include "game/replays/RegisterReplays.h"

#include "engine/scene/Reflection.h"
#include "game/replays/ReplayButton.h"

namespace sw {

void registerReplaysTypes(TypeRegistry& types) { types.add<ReplayButton>(); }

}  // namespace sw
