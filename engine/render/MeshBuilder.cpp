/*
 * Turns simple shapes into vertices and triangles that gather in one shared mesh. Most shapes lay
 * out a grid of vertices row by row, note the index where their own vertices begin, and then join
 * neighbouring grid points into quads. Vertices have to be added before the triangles that use
 * them, because the winding is decided by looking up the corners' positions and normals. Boxes are
 * made of six faces, and cylinders are lathed from a short profile. Indices count from the start
 * of the whole mesh, so shapes can follow one another freely until the mesh is taken.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Triangles smaller than this (square metres, doubled) are dropped: they come from profile poles and sharp edges.
constexpr float kMinDoubleArea = 1e-10f;

float component(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vec3 withComponent(Vec3 v, int axis, float value) {
    if (axis == 0) v.x = value;
    else if (axis == 1) v.y = value;
    else v.z = value;
    return v;
}

}  // namespace

// The pose turns and moves the position but only turns the normal, which is made unit length again
// afterwards. The returned index counts from the start of the whole mesh, not from the start of
// the shape.
std::uint32_t MeshBuilder::vertex(const Pose& pose, Vec3 position, Vec3 normal, Vec2 uv) {
    const auto index = static_cast<std::uint32_t>(data_.vertices.size());
    data_.vertices.push_back({pose.at + pose.turn * position, (pose.turn * normal).normalized(), uv});
    return index;
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex& va = data_.vertices[a];
    const MeshVertex& vb = data_.vertices[b];
    const MeshVertex& vc = data_.vertices[c];
    const Vec3 face = cross(vb.position - va.position, vc.position - va.position);
    // The cross product's length is twice the triangle's area, so its square is held against the
    // squared limit, which saves a square root.
    if (face.lengthSquared() < kMinDoubleArea * kMinDoubleArea) return;
    const Vec3 normals = va.normal + vb.normal + vc.normal;
    // Swapping two corners reverses the winding, so callers may pass corners in either direction
    // as long as their normals point outwards.
    if (dot(face, normals) < 0.0f) std::swap(b, c);
    for (std::uint32_t i : {a, b, c}) data_.indices.push_back(i);
}

// The corners must go round the outline, since the split runs from a to c. Where two neighbouring
// corners coincide, as at a pole, one half has no area and is dropped while the other still fills
// the gap.
void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::boxFace(const Pose& pose, Vec3 half, float bevel, int axis, float sign, float uvPerMetre) {
    // The other two axes follow in cyclic order: for axis 1 (y), ua is 2 (z) and va is 0 (x).
    const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    const float hu = component(half, ua), hv = component(half, va);
    // Grid lines across the face: the flat middle, and on a bevel the point halfway round and the edge
    // at 45 degrees, where the neighbouring face takes over with the same positions and normals.
    auto lines = [&](float h) {
        std::vector<float> out;
        if (bevel <= 0.0f) return std::vector<float>{-h, h};
        // For h 0.5 and bevel 0.1 the lines are -0.5, -0.45, -0.4, 0.4, 0.45 and 0.5, which makes
        // 36 vertices and 25 quads on a face.
        for (float t : {-h, -h + bevel * 0.5f, -h + bevel, h - bevel, h - bevel * 0.5f, h}) out.push_back(t);
        return out;
    };
    const std::vector<float> us = lines(hu), vs = lines(hv);
    const Vec3 inner{half.x - bevel, half.y - bevel, half.z - bevel};
    std::vector<std::uint32_t> grid;
    for (float cv : vs)
        for (float cu : us) {
            Vec3 q = withComponent(withComponent(withComponent({}, axis, sign * component(half, axis)), ua, cu), va, cv);
            Vec3 position = q, normal = withComponent({}, axis, sign);
            if (bevel > 0.0f) {
                // The nearest point of the inner box is the centre of the rounding. Over the flat
                // middle only the face's own axis differs, so the normal stays straight. With half
                // 0.5 and bevel 0.1, the edge point (0.5, 0.5, 0) has core (0.4, 0.4, 0), normal
                // (0.707, 0.707, 0) and position (0.471, 0.471, 0), and the neighbouring face
                // arrives at the same values.
                const Vec3 core{std::clamp(q.x, -inner.x, inner.x), std::clamp(q.y, -inner.y, inner.y), std::clamp(q.z, -inner.z, inner.z)};
                normal = (q - core).normalized();
                position = core + normal * bevel;
            }
            // Texture coordinates come from the flat grid position before rounding, so the picture
            // is not shifted by the bevel.
            const Vec2 uv = uvPerMetre > 0.0f ? Vec2{cu * uvPerMetre, cv * uvPerMetre}
                                              : Vec2{(cu + hu) / (2.0f * hu), (cv + hv) / (2.0f * hv)};
            grid.push_back(vertex(pose, position, normal, uv));
        }
    const std::size_t nu = us.size();
    for (std::size_t j = 0; j + 1 < vs.size(); ++j)
        for (std::size_t i = 0; i + 1 < nu; ++i)
            quad(grid[j * nu + i], grid[j * nu + i + 1], grid[(j + 1) * nu + i + 1], grid[(j + 1) * nu + i]);
}

void MeshBuilder::box(const Pose& pose, Vec3 size, float bevel, float uvPerMetre) {
    const Vec3 half = size * 0.5f;
    const float smallest = std::min({half.x, half.y, half.z});
    // The bevel is held to a quarter of the shortest side, which keeps the grid lines in rising
    // order. A box of 1 by 1 by 0.2 gets at most 0.05.
    bevel = std::clamp(bevel, 0.0f, smallest * 0.5f);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) boxFace(pose, half, bevel, axis, sign, uvPerMetre);
}

void MeshBuilder::cylinder(const Pose& pose, float radius, float height, int segments, bool caps) {
    const float h = height * 0.5f;
    std::vector<ProfilePoint> profile;
    // The profile runs from the bottom centre outwards, up the side and back in, the direction in
    // which lathe() gives outward normals. The rim points are there twice, once for the cap and
    // once for the side, which keeps the rims sharp.
    if (caps) profile.insert(profile.end(), {{0.0f, -h}, {radius, -h}});
    profile.insert(profile.end(), {{radius, -h}, {radius, h}});
    if (caps) profile.insert(profile.end(), {{radius, h}, {0.0f, h}});
    lathe(pose, profile, segments);
}

void MeshBuilder::lathe(const Pose& pose, const std::vector<ProfilePoint>& profile, int segments, float uRepeat) {
    const std::size_t n = profile.size();
    if (n < 2 || segments < 3) return;
    auto same = [&](std::size_t i, std::size_t j) {
        return std::abs(profile[i].radius - profile[j].radius) < 1e-6f && std::abs(profile[i].height - profile[j].height) < 1e-6f;
    };
    // Profile normals (radial, axial): across the tangent, which at a doubled point is its own side's segment.
    std::vector<Vec2> normals(n);
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        // The tangent runs from the point before to the point after, or along the single segment
        // at either end of the profile.
        std::size_t from = i == 0 ? 0 : i - 1, to = i + 1 < n ? i + 1 : i;
        // A twin on one side cuts the tangent off there. On a capped cylinder, point 1 looks only
        // back along the bottom cap and point 2 only up the side.
        if (to != i && same(i, to)) to = i;
        if (from != i && same(i, from)) from = i;
        // This happens when a profile starts or ends with a doubled point: point 0 with its twin
        // at 1 takes its direction from point 2.
        if (from == to) {  // an isolated doubled pair: look one further on the open side
            if (i + 2 < n && same(i, i + 1)) to = i + 2;
            else if (i >= 2 && same(i, i - 1)) from = i - 2;
        }
        const float dr = profile[to].radius - profile[from].radius, dh = profile[to].height - profile[from].height;
        const float len = std::sqrt(dr * dr + dh * dh);
        // The tangent is turned a quarter, so a rising profile (dr 0, dh positive) gives (1, 0),
        // away from the axis. A falling one faces the axis, so the order of the points decides
        // which side is the outside.
        normals[i] = len > 0.0f ? Vec2{dh / len, -dr / len} : Vec2{1.0f, 0.0f};
        if (i > 0) {
            const float sr = profile[i].radius - profile[i - 1].radius, sh = profile[i].height - profile[i - 1].height;
            // v follows the distance along the profile rather than the point number, so uneven
            // spacing does not stretch the picture. Doubled points share one v.
            along[i] = along[i - 1] + std::sqrt(sr * sr + sh * sh);
        }
    }
    const float total = std::max(along.back(), 1e-6f);
    const auto base = static_cast<std::uint32_t>(data_.vertices.size());
    // The last column repeats the first one's positions with u at uRepeat; with a shared column
    // the last strip would run the whole picture backwards.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < n; ++i)
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 radial{std::cos(a), 0.0f, std::sin(a)};
            const Vec3 position = radial * profile[i].radius + Vec3{0.0f, profile[i].height, 0.0f};
            const Vec3 normal = radial * normals[i].x + Vec3{0.0f, normals[i].y, 0.0f};
            vertex(pose, position, normal, {uRepeat * static_cast<float>(s) / static_cast<float>(segments), along[i] / total});
        }
    for (std::uint32_t i = 0; i + 1 < n; ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // The strip between two coinciding profile points has no area, so triangle() leaves it
            // out and no special case is needed.
            const std::uint32_t a = base + i * columns + s, b = a + 1, d = a + columns, c = d + 1;
            quad(a, b, c, d);
        }
}

void MeshBuilder::torus(const Pose& pose, float major, float minor, float arcDeg, int segments, int sides) {
    if (segments < 1 || sides < 3) return;
    // The arc is clamped, so more than 360 degrees gives one closed ring and not an overlapping
    // one.
    const float arc = std::clamp(arcDeg, 0.0f, 360.0f) * kPi / 180.0f;
    const auto base = static_cast<std::uint32_t>(data_.vertices.size());
    const auto columns = static_cast<std::uint32_t>(sides + 1);
    for (int s = 0; s <= segments; ++s) {
        const float a = arc * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 radial{std::cos(a), 0.0f, std::sin(a)};
        for (int k = 0; k <= sides; ++k) {
            const float b = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
            const Vec3 normal = radial * std::cos(b) + Vec3{0.0f, std::sin(b), 0.0f};
            vertex(pose, radial * major + normal * minor, normal,
                   {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(k) / static_cast<float>(sides)});
        }
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(sides); ++k) {
            const std::uint32_t a = base + s * columns + k, b = a + 1, d = a + columns, c = d + 1;
            quad(a, b, c, d);
        }
    if (arcDeg < 360.0f) {  // round the open ends off with flat discs
        for (int end = 0; end < 2; ++end) {
            const float a = end == 0 ? 0.0f : arc;
            const Vec3 radial{std::cos(a), 0.0f, std::sin(a)};
            const Vec3 tangent{-std::sin(a), 0.0f, std::cos(a)};
            // The tangent points the way the arc grows, so the start disc faces against it and the
            // end disc along it.
            const Vec3 normal = end == 0 ? -tangent : tangent;
            const std::uint32_t centre = vertex(pose, radial * major, normal, {0.5f, 0.5f});
            std::vector<std::uint32_t> rim;
            for (int k = 0; k <= sides; ++k) {
                const float b = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
                // The rim is built anew because the tube's vertices there have normals pointing
                // out of the tube, while the disc needs flat ones.
                rim.push_back(vertex(pose, radial * (major + minor * std::cos(b)) + Vec3{0.0f, minor * std::sin(b), 0.0f}, normal,
                                     {0.5f + 0.5f * std::cos(b), 0.5f + 0.5f * std::sin(b)}));
            }
            for (std::size_t k = 0; k + 1 < rim.size(); ++k) triangle(centre, rim[k], rim[k + 1]);
        }
    }
}

void MeshBuilder::sphere(const Pose& pose, float radius, int segments, int rings, float lift) {
    if (segments < 3 || rings < 2) return;
    // With rings 8 a capsule has rows 0 to 9: rows 4 and 5 both use k 4, one raised and one
    // lowered, and the strip between them is the straight side.
    const int rows = rings + (lift > 0.0f ? 1 : 0);
    const auto base = static_cast<std::uint32_t>(data_.vertices.size());
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (int row = 0; row <= rows; ++row) {
        // A capsule doubles the equator: the upper copy is raised, the lower one lowered.
        const int k = (lift > 0.0f && row > rings / 2) ? row - 1 : row;
        const float polar = kPi * static_cast<float>(k) / static_cast<float>(rings);
        const float offset = lift > 0.0f ? (row <= rings / 2 ? lift : -lift) : 0.0f;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // The direction from the centre serves as the normal too. Row 0 is the pole at +y, and
            // v falls from 1 there to 0 at the bottom.
            const Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
            vertex(pose, n * radius + Vec3{0.0f, offset, 0.0f}, n,
                   {static_cast<float>(s) / static_cast<float>(segments), 1.0f - static_cast<float>(row) / static_cast<float>(rows)});
        }
    }
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(rows); ++row)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = base + row * columns + s, b = a + 1, d = a + columns, c = d + 1;
            quad(a, b, c, d);
        }
}

// size.y and uvRepeat.y run along z. Going a, b, c the corners wind downwards, and triangle()
// turns them over to match the up normals.
void MeshBuilder::plane(const Pose& pose, Vec2 size, Vec2 uvRepeat) {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    const Vec3 up = Vec3::up();
    const std::uint32_t a = vertex(pose, {-hx, 0.0f, -hz}, up, {0.0f, 0.0f});
    const std::uint32_t b = vertex(pose, {hx, 0.0f, -hz}, up, {uvRepeat.x, 0.0f});
    const std::uint32_t c = vertex(pose, {hx, 0.0f, hz}, up, {uvRepeat.x, uvRepeat.y});
    const std::uint32_t d = vertex(pose, {-hx, 0.0f, hz}, up, {0.0f, uvRepeat.y});
    quad(a, b, c, d);
}

// Indices are copied without going through triangle(), so the source's winding and its tiny
// triangles are kept. The mesh must not be this builder's own data(), which grows during the loop.
void MeshBuilder::append(const MeshData& mesh, const Pose& pose) {
    const auto base = static_cast<std::uint32_t>(data_.vertices.size());
    for (const MeshVertex& v : mesh.vertices) vertex(pose, v.position, v.normal, v.uv);
    for (std::uint32_t i : mesh.indices) data_.indices.push_back(base + i);
}

MeshData MeshBuilder::take() {
    MeshData out = std::move(data_);
    // A moved-from mesh has no promised contents, so it is reset to make the next shape's indices
    // start at 0.
    data_ = MeshData{};
    return out;
}

}  // namespace sw
