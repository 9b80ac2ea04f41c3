// MeshTangents: the tangent frame a normal map needs at each corner of a mesh: the direction in
// which the texture's u grows, made perpendicular to the corner's normal, and on which side of it v
// grows. Worked out from the triangles' positions and texture coordinates; headless.
#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/PrimitiveMeshes.h"

namespace sw {

struct MeshTangent {
    Vec3 tangent;       // unit, perpendicular to the normal, along growing u
    float sign = 1.0f;  // +1 when cross(normal, tangent) runs along growing v, -1 when mirrored
};

// One tangent per vertex of mesh. Triangles without a usable texture mapping (all corners at one
// u, v) add nothing; a vertex no triangle sets gets any unit direction perpendicular to its normal.
[[nodiscard]] std::vector<MeshTangent> computeTangents(const MeshData& mesh);

}  // namespace sw
