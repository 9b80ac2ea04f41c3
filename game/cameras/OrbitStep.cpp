/*
 * Holds no state of its own: callers pass in their yaw, pitch and gains by reference and store the
 * radius that zoom returns. pointerKey works on orbit only through those gains, which scale the
 * next pointer movement.
 */
#include "game/cameras/OrbitStep.h"

#include <algorithm>

#include "engine/math/Quat.h"

namespace sw {

float OrbitStep::clampAngle(float angle, float min, float max) {
    // One turn is removed at most: 370 becomes 10, but 800 becomes 440 and is then cut to max.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::min(std::max(angle, min), max);
}

void OrbitStep::orbit(const Input& input, Transform& camera, const Transform& centre, float& x, float& y,
                      float xSpeed, float ySpeed, float yMin, float yMax, float distance) {
    x += input.getAxis("Mouse X") * xSpeed * kGainFactor;
    y -= input.getAxis("Mouse Y") * ySpeed * kGainFactor;
    y = clampAngle(y, yMin, yMax);
    const Quat rotation = Quat::euler(y, x, 0.0f);
    // The offset lies behind the camera on its own z axis, so after rotation its forward axis
    // points at the centre.
    const Vec3 position = rotation * Vec3{0.0f, 0.0f, -distance} + centre.position();
    camera.setRotation(rotation);
    camera.setPosition(position);
}

float OrbitStep::zoom(const Input& input, float distance) {
    const float scroll = input.getAxis("Mouse ScrollWheel");
    // Only the sign of the scroll counts, not its size.
    if (scroll > 0.0f) return distance - 1.0f;
    if (scroll < 0.0f) return distance + 1.0f;
    return distance;
}

void OrbitStep::pointerKey(Input& input, KeyCode key, float& xSpeed, float& ySpeed) {
    if (input.getKeyDown(key)) {
        xSpeed = 0.0f;
        ySpeed = 0.0f;
        input.setCursorLockMode(CursorLockMode::None);
        input.setCursorVisible(true);
    } else if (input.getKeyUp(key)) {
        xSpeed = kXSpeed;
        ySpeed = kYSpeed;
        input.setCursorLockMode(CursorLockMode::Locked);
        input.setCursorVisible(false);
    }
}

}  // namespace sw
