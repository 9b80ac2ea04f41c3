#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshSimplify.h"

namespace sw {
namespace {

// Every index in range, unit finite normals, finite texture coordinates that map a picture onto
// most of the surface (not one texel stretched over it), and every triangle of some area facing
// the way its corners' normals point. Coarser levels of detail, seen only from far off, may merge
// texture coordinates (mapped = false).
void expectWellFormed(const MeshData& m, bool mapped = true) {
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const MeshVertex& v : m.vertices) {
        ASSERT_TRUE(v.position.isFinite());
        ASSERT_NEAR(v.normal.length(), 1.0f, 1e-3f);
        ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
    }
    int inward = 0;
    std::size_t unmapped = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const Vec2 du = b.uv - a.uv, dv = c.uv - a.uv;
        if (std::fabs(du.x * dv.y - du.y * dv.x) < 1e-9f) ++unmapped;
        const Vec3 face = cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(face.lengthSquared(), 0.0f);
        if (dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
    if (mapped) {
        EXPECT_LE(unmapped * 2, m.indices.size() / 3) << unmapped << " of " << m.indices.size() / 3
                                                   << " triangles have no area in texture space";
    }
}

TEST(MeshLibrary, EveryPrimitiveAndGeneratedMeshIsWellFormed) {
    for (PrimitiveMesh p : {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Plane}) {
        SCOPED_TRACE(static_cast<int>(p));
        expectWellFormed(makePrimitive(p));
    }
    std::set<std::string> names;
    for (const MeshRecipe& r : meshRecipes()) {
        SCOPED_TRACE(std::string(r.name));
        EXPECT_TRUE(names.insert(std::string(r.name)).second) << "two recipes share a name";
        expectWellFormed(r.build());
    }
}

TEST(MeshLibrary, AllMeshesGoIntoTheLibraryUnderTheirNames) {
    ResourceLibrary library;
    addDefaultMeshes(library);
    for (const MeshRecipe& r : meshRecipes()) {
        const Mesh* mesh = library.find<Mesh>(r.name);
        ASSERT_NE(mesh, nullptr) << r.name;
        EXPECT_GT(mesh->triangleCount(), 0u);
    }
}

TEST(MeshBuilder, ABevelledBoxKeepsItsSizeAndRoundsItsEdges) {
    MeshBuilder b;
    b.box({}, {2.0f, 1.0f, 4.0f}, 0.1f);
    const MeshData m = b.take();
    Vec3 lo{9, 9, 9}, hi{-9, -9, -9};
    bool slanted = false;
    for (const MeshVertex& v : m.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        if (std::abs(v.normal.x) > 0.1f && std::abs(v.normal.y) > 0.1f) slanted = true;
        // Every point lies on the rounded box: within the bevel's radius of the inner core.
        const Vec3 core{std::clamp(v.position.x, -0.9f, 0.9f), std::clamp(v.position.y, -0.4f, 0.4f), std::clamp(v.position.z, -1.9f, 1.9f)};
        EXPECT_NEAR(distance(v.position, core), 0.1f, 1e-4f);
    }
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, 4.0f, 1e-4f);
    EXPECT_TRUE(slanted);
    expectWellFormed(m);
}

TEST(MeshBuilder, ALatheHonoursSharpEdgesAndPlacesByPose) {
    MeshBuilder b;
    // A capped cylinder: the side's normals are radial, the caps' axial, and it is moved 5 m up x.
    b.cylinder({{5.0f, 0.0f, 0.0f}}, 0.5f, 2.0f, 16);
    const MeshData m = b.take();
    for (const MeshVertex& v : m.vertices) {
        const Vec3 local = v.position - Vec3{5.0f, 0.0f, 0.0f};
        const bool onCap = std::abs(std::abs(local.y) - 1.0f) < 1e-4f && std::abs(v.normal.y) > 0.99f;
        const bool onSide = std::abs(v.normal.y) < 1e-4f && std::abs(std::hypot(local.x, local.z) - 0.5f) < 1e-4f;
        EXPECT_TRUE(onCap || onSide);
    }
    expectWellFormed(m);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST(MeshLevels, EveryGeneratedMeshHasWellFormedCoarserLevels) {
    for (const MeshRecipe& r : meshRecipes()) {
        SCOPED_TRACE(std::string(r.name));
        const Mesh mesh(std::string(r.name), r.build(), buildFar(r), r.farError);
        EXPECT_EQ(&mesh.lod(0), &mesh.data());
        for (int level = 1; level < Mesh::kLodLevels; ++level) {
            SCOPED_TRACE(level);
            const MeshData& finer = mesh.lod(level - 1);
            const MeshData& coarser = mesh.lod(level);
            expectWellFormed(coarser, false);
            // A level either saves a good share of the triangles or is the finer level itself.
            if (&coarser != &finer) {
                EXPECT_LE(coarser.indices.size() * 5, finer.indices.size() * 4);
            }
        }
    }
}

TEST(MeshLevels, PlainerFarVersionsStayCloseToTheFullShapeAndSaveTriangles) {
    int withFar = 0;
    for (const MeshRecipe& r : meshRecipes()) {
        if (!r.buildFar) continue;
        SCOPED_TRACE(std::string(r.name));
        ++withFar;
        const MeshData full = r.build(), far = r.buildFar();
        expectWellFormed(far);
        const Mesh mesh(std::string(r.name), full, far, r.farError);
        const float tolerance = r.farError > 0.0f ? r.farError : Mesh::cellFraction(Mesh::kDefaultFarLevel) * meshRadius(full);
        for (const MeshVertex& v : far.vertices) {
            float nearest = INFINITY;
            for (const MeshVertex& w : full.vertices) nearest = std::min(nearest, distance(v.position, w.position));
            EXPECT_LE(nearest, tolerance);
        }
        EXPECT_LT(mesh.lod(mesh.firstFarLevel()).indices.size(), mesh.lod(mesh.firstFarLevel() - 1).indices.size());
    }
    EXPECT_GT(withFar, 0);
}

TEST(MeshLevels, LongLowMeshesKeepTheirRailsApartAtEveryLevel) {
    // A fence-like run: two thin rails a metre apart on 40 thin posts over 60 m. Its radius is 30 m,
    // so cells sized by the radius alone would merge the rails into one bar halfway up.
    MeshBuilder b;
    for (float y : {0.0f, 1.0f}) b.box({{0.0f, y, 0.0f}}, {60.0f, 0.04f, 0.04f});
    for (int i = 0; i < 40; ++i) b.box({{-29.25f + 1.5f * static_cast<float>(i), 0.5f, 0.0f}}, {0.04f, 1.0f, 0.04f});
    const Mesh run("run", b.take());
    for (int level = 1; level < Mesh::kLodLevels; ++level) {
        SCOPED_TRACE(level);
        for (const MeshVertex& v : run.lod(level).vertices) {
            const float fromRail = std::min(std::fabs(v.position.y), std::fabs(v.position.y - 1.0f));
            EXPECT_LT(fromRail, 0.25f) << "a vertex halfway between the rails";
        }
    }
}

// Start-up makes a scene's levels on worker threads while the main thread may draw the same mesh:
// threads asking at once all get the one set of levels.
TEST(MeshLevels, ThreadsAskingAtOnceShareOneSetOfLevels) {
    const MeshRecipe& recipe = meshRecipes().front();
    const Mesh mesh(std::string(recipe.name), recipe.build());
    std::array<const MeshData*, 4> seen{};
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < seen.size(); ++t)
            threads.emplace_back([&mesh, &seen, t] { seen[t] = &mesh.lod(Mesh::kLodLevels - 1); });
    }
    for (const MeshData* level : seen) EXPECT_EQ(level, &mesh.lod(Mesh::kLodLevels - 1));
}

