// MeshSimplify: coarser versions of a generated mesh for drawing it small (far away, or in the
// shadow map), by vertex clustering: the vertices in one cell of a grid that face about the same
// way merge into one, and the triangles that collapse are dropped. Keeps hard edges (vertices
// facing differently stay apart) and never adds triangles. Headless.
#pragma once

#include "engine/render/PrimitiveMeshes.h"

namespace sw {

// Vertices face "the same way" when each of their normals' components, times this, rounds alike:
// 2 tells apart about 30 degrees, 1 about 60 (a box's faces and bevels always stay apart).
inline constexpr float kFineNormalSteps = 2.0f;

// The mesh with vertices merged per cell of a grid cellSize wide (mesh units) and per facing;
// cellSize <= 0 returns it unchanged.
[[nodiscard]] MeshData simplifyMesh(const MeshData& mesh, float cellSize, float normalSteps = kFineNormalSteps);

// The corners of a mesh's axis-aligned bounding box (both zero when it has no vertices).
struct MeshBox {
    Vec3 lo, hi;
};
[[nodiscard]] MeshBox meshBox(const MeshData& mesh);

// The radius of the sphere about the centre of its bounding box that holds every vertex (0 when empty).
[[nodiscard]] float meshRadius(const MeshData& mesh);

}  // namespace sw
