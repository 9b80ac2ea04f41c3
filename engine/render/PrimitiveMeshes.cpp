#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <numbers>

namespace sw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 24;  // around curved shapes
constexpr int kRings = 12;     // pole to pole on spheres

void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int k = 0;
    for (Vec3 p : {a, b, c, d}) m.vertices.push_back({p, n, uv[k++]});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n{}, u{}, v{};
            if (axis == 0) { n = {sign, 0, 0}; u = {0, 0, sign}; v = {0, 1, 0}; }
            if (axis == 1) { n = {0, sign, 0}; u = {sign, 0, 0}; v = {0, 0, 1}; }
            if (axis == 2) { n = {0, 0, sign}; u = {-sign, 0, 0}; v = {0, 1, 0}; }
            const Vec3 c = n * h;
            addQuad(m, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    return m;
}

MeshData plane() {
    MeshData m;
    addQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return m;
}

MeshData cylinder() {
    MeshData m;
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kSegments, a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
        const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const float u0 = static_cast<float>(i) / kSegments, u1 = static_cast<float>(i + 1) / kSegments;
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({d0 * r + Vec3{0, -h, 0}, d0, {u0, 0}});
        m.vertices.push_back({d1 * r + Vec3{0, -h, 0}, d1, {u1, 0}});
        m.vertices.push_back({d1 * r + Vec3{0, h, 0}, d1, {u1, 1}});
        m.vertices.push_back({d0 * r + Vec3{0, h, 0}, d0, {u0, 1}});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
        for (float y : {-h, h}) {  // caps
            const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
            const auto c = static_cast<std::uint32_t>(m.vertices.size());
            m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
            m.vertices.push_back({d0 * r + Vec3{0, y, 0}, n, {d0.x * 0.5f + 0.5f, d0.z * 0.5f + 0.5f}});
            m.vertices.push_back({d1 * r + Vec3{0, y, 0}, n, {d1.x * 0.5f + 0.5f, d1.z * 0.5f + 0.5f}});
            for (std::uint32_t k : {0u, 1u, 2u}) m.indices.push_back(c + k);
        }
    }
    return m;
}

// A sphere of radius r whose upper half is raised by lift and lower half lowered by it (a capsule when lift > 0).
MeshData roundShape(float r, float lift) {
    MeshData m;
    const int rings = kRings + (lift > 0.0f ? 1 : 0);
    std::vector<std::vector<std::uint32_t>> grid;
    for (int ring = 0; ring <= rings; ++ring) {
        // With a capsule the equator is doubled: ring kRings/2 on top, kRings/2 + 1 at the bottom.
        const int k = (lift > 0.0f && ring > kRings / 2) ? ring - 1 : ring;
        const float polar = kPi * static_cast<float>(k) / kRings;
        const float offset = lift > 0.0f ? (ring <= kRings / 2 ? lift : -lift) : 0.0f;
        std::vector<std::uint32_t> row;
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSegments;
            const Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
            row.push_back(static_cast<std::uint32_t>(m.vertices.size()));
            m.vertices.push_back({n * r + Vec3{0, offset, 0}, n, {static_cast<float>(s) / kSegments, static_cast<float>(ring) / static_cast<float>(rings)}});
        }
        grid.push_back(row);
    }
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            const std::uint32_t a = grid[static_cast<std::size_t>(ring)][static_cast<std::size_t>(s)];
            const std::uint32_t b = grid[static_cast<std::size_t>(ring)][static_cast<std::size_t>(s + 1)];
            const std::uint32_t c = grid[static_cast<std::size_t>(ring + 1)][static_cast<std::size_t>(s + 1)];
            const std::uint32_t d = grid[static_cast<std::size_t>(ring + 1)][static_cast<std::size_t>(s)];
            for (std::uint32_t i : {a, b, c, a, c, d}) m.indices.push_back(i);
        }
    return m;
}

}  // namespace

MeshData makePrimitive(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Box: return box();
        case PrimitiveMesh::Cylinder: return cylinder();
        case PrimitiveMesh::Sphere: return roundShape(0.5f, 0.0f);
        case PrimitiveMesh::Capsule: return roundShape(0.5f, 0.5f);
        case PrimitiveMesh::Plane: return plane();
    }
    return box();
}

}  // namespace sw
