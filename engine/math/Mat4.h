// Column-major 4x4 matrices for rendering and for world/local conversions of points.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sw {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    static Mat4 identity() { return {}; }
    // Translation * rotation * scale.
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // Perspective projection; fovYDeg is the vertical field of view. Looks down +z (left-handed view).
    static Mat4 perspective(float fovYDeg, float aspect, float nearClip, float farClip);
    // Orthographic projection of the box [l, r] x [b, t] x [n, f].
    static Mat4 ortho(float l, float r, float b, float t, float n, float f);

    [[nodiscard]] float& at(int row, int col) { return m[col * 4 + row]; }
    [[nodiscard]] float at(int row, int col) const { return m[col * 4 + row]; }
    [[nodiscard]] Vec3 transformPoint(Vec3 p) const;
    [[nodiscard]] Vec3 transformDirection(Vec3 d) const;
    // General inverse; a singular matrix gives the identity.
    [[nodiscard]] Mat4 inverse() const;
};

[[nodiscard]] Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace sw
