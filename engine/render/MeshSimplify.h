// MeshSimplify: coarser versions of a generated mesh for drawing it small (far away, or in the
// shadow map), by vertex clustering: the vertices in one cell of a grid that face about the same
// way merge into one, and the triangles that collapse are dropped. Keeps hard edges (vertices
// facing differently stay apart) and never adds triangles. Headless.
#pragma once

#include "engine/render/PrimitiveMeshes.h"

namespace sw {

// The mesh with vertices merged per cell of a grid cellSize wide (mesh units); cellSize <= 0 returns it unchanged.
[[nodiscard]] MeshData simplifyMesh(const MeshData& mesh, float cellSize);

// The radius of the sphere about the centre of its bounding box that holds every vertex (0 when empty).
[[nodiscard]] float meshRadius(const MeshData& mesh);

}  // namespace sw
