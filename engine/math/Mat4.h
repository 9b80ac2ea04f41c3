// Column-major 4x4 matrices for rendering and for world/local conversions of points.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sw {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    static Mat4 identity() { return {}; }
    // Translation * rotation * scale.
    static Mat4 trs(Vec3 t, Quat r, Vec3 s) {
        const Vec3 x = r * Vec3{s.x, 0, 0};
        const Vec3 y = r * Vec3{0, s.y, 0};
        const Vec3 z = r * Vec3{0, 0, s.z};
        Mat4 out;
        out.m[0] = x.x; out.m[1] = x.y; out.m[2] = x.z; out.m[3] = 0;
        out.m[4] = y.x; out.m[5] = y.y; out.m[6] = y.z; out.m[7] = 0;
        out.m[8] = z.x; out.m[9] = z.y; out.m[10] = z.z; out.m[11] = 0;
        out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
        return out;
    }
    // Perspective projection; fovYDeg is the vertical field of view. Looks down +z (left-handed view).
    static Mat4 perspective(float fovYDeg, float aspect, float nearClip, float farClip);
    // Orthographic projection of the box [l, r] x [b, t] x [n, f].
    static Mat4 ortho(float l, float r, float b, float t, float n, float f);

    [[nodiscard]] float& at(int row, int col) { return m[col * 4 + row]; }
    [[nodiscard]] float at(int row, int col) const { return m[col * 4 + row]; }
    [[nodiscard]] Vec3 transformPoint(Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    [[nodiscard]] Vec3 transformDirection(Vec3 d) const {
        return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
                at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
    }
    // General inverse; a singular matrix gives the identity.
    [[nodiscard]] Mat4 inverse() const;
};

// Inline: world matrices are composed with it for every moving part each frame.
[[nodiscard]] inline Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.at(r, k) * b.at(k, c);
            out.at(r, c) = sum;
        }
    return out;
}

}  // namespace sw
