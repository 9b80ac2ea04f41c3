#include "engine/scene/Reflection.h"
#include "game/vehicles/CarControllerCrane.h"

namespace sw {

// Registers the component types of this subsystem.
void registerVehiclesTypes(TypeRegistry& types) { types.add<CarControllerCrane>(); }

}  // namespace sw
