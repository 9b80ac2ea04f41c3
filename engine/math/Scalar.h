// Scalar helpers shared by every motion: clamps, the clamped lerp, angle wrapping, move-toward.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Vec.h"

namespace sw {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// a + (b - a) * t with t clamped to [0, 1].
[[nodiscard]] constexpr float lerpClamped(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
[[nodiscard]] constexpr Vec3 lerpClamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
// Fraction of the way value lies from a to b, clamped to [0, 1]; 0 when a == b.
[[nodiscard]] constexpr float inverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// Angle in degrees brought into [0, 360).
[[nodiscard]] inline float wrapAngle360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative can round up to 360
    return r;
}
// Angle in degrees brought into (-180, 180].
[[nodiscard]] inline float wrapAngle180(float deg) {
    const float r = wrapAngle360(deg);
    return r > 180.0f ? r - 360.0f : r;
}

// Moves current toward target by at most maxDelta; lands exactly on target when within reach.
[[nodiscard]] constexpr float moveToward(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// The move-toward step for points: the result is target when within maxDelta, else one step along the line.
[[nodiscard]] Vec3 moveToward(Vec3 current, Vec3 target, float maxDelta);

}  // namespace sw