TEST(MeshLevels, MergingKeepsRoundShapesInTheirCellAndBoxesWhole) {
    MeshBuilder round;
    round.sphere({}, 0.5f, 64, 32);
    const MeshData sphere = round.take();
    std::size_t finer = sphere.indices.size();
    for (float cell : {0.02f, 0.05f, 0.12f}) {
        SCOPED_TRACE(cell);
        const MeshData coarse = simplifyMesh(sphere, cell);
        EXPECT_LT(coarse.indices.size(), finer);
        finer = coarse.indices.size();
        for (std::uint32_t i : coarse.indices) EXPECT_NEAR(coarse.vertices[i].position.length(), 0.5f, cell * 1.8f);
    }
    EXPECT_LT(finer, sphere.indices.size() / 4);
    // A box's corners lie far apart and its faces face different ways: nothing merges.
    MeshBuilder square;
    square.box({}, {1.0f, 2.0f, 3.0f});
    const MeshData box = square.take();
    const MeshData same = simplifyMesh(box, 0.4f);
    EXPECT_EQ(same.indices.size(), box.indices.size());
    for (const MeshVertex& v : same.vertices) EXPECT_NEAR(std::fabs(v.normal.x) + std::fabs(v.normal.y) + std::fabs(v.normal.z), 1.0f, 1e-5f);
    EXPECT_EQ(Mesh::levelFor(1000.0f, 2.0f), 0);
    EXPECT_EQ(Mesh::levelFor(1.0f, 2.0f), Mesh::kLodLevels - 1);
}

}  // namespace
}  // namespace sw
