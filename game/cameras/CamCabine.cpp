/*
 * Orbits this object's transform around the cab through the helpers in OrbitStep, which are handed
 * the component's own fields as state and limits. After the orbit step, LateUpdate passes on the
 * pointer key from the key map.
 */
#include "game/cameras/CamCabine.h"

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "game/cameras/CameraOrbitCar.h"
#include "game/cameras/OrbitStep.h"
#include "game/controls/KeyController.h"

namespace sw {

void CamCabine::LateUpdate() {
    // Without a cab there is no centre, so the orbit step is skipped and the camera stays where it
    // is. The pointer key below is still handled.
    if (const Transform* centre = cabina.get())
        OrbitStep::orbit(input(), transform(), *centre, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    OrbitStep::pointerKey(input(), keyControllerScript ? keyControllerScript->cameraOnMouse : KeyCode::None,
                          xSpeed, ySpeed);
}

// Forwards to OrbitStep so that the clamping rule lives in one place, while reflect can still
// offer it under this class.
float CamCabine::ClampAngle(float angle, float min, float max) { return OrbitStep::clampAngle(angle, min, max); }

void CamCabine::reflect(TypeBuilder<CamCabine>& t) {
    t.field("keyControllerScript", &CamCabine::keyControllerScript);
    t.field("cameraOrbitCarScript", &CamCabine::cameraOrbitCarScript);
    t.field("cabina", &CamCabine::cabina);
    t.privateField("x", &CamCabine::x);
    t.privateField("y", &CamCabine::y);
    t.privateField("xSpeed", &CamCabine::xSpeed);
    t.privateField("ySpeed", &CamCabine::ySpeed);
    t.privateField("yMinLi", &CamCabine::yMinLi);
    t.privateField("yMaxLi", &CamCabine::yMaxLi);
    t.field("distance", &CamCabine::distance);
    t.staticMethod("ClampAngle", &CamCabine::ClampAngle);
}

}  // namespace sw
