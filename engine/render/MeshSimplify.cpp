/*
 * Measures meshes and makes coarser copies of them. Simplifying first gives every vertex a
 * cluster, keyed by its grid cell and rounded normal, then turns each cluster into one averaged
 * vertex, and last rewrites the triangles through the table from old vertex to cluster. Output
 * vertex numbers are cluster numbers, so both lists must stay in the same order.
 */
#include "engine/render/MeshSimplify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace sw {

namespace {

// Vertices merge only when all six numbers agree.
struct ClusterKey {
    std::array<std::int32_t, 3> cell;
    std::array<std::int8_t, 3> facing;
    bool operator==(const ClusterKey&) const = default;
};

struct ClusterKeyHash {
    std::size_t operator()(const ClusterKey& k) const {
        std::uint64_t h = 1469598103934665603ull;
        // Negative values are cast to the unsigned type of their own width first, so sign
        // extension does not fill the upper bits of the hash.
        for (std::int32_t c : k.cell) h = (h ^ static_cast<std::uint32_t>(c)) * 1099511628211ull;
        for (std::int8_t f : k.facing) h = (h ^ static_cast<std::uint8_t>(f)) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

struct Cluster {
    Vec3 positionSum;
    Vec3 normalSum;
    Vec2 uv;  // the first member's: averaging would smear seams where coordinates wrap
    int count = 0;
};

Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c) { return cross(b - a, c - a); }

}  // namespace

MeshBox meshBox(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    MeshBox box{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const MeshVertex& v : mesh.vertices) {
        box.lo = {std::min(box.lo.x, v.position.x), std::min(box.lo.y, v.position.y), std::min(box.lo.z, v.position.z)};
        box.hi = {std::max(box.hi.x, v.position.x), std::max(box.hi.y, v.position.y), std::max(box.hi.z, v.position.z)};
    }
    return box;
}

float meshRadius(const MeshData& mesh) {
    if (mesh.vertices.empty()) return 0.0f;
    const MeshBox box = meshBox(mesh);
    const Vec3 centre = (box.lo + box.hi) * 0.5f;
    float radius = 0.0f;
    for (const MeshVertex& v : mesh.vertices) radius = std::max(radius, distance(v.position, centre));
    return radius;
}

MeshData simplifyMesh(const MeshData& mesh, float cellSize, float normalSteps) {
    if (cellSize <= 0.0f || mesh.vertices.empty()) return mesh;
    std::unordered_map<ClusterKey, std::uint32_t, ClusterKeyHash> index;
    index.reserve(mesh.vertices.size());
    std::vector<Cluster> clusters;
    std::vector<std::uint32_t> clusterOf(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        // Rounding down keeps the cells equally wide across zero: with cellSize 0.1, -0.05 falls
        // in cell -1 and 0.05 in cell 0, where truncation would put both in 0.
        auto cellOf = [cellSize](float x) { return static_cast<std::int32_t>(std::floor(x / cellSize)); };
        // With normalSteps 2, a face normal (1, 0, 0) becomes (2, 0, 0) and a slanted (0.707,
        // 0.707, 0) becomes (1, 1, 0), so the two stay apart.
        auto facingOf = [normalSteps](float n) { return static_cast<std::int8_t>(std::lround(n * normalSteps)); };
        const ClusterKey key{{cellOf(v.position.x), cellOf(v.position.y), cellOf(v.position.z)},
                             {facingOf(v.normal.x), facingOf(v.normal.y), facingOf(v.normal.z)}};
        // A new key is given the current cluster count, which is the slot the push below fills.
        auto [it, added] = index.try_emplace(key, static_cast<std::uint32_t>(clusters.size()));
        if (added) clusters.push_back({{}, {}, v.uv, 0});
        Cluster& c = clusters[it->second];
        c.positionSum = c.positionSum + v.position;
        c.normalSum = c.normalSum + v.normal;
        ++c.count;
        clusterOf[i] = it->second;
    }

    MeshData out;
    out.vertices.reserve(clusters.size());
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const Cluster& c = clusters[i];
        // Opposed normals can cancel out in the sum; up then stands in for the missing direction.
        const Vec3 n = c.normalSum.normalized();
        out.vertices.push_back({c.positionSum * (1.0f / static_cast<float>(c.count)),
                                n.lengthSquared() > 0.0f ? n : Vec3::up(), c.uv});
    }
    out.indices.reserve(mesh.indices.size());
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = clusterOf[mesh.indices[t]], b = clusterOf[mesh.indices[t + 1]], c = clusterOf[mesh.indices[t + 2]];
        // Two corners in one cluster leave only a line or a point.
        if (a == b || b == c || a == c) continue;
        // A triangle that merging turned over, or whose merged corners now face away from it, would
        // show its back or be lit from behind: leave it out.
        const Vec3 before = faceNormal(mesh.vertices[mesh.indices[t]].position, mesh.vertices[mesh.indices[t + 1]].position,
                                       mesh.vertices[mesh.indices[t + 2]].position);
        const Vec3 after = faceNormal(out.vertices[a].position, out.vertices[b].position, out.vertices[c].position);
        const Vec3 corners = out.vertices[a].normal + out.vertices[b].normal + out.vertices[c].normal;
        // Zero counts as a failure too, so triangles flattened by the merge go as well.
        if (dot(before, after) <= 0.0f || dot(after, corners) <= 0.0f) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    // Vertices no triangle uses any more are harmless; the mesh is drawn indexed.
    return out;
}

}  // namespace sw
