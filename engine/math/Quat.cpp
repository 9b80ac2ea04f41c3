/*
 * Builds rotations from axes, Euler angles and directions, reads Euler angles back, and blends or
 * compares rotations. Most builders end in angleAxis, while lookRotation goes through a matrix
 * basis. Since q and -q are the same rotation, the blends and angleBetween account for the sign of
 * the dot product.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Scalar.h"

namespace sw {

Quat Quat::angleAxis(float angleDeg, Vec3 axis) {
    const Vec3 n = axis.normalized();
    // Quaternions hold the half angle: 90 degrees about (0, 1, 0) gives (0, 0.707, 0, 0.707).
    const float half = angleDeg * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 e) {
    const Quat qx = angleAxis(e.x, Vec3::right());
    const Quat qy = angleAxis(e.y, Vec3::up());
    const Quat qz = angleAxis(e.z, Vec3::forward());
    // The rightmost factor acts first. eulerAngles relies on this order, so change them together.
    return qy * qx * qz;
}

namespace {

// Quaternion of the rotation matrix with columns (right, up, forward), all unit and orthogonal.
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component that is large enough. A half turn about y has
    // trace -1, where this formula would divide by zero; the m11 branch gives (0, 1, 0, 0)
    // instead.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f.lengthSquared() == 0.0f) return identity();
    // Up cross forward, in this order, gives +x for y and z; swapping them would mirror the basis.
    Vec3 r = cross(up, f);
    if (r.lengthSquared() < 1e-12f) {
        // Up is parallel to forward: any perpendicular right axis will do.
        r = cross(std::fabs(f.y) < 0.99f ? Vec3::up() : Vec3::forward(), f);
    }
    r = r.normalized();
    const Vec3 u = cross(f, r);
    return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    // Rounding can push the dot product past 1, where acos returns NaN.
    const float d = std::clamp(dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return identity();
    // Opposite directions have no usable cross product, so any perpendicular axis serves for the
    // half turn.
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.lengthSquared() < 1e-12f) axis = cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    return angleAxis(std::acos(d) * kRadToDeg, cross(a, b));
}

Vec3 Quat::eulerAngles() const {
    const Quat q = normalized();
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles come from.
    const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const float m02 = 2 * (q.x * q.z + q.y * q.w);
    const float m10 = 2 * (q.x * q.y + q.z * q.w);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m12 = 2 * (q.y * q.z - q.x * q.w);
    const float m20 = 2 * (q.x * q.z - q.y * q.w);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // R's entry m12 is -sin(x); the clamp keeps asin from returning NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    Vec3 e;
    e.x = std::asin(sx);
    // Near 90 degrees cos(x) vanishes from both atan2 pairs, leaving noise.
    if (std::fabs(sx) < 0.9999f) {
        e.y = std::atan2(m02, m22);
        e.z = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the whole turn about the vertical into y.
        e.y = std::atan2(-m20, m00);
        // For example, euler(90, 50, 20) reads back as about (90, 30, 0), the same rotation.
        e.z = 0.0f;
    }
    return {wrapAngle360(e.x * kRadToDeg), wrapAngle360(e.y * kRadToDeg), wrapAngle360(e.z * kRadToDeg)};
}

// Useful because normalized() passes NaN through: its length test is false for NaN.
bool Quat::isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Quat nlerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Flipping b's sign takes the shorter arc and keeps the blend of unit inputs from collapsing
    // to zero.
    const float sign = dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float u = 1.0f - t;
    return Quat{a.x * u + b.x * t * sign, a.y * u + b.y * t * sign, a.z * u + b.z * t * sign,
                a.w * u + b.w * t * sign}
        .normalized();
}

Quat slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Avoids dividing by a tiny sine, and catches a dot product rounded above 1 before acos.
    if (d > 0.9995f) return nlerp(a, b, t);
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float angleBetween(Quat a, Quat b) {
    // Ignoring the sign limits the result to 0 to 180 degrees.
    const float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace sw
