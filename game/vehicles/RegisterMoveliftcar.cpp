#include "engine/scene/Reflection.h"
#include "game/vehicles/Moveliftcar.h"

namespace sw {

// Registers the forklift mast component; called from the vehicles subsystem's registration.
void registerMoveliftcarType(TypeRegistry& types) { types.add<Moveliftcar>(); }

}  // namespace sw
