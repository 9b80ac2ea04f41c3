/*
 * Adds up, for each vertex, the directions in which u and v grow over the triangles around it,
 * then makes the u direction perpendicular to the normal and keeps v only as a sign.
 */
#include "engine/render/MeshTangents.h"

#include <cmath>

namespace sw {

namespace {

// Any unit direction perpendicular to n.
Vec3 perpendicular(Vec3 n) {
    // An axis nearly parallel to n would give a cross product of almost no length, so y takes over
    // when n lies close to x.
    const Vec3 other = std::fabs(n.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    return cross(other, n).normalized();
}

}  // namespace

std::vector<MeshTangent> computeTangents(const MeshData& mesh) {
    const std::size_t n = mesh.vertices.size();
    std::vector<Vec3> along(n), up(n);  // summed directions of growing u and growing v
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t k[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        const MeshVertex& a = mesh.vertices[k[0]];
        const MeshVertex& b = mesh.vertices[k[1]];
        const MeshVertex& c = mesh.vertices[k[2]];
        const Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
        const Vec2 d1 = b.uv - a.uv, d2 = c.uv - a.uv;
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::fabs(det) < 1e-12f) continue;
        // Solves e1 = du * d1.x + dv * d1.y, and likewise for e2. With d1 (1, 0) and d2 (0, 1), du
        // is e1 and dv is e2.
        const float r = 1.0f / det;
        // Summed unnormalised, so larger triangles weigh more.
        const Vec3 du = (e1 * d2.y - e2 * d1.y) * r;
        const Vec3 dv = (e2 * d1.x - e1 * d2.x) * r;
        for (std::uint32_t v : k) {
            along[v] = along[v] + du;
            up[v] = up[v] + dv;
        }
    }
    std::vector<MeshTangent> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 normal = mesh.vertices[i].normal;
        // Taking away the part along the normal leaves the tangent in the surface.
        Vec3 t = along[i] - normal * dot(normal, along[i]);
        t = t.lengthSquared() > 1e-16f ? t.normalized() : perpendicular(normal);
        out[i].tangent = t;
        out[i].sign = dot(cross(normal, t), up[i]) < 0.0f ? -1.0f : 1.0f;
    }
    return out;
}

}  // namespace sw
