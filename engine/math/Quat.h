// Rotations as unit quaternions, and the Euler convention of the game:
// an Euler rotation (x, y, z) in degrees applies z, then x, then y, about the parent's axes.
#pragma once

#include "engine/math/Vec.h"

namespace sw {

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Rotation of angleDeg degrees about axis (any length but zero).
    static Quat angleAxis(float angleDeg, Vec3 axis);
    // Rotation from Euler angles in degrees, order z, then x, then y.
    static Quat euler(Vec3 eulerDeg);
    static Quat euler(float xDeg, float yDeg, float zDeg) { return euler(Vec3{xDeg, yDeg, zDeg}); }
    // Rotation whose forward (z) axis points along forward and whose up is as close to up as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // Shortest rotation taking direction from onto direction to.
    static Quat fromToRotation(Vec3 from, Vec3 to);

    // Euler angles in degrees, each in [0, 360), such that euler(result) gives this rotation.
    [[nodiscard]] Vec3 eulerAngles() const;
    [[nodiscard]] Quat normalized() const {
        const float len = std::sqrt(x * x + y * y + z * z + w * w);
        if (len <= 1e-12f) return identity();
        return {x / len, y / len, z / len, w / len};
    }
    [[nodiscard]] constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    // Inverse of a unit quaternion.
    [[nodiscard]] constexpr Quat inverse() const { return conjugate(); }
    [[nodiscard]] bool isFinite() const;

    constexpr bool operator==(const Quat&) const = default;
};

// Inline: these run for every transform the game composes each frame.
[[nodiscard]] inline Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates vector v by q.
[[nodiscard]] inline Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}
[[nodiscard]] constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Normalised linear blend from a to b, t clamped to [0, 1], taking the shorter way round.
[[nodiscard]] Quat nlerp(Quat a, Quat b, float t);
// Spherical interpolation from a to b, t clamped to [0, 1].
[[nodiscard]] Quat slerp(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
[[nodiscard]] float angleBetween(Quat a, Quat b);

}  // namespace sw
