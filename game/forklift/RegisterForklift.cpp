/*
 * Adds the component that moves the fork carriage to the type registry.
 */
#include "game/forklift/RegisterForklift.h"

#include "engine/scene/Reflection.h"
#include "game/forklift/Moveliftcar.h"

namespace sw {

void registerForkliftTypes(TypeRegistry& types) {
    types.add<Moveliftcar>();
}

}  // namespace sw
