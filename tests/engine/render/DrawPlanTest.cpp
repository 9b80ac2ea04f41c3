#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/DrawPlan.h"
#include "engine/render/Sprite.h"
#include "tests/support/AllocationCounter.h"

namespace sw {
namespace {

// A camera at the origin looking along +z, 60 degrees, 1 to 500 m.
struct View {
    Mat4 viewProjection = Mat4::perspective(60.0f, 1.0f, 1.0f, 500.0f);
    Vec3 eye{};
    Vec3 forward{0, 0, 1};
};

DrawItem item(PrimitiveMesh mesh, Vec3 at, float radius = 0.5f, float alpha = 1.0f) {
    DrawItem d;
    d.mesh = mesh;
    d.model = Mat4::trs(at, Quat{}, Vec3::one());
    d.centre = at;
    d.radius = radius;
    d.color.a = alpha;
    return d;
}

// The items of the plan's order, batch by batch, as the renderer visits them.
std::vector<int> drawn(const DrawPlan& plan, const std::vector<DrawBatch>& batches) {
    std::vector<int> out;
    for (const DrawBatch& b : batches)
        for (int i = b.first; i < b.first + b.count; ++i) out.push_back(plan.order[static_cast<std::size_t>(i)]);
    return out;
}

TEST(DrawPlan, ItemsOutsideTheViewAreLeftOutAndASphereReachingInIsKept) {
    RenderFrame frame;
    frame.items = {item(PrimitiveMesh::Box, {0, 0, 10}),     // ahead
                   item(PrimitiveMesh::Box, {0, 0, -10}),    // behind
                   item(PrimitiveMesh::Box, {60, 0, 10}),    // far to the right
                   item(PrimitiveMesh::Box, {0, 0, 800}),    // beyond the far plane
                   item(PrimitiveMesh::Box, {0, 0, -1.5f}, 3.0f),  // behind, but big enough to reach in
                   item(PrimitiveMesh::Box, {0, 0, 400}, 0.1f),    // a bolt too far off to cover a pixel
                   item(PrimitiveMesh::Box, {0, 0, 400}, 5.0f)};   // a hut as far off
    View v;
    DrawPlan plan;
    planCameraDraws(frame, v.viewProjection, v.eye, v.forward, plan);
    std::vector<int> seen = drawn(plan, plan.opaque);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 6}));
}

TEST(DrawPlan, OpaqueItemsShareABatchPerMeshAndTextureNearestFirstWithTheGroundLast) {
    RenderFrame frame;
    frame.items = {item(PrimitiveMesh::Plane, {0, -1, 60}, 200.0f),  // the ground: huge, its centre near
                   item(PrimitiveMesh::Box, {0, 0, 30}),
                   item(PrimitiveMesh::Sphere, {0, 0, 5}),
                   item(PrimitiveMesh::Box, {0, 0, 8}),
                   item(PrimitiveMesh::Box, {1, 0, 20}),
                   item(PrimitiveMesh::Sphere, {0, 0, 40})};
    View v;
    DrawPlan plan;
    planCameraDraws(frame, v.viewProjection, v.eye, v.forward, plan);
    ASSERT_EQ(plan.opaque.size(), 3u);
    // Spheres first (their nearest is at 5 m), then boxes (8 m), then the ground.
    EXPECT_EQ(drawn(plan, plan.opaque), (std::vector<int>{2, 5, 3, 4, 1, 0}));
    EXPECT_TRUE(plan.transparent.empty());

    // A texture splits a mesh's batch.
    const Sprite marked("marked", 1, 1, {255, 255, 255, 255});
    frame.items[4].texture = &marked;
    planCameraDraws(frame, v.viewProjection, v.eye, v.forward, plan);
    EXPECT_EQ(plan.opaque.size(), 4u);
}

TEST(DrawPlan, TransparentItemsComeAfterTheOpaqueOnesFarToNear) {
    RenderFrame frame;
    frame.items = {item(PrimitiveMesh::Box, {0, 0, 10}, 0.5f, 0.5f), item(PrimitiveMesh::Box, {0, 0, 30}, 0.5f, 0.5f),
                   item(PrimitiveMesh::Box, {0, 0, 20}), item(PrimitiveMesh::Sphere, {0, 0, 20}, 0.5f, 0.5f)};
    View v;
    DrawPlan plan;
    planCameraDraws(frame, v.viewProjection, v.eye, v.forward, plan);
    EXPECT_EQ(drawn(plan, plan.opaque), (std::vector<int>{2}));
    EXPECT_EQ(drawn(plan, plan.transparent), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(plan.transparent.size(), 3u) << "only neighbours in the far-to-near order share a draw";
    // Planned again, as every frame does, the plan reuses its storage.
    const test::AllocationCounter heap;
    planCameraDraws(frame, v.viewProjection, v.eye, v.forward, plan);
    EXPECT_EQ(heap.count(), 0u);
    EXPECT_EQ(drawn(plan, plan.transparent), (std::vector<int>{1, 3, 0}));
}

TEST(DrawPlan, ShadowCastersAreTheOpaqueCastingItemsInTheLightsView) {
    RenderFrame frame;
    frame.items = {item(PrimitiveMesh::Box, {0, 0, 0}), item(PrimitiveMesh::Box, {100, 0, 0}),
                   item(PrimitiveMesh::Box, {1, 0, 0}, 0.5f, 0.5f), item(PrimitiveMesh::Sphere, {-2, 0, 0}),
                   item(PrimitiveMesh::Box, {0, -1, 0}, 200.0f), item(PrimitiveMesh::Box, {2, 0, 0})};
    frame.items[3].castShadows = false;
    // The light's view: a 20 m box around the origin.
    const Mat4 light = Mat4::ortho(-10, 10, -10, 10, -10, 10);
    DrawPlan plan;
    planShadowCasters(frame, light, plan);
    EXPECT_EQ(drawn(plan, plan.opaque), (std::vector<int>{0, 5}));
    EXPECT_EQ(plan.opaque.size(), 1u);
    // Casters smaller than the least radius that shows in the map are left out.
    frame.items[5].radius = 0.05f;
    planShadowCasters(frame, light, plan, 0.1f);
    EXPECT_EQ(drawn(plan, plan.opaque), (std::vector<int>{0}));
}

// Lamps are set per draw, so items lit by different lamps cannot share one; the shadow map draws
// no light and keeps them together.
TEST(DrawPlan, ItemsLitByOtherLampsDrawApartButCastShadowsTogether) {
    RenderFrame frame;
    frame.items = {item(PrimitiveMesh::Box, {0, 0, 10}), item(PrimitiveMesh::Box, {1, 0, 12}), item(PrimitiveMesh::Box, {2, 0, 14})};
    frame.items[1].lamps[0] = 3;
    frame.items[2].lamps[0] = 3;
    DrawPlan plan;
    const View v;
    planCameraDraws(frame, v.viewProjection, v.eye, v.forward, plan);
    ASSERT_EQ(plan.opaque.size(), 2u);
    for (const DrawBatch& b : plan.opaque) {
        const DrawItem& first = frame.items[static_cast<std::size_t>(plan.order[static_cast<std::size_t>(b.first)])];
        for (int i = b.first; i < b.first + b.count; ++i)
            EXPECT_EQ(frame.items[static_cast<std::size_t>(plan.order[static_cast<std::size_t>(i)])].lamps, first.lamps);
    }
    planShadowCasters(frame, Mat4::ortho(-20, 20, -20, 20, -30, 30), plan);
    EXPECT_EQ(plan.opaque.size(), 1u);
}

}  // namespace
}  // namespace sw
