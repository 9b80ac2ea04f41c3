/*
 * Runs the shared orbit and zoom steps around one optional target, then handles the freeze key
 * itself instead of through OrbitStep::pointerKey, which would also change the cursor.
 */
#include "game/cameras/CameraOrbitEx.h"

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "game/cameras/OrbitStep.h"

namespace sw {

void CameraOrbitEx::LateUpdate() {
    if (const Transform* centre = target_Car.get())
        OrbitStep::orbit(input(), transform(), *centre, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    distance = OrbitStep::zoom(input(), distance);
    if (input().getKeyDown(kFreezeKey)) {
        // Zero gains hold yaw and pitch still, but orbit keeps running, so a frozen camera still
        // moves along with its target.
        xSpeed = 0.0f;
        ySpeed = 0.0f;
    } else if (input().getKeyUp(kFreezeKey)) {
        // Release writes the shared constants, not the gains in force before the press.
        xSpeed = OrbitStep::kXSpeed;
        ySpeed = OrbitStep::kYSpeed;
    }
}

float CameraOrbitEx::ClampAngle(float angle, float min, float max) { return OrbitStep::clampAngle(angle, min, max); }

void CameraOrbitEx::reflect(TypeBuilder<CameraOrbitEx>& t) {
    t.field("target_Car", &CameraOrbitEx::target_Car);
    t.field("distance", &CameraOrbitEx::distance);
    t.privateField("x", &CameraOrbitEx::x);
    t.privateField("y", &CameraOrbitEx::y);
    t.privateField("xSpeed", &CameraOrbitEx::xSpeed);
    t.privateField("ySpeed", &CameraOrbitEx::ySpeed);
    t.privateField("yMinLi", &CameraOrbitEx::yMinLi);
    t.privateField("yMaxLi", &CameraOrbitEx::yMaxLi);
    t.staticMethod("ClampAngle", &CameraOrbitEx::ClampAngle);
}

}  // namespace sw
