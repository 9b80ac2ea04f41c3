/*
 * Builds tangent frames for small meshes and checks them against the geometry. One test uses a
 * square whose texture axes are known, so direction and sign can be compared with values worked
 * out by hand. The other runs all primitives and recipes, plus a square without any mapping,
 * through computeTangents and asks only for what must hold everywhere: one unit tangent per
 * vertex, at right angles to the normal.
 */
#include "engine/render/MeshTangents.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/PrimitiveMeshes.h"

namespace sw {
namespace {

// A unit square in the xz plane facing up, u along x (or z) and v along the other axis, v reversed when flipV.
MeshData square(bool uAlongX, bool flipV) {
    MeshData m;
    const Vec3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    for (const Vec3& p : corners) {
        const float u = uAlongX ? p.x : p.z, v = uAlongX ? p.z : p.x;
        m.vertices.push_back({p, {0, 1, 0}, {u, flipV ? 1.0f - v : v}});
    }
    // Wound so that the faces agree with the (0,1,0) normals: for 0, 2, 1, cross((1,0,1), (1,0,0))
    // is (0,1,0).
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

TEST(MeshTangents, TangentsFollowGrowingUAndTheSignTellsWhereVGrows) {
    struct Case {
        const char* what;
        bool uAlongX, flipV;
        Vec3 tangent;
        float sign;  // cross(normal, tangent) = (0,1,0) x tangent; +x gives -z, +z gives +x
    };
    // The sign is +1 where v grows along cross(normal, tangent). In the first row that cross
    // product is -z while v grows along +z, hence -1; flipping v turns it to +1.
    const Case cases[] = {
        {"u along x, v along z", true, false, {1, 0, 0}, -1.0f},
        {"u along x, v against z", true, true, {1, 0, 0}, 1.0f},
        {"u along z, v along x", false, false, {0, 0, 1}, 1.0f},
    };
    for (const Case& c : cases) {
        for (const MeshTangent& t : computeTangents(square(c.uAlongX, c.flipV))) {
            EXPECT_NEAR(distance(t.tangent, c.tangent), 0.0f, 1e-5f) << c.what;
            EXPECT_EQ(t.sign, c.sign) << c.what;
        }
    }
}

TEST(MeshTangents, EveryMeshGetsUnitTangentsInItsSurface) {
    std::vector<MeshData> meshes;
    for (std::size_t kind = 0; kind < EnumNames<PrimitiveMesh>::names.size(); ++kind) meshes.push_back(makePrimitive(static_cast<PrimitiveMesh>(kind)));
    for (const MeshRecipe& r : meshRecipes()) meshes.push_back(r.build());
    MeshData flat = square(true, false);
    for (MeshVertex& v : flat.vertices) v.uv = {0.5f, 0.5f};  // no texture mapping at all
    meshes.push_back(flat);
    for (const MeshData& m : meshes) {
        const std::vector<MeshTangent> tangents = computeTangents(m);
        ASSERT_EQ(tangents.size(), m.vertices.size());
        for (std::size_t i = 0; i < tangents.size(); ++i) {
            EXPECT_NEAR(tangents[i].tangent.length(), 1.0f, 1e-4f);
            EXPECT_NEAR(dot(tangents[i].tangent, m.vertices[i].normal), 0.0f, 1e-4f);
            // Compared exactly: the sign is -1 or 1 even where the texture gives no direction,
            // never 0.
            EXPECT_EQ(std::fabs(tangents[i].sign), 1.0f);
        }
    }
}

}  // namespace
}  // namespace sw
