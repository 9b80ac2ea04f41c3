/*
 * Start captures the pointer; each LateUpdate then picks a centre, places the camera, applies the
 * zoom and handles the pointer key last. OrbitStep does the arithmetic, while this class keeps the
 * yaw, pitch, gains and radius that it reads and changes from frame to frame.
 */
#include "game/cameras/CameraOrbitCar.h"

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "game/cameras/OrbitStep.h"
#include "game/controls/KeyController.h"

namespace sw {

void CameraOrbitCar::Start() {
    input().setCursorLockMode(CursorLockMode::Locked);
    input().setCursorVisible(false);
}

void CameraOrbitCar::LateUpdate() {
    const Transform* centre = cameraCraneTruck ? truckCam.get() : craneCam.get();
    // With no centre set, the pose, yaw and pitch stay as they were, but zoom and the pointer key
    // still work.
    if (centre) OrbitStep::orbit(input(), transform(), *centre, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    // The radius changes after the camera is placed, so a notch from 6 to 5 shows one frame later.
    distance = OrbitStep::zoom(input(), distance);
    OrbitStep::pointerKey(input(), keyControllerScript ? keyControllerScript->cameraOnMouse : KeyCode::None,
                          xSpeed, ySpeed);
}

float CameraOrbitCar::ClampAngle(float angle, float min, float max) { return OrbitStep::clampAngle(angle, min, max); }

void CameraOrbitCar::reflect(TypeBuilder<CameraOrbitCar>& t) {
    t.field("keyControllerScript", &CameraOrbitCar::keyControllerScript);
    t.field("truckCam", &CameraOrbitCar::truckCam);
    t.field("craneCam", &CameraOrbitCar::craneCam);
    t.field("distance", &CameraOrbitCar::distance);
    t.privateField("x", &CameraOrbitCar::x);
    t.privateField("y", &CameraOrbitCar::y);
    t.privateField("xSpeed", &CameraOrbitCar::xSpeed);
    t.privateField("ySpeed", &CameraOrbitCar::ySpeed);
    t.privateField("yMinLi", &CameraOrbitCar::yMinLi);
    t.privateField("yMaxLi", &CameraOrbitCar::yMaxLi);
    t.field("cameraCraneTruck", &CameraOrbitCar::cameraCraneTruck);
    t.staticMethod("ClampAngle", &CameraOrbitCar::ClampAngle);
}

}  // namespace sw
