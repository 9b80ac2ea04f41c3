// The primitive meshes renderers draw (box, cylinder, sphere, capsule, plane) as indexed triangle
// lists with normals and texture coordinates, in the sizes MeshRenderer.h states. Built once; headless.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/MeshRenderer.h"

namespace sw {

// One corner of a triangle. Triangles are wound so that cross(b - a, c - a) points out of the
// surface, the same way for primitives and generated meshes, so a renderer may cull either side.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length
    Vec2 uv;      // texture coordinates; 0..1 spans one picture, larger values repeat it
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// The mesh of a primitive; curved ones use enough segments to look round at a few metres.
// Texture coordinates: 0..1 across each box face and the plane, around and along cylinders and spheres.
[[nodiscard]] MeshData makePrimitive(PrimitiveMesh mesh);

}  // namespace sw
