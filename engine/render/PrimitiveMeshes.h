// The primitive meshes renderers draw (box, cylinder, sphere, capsule, plane) as indexed triangle
// lists with normals, in the sizes MeshRenderer.h states. Built once; headless.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/MeshRenderer.h"

namespace sw {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// The mesh of a primitive; curved ones use enough segments to look round at a few metres.
[[nodiscard]] MeshData makePrimitive(PrimitiveMesh mesh);

}  // namespace sw
