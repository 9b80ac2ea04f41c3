/*
 * Registers the game's component types with the type registry, one call per group of types, so
 * that a single call to registerGameTypes covers them all.
 */
#include "game/GameTypes.h"

namespace sw {

// The group functions are declared here by hand instead of through headers. A new group needs both
// a declaration here and a call below; a call whose definition is missing fails at link time.
void registerCraneTypes(TypeRegistry& types);
void registerVehiclesTypes(TypeRegistry& types);
void registerSceneHelperTypes(TypeRegistry& types);
void registerMoveliftcarType(TypeRegistry& types);
void registerLevelsTypes(TypeRegistry& types);
void registerLoadingTypes(TypeRegistry& types);
void registerAdsTypes(TypeRegistry& types);
void registerMenuTypes(TypeRegistry& types);
void registerMachinesTypes(TypeRegistry& types);
void registerReplaysTypes(TypeRegistry& types);
void registerNoticeTypes(TypeRegistry& types);
void registerSharedTypes(TypeRegistry& types);
void registerControlsTypes(TypeRegistry& types);

void registerGameTypes(TypeRegistry& types) {
    // Vehicles first: the crane and machine components refer to drive controllers.
    registerSceneHelperTypes(types);
    registerVehiclesTypes(types);
    registerMoveliftcarType(types);
    registerCraneTypes(types);
    // Stays after registerVehiclesTypes, as does the crane call above, because of the drive
    // controllers.
    registerMachinesTypes(types);
    registerLevelsTypes(types);
    registerLoadingTypes(types);
    registerMenuTypes(types);
    registerAdsTypes(types);
    registerReplaysTypes(types);
    registerNoticeTypes(types);
    registerSharedTypes(types);
    registerControlsTypes(types);
}

}  // namespace sw
