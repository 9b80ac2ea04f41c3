/*
 * Adds the drive controllers, cameras, trailers and related vehicle parts to the type registry in
 * one call. The forklift mast, the speed needle and the small scene helpers are not added here;
 * they have registration functions of their own.
 */
#include "engine/scene/Reflection.h"
#include "game/vehicles/Cabin.h"
#include "game/vehicles/CamCabine.h"
#include "game/vehicles/CameraOrbitCar.h"
#include "game/vehicles/CameraOrbitEx.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerEX.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/CouplingGuide.h"
#include "game/vehicles/FollowCamera.h"
#include "game/vehicles/SpeedReadout.h"
#include "game/vehicles/TouchSteer.h"
#include "game/vehicles/Trailer.h"
#include "game/vehicles/Trailer2.h"

namespace sw {

// Registers the drive controllers, the cameras, the semi-trailer and the opening parts.
void registerVehiclesTypes(TypeRegistry& types) {
    // Each line relies on its class's header being included above, so a new component needs both.
    types.add<CarControllerTruck>();
    types.add<CarControllerCrane>();
    types.add<CarControllerEX>();
    types.add<CameraOrbitCar>();
    types.add<CamCabine>();
    types.add<CameraOrbitEx>();
    types.add<FollowCamera>();
    types.add<CouplingGuide>();
    types.add<SpeedReadout>();
    types.add<TouchSteer>();
    types.add<Trailer>();
    types.add<Cabin>();
    types.add<Trailer2>();
}

}  // namespace sw
