// The orbit step shared by the orbit cameras: the pointer swings yaw and pitch, the pitch is clamped,
// and the camera is put on a sphere of the given radius around a centre, looking at it.
#pragma once

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace sw {

struct OrbitStep {
    // Pointer gains (degrees per unit of the "Mouse X" / "Mouse Y" axes, with kGainFactor).
    static constexpr float kXSpeed = 250.0f;
    static constexpr float kYSpeed = 120.0f;
    // A constant gain on the pointer axes, not the frame time.
    static constexpr float kGainFactor = 0.02f;

    // The angle brought once toward [-360, 360], then clamped into [min, max].
    [[nodiscard]] static float clampAngle(float angle, float min, float max);

    // Swings yaw and pitch by the pointer, clamps the pitch and places camera around centre at distance.
    static void orbit(const Input& input, Transform& camera, const Transform& centre, float& x, float& y,
                      float xSpeed, float ySpeed, float yMin, float yMax, float distance);
    // One notch-frame of the scroll wheel: closer when scrolled up, farther when down, one unit a frame.
    [[nodiscard]] static float zoom(const Input& input, float distance);
    // The pointer key: pressed stops the orbit following the pointer and frees the pointer; released
    // restores the gains and locks and hides the pointer again.
    static void pointerKey(Input& input, KeyCode key, float& xSpeed, float& ySpeed);
};

}  // namespace sw
