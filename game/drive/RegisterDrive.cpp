/*
 * Adds the three wheeled drive controllers to the registry passed in; another controller would
 * need its own add here.
 */
#include "game/drive/RegisterDrive.h"

#include "engine/scene/Reflection.h"
#include "game/drive/CarControllerCrane.h"
#include "game/drive/CarControllerEX.h"
#include "game/drive/CarControllerTruck.h"

namespace sw {

void registerDriveTypes(TypeRegistry& types) {
    types.add<CarControllerTruck>();
    types.add<CarControllerCrane>();
    types.add<CarControllerEX>();
}

}  // namespace sw
