/*
 * Hands the garage's component classes to the given registry, one add call per class, so a new
 * component needs its own line here.
 */
#include "game/garage/RegisterGarage.h"

#include "engine/scene/Reflection.h"
#include "game/garage/GarageDoor.h"
#include "game/garage/MainUtility.h"
#include "game/garage/VehicleLoader.h"
#include "game/garage/VehicleSelect.h"

namespace sw {

void registerGarageTypes(TypeRegistry& types) {
    types.add<MainUtility>();
    types.add<VehicleLoader>();
    types.add<VehicleSelect>();
    types.add<GarageDoor>();
}

}  // namespace sw
