/*
 * Adds four camera components and the slider component kameraacisi to the registry it is given,
 * and keeps nothing itself between calls.
 */
#include "game/cameras/RegisterCameras.h"

#include "engine/scene/Reflection.h"
#include "game/cameras/CamCabine.h"
#include "game/cameras/CameraOrbitCar.h"
#include "game/cameras/CameraOrbitEx.h"
#include "game/cameras/FollowCamera.h"
#include "game/cameras/kameraacisi.h"

namespace sw {

void registerCamerasTypes(TypeRegistry& types) {
    types.add<CameraOrbitCar>();
    types.add<CamCabine>();
    types.add<CameraOrbitEx>();
    types.add<FollowCamera>();
    types.add<kameraacisi>();
}

}  // namespace sw
