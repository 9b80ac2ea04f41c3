#include "engine/render/DrawPlan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StableSort.h"

namespace sw {

namespace {

// Orders items by what they draw with: program (lit first), mesh, texture, then the lamps that light them.
bool batchLess(const DrawItem& a, const DrawItem& b) {
    if (a.unlit != b.unlit) return b.unlit;
    if (a.meshData != b.meshData) return std::less<const MeshData*>{}(a.meshData, b.meshData);
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return std::less<const Sprite*>{}(a.texture, b.texture);
    if (a.normalMap != b.normalMap) return std::less<const Sprite*>{}(a.normalMap, b.normalMap);
    return a.lamps < b.lamps;
}

// Shadow casters share a draw whatever lights them: the depth pass draws no light.
bool sameCasterBatch(const DrawItem& a, const DrawItem& b) {
    return a.meshData == b.meshData && a.mesh == b.mesh && a.texture == b.texture && a.unlit == b.unlit;
}

// Splits plan.order[first, end) into runs of items that share a batch.
template <class Same>
void splitBatches(const RenderFrame& frame, const DrawPlan& plan, std::size_t first, std::vector<DrawBatch>& out, Same same) {
    const auto& items = frame.items;
    for (std::size_t i = first; i < plan.order.size();) {
        std::size_t j = i + 1;
        while (j < plan.order.size() && same(items[static_cast<std::size_t>(plan.order[i])], items[static_cast<std::size_t>(plan.order[j])])) ++j;
        out.push_back({static_cast<int>(i), static_cast<int>(j - i)});
        i = j;
    }
}

// std::stable_partition with the plan's scratch list instead of a heap buffer taken every frame:
// the indices for which keep holds first, each part in its order; returns the start of the second part.
template <class Keep>
std::vector<int>::iterator stablePartition(std::vector<int>::iterator first, std::vector<int>::iterator last,
                                           std::vector<int>& scratch, Keep keep) {
    scratch.clear();
    auto out = first;
    for (auto it = first; it != last; ++it) {
        if (keep(*it)) *out++ = *it;
        else scratch.push_back(*it);
    }
    std::copy(scratch.begin(), scratch.end(), out);
    return out;
}

}  // namespace

bool sameBatch(const DrawItem& a, const DrawItem& b) {
    return a.meshData == b.meshData && a.mesh == b.mesh && a.texture == b.texture && a.normalMap == b.normalMap &&
           a.unlit == b.unlit && a.lamps == b.lamps;
}

Frustum Frustum::fromViewProjection(const Mat4& m) {
    Frustum f;
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            float* p = f.planes[i * 2 + side];
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
            const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 0.0f)
                for (int c = 0; c < 4; ++c) p[c] /= len;
        }
    return f;
}

bool Frustum::intersectsSphere(Vec3 c, float radius) const {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

void planCameraDraws(const RenderFrame& frame, const Mat4& viewProjection, Vec3 eye, Vec3 forward, DrawPlan& plan) {
    plan.order.clear();
    plan.opaque.clear();
    plan.transparent.clear();
    const auto& items = frame.items;
    plan.depth.resize(items.size());
    const Frustum frustum = Frustum::fromViewProjection(viewProjection);
    // Vertical scale of the projection (the length of its second row's direction part): a sphere of
    // radius r at distance d spans r * scale / d of the view's half-height.
    const float scale = Vec3{viewProjection.at(1, 0), viewProjection.at(1, 1), viewProjection.at(1, 2)}.length();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (!frustum.intersectsSphere(it.centre, it.radius)) continue;
        const float along = dot(it.centre - eye, forward);
        if (along > it.radius && it.radius * scale < kMinViewFraction * along) continue;  // smaller than a pixel or so
        // Distance along the view to the sphere's near side: what the depth test sees first.
        plan.depth[i] = along - (it.transparent() ? 0.0f : it.radius);
        plan.order.push_back(static_cast<int>(i));
    }
    const auto opaqueEnd = stablePartition(plan.order.begin(), plan.order.end(), plan.scratch,
                                           [&](int i) { return !items[static_cast<std::size_t>(i)].transparent(); });
    const auto backgroundBegin = stablePartition(plan.order.begin(), opaqueEnd, plan.scratch,
                                                 [&](int i) { return items[static_cast<std::size_t>(i)].radius <= kBackgroundRadius; });
    // Opaque: by batch, then nearest first inside it.
    auto byBatchThenDepth = [&](int a, int b) {
        const DrawItem& ia = items[static_cast<std::size_t>(a)];
        const DrawItem& ib = items[static_cast<std::size_t>(b)];
        if (batchLess(ia, ib)) return true;
        if (batchLess(ib, ia)) return false;
        return plan.depth[static_cast<std::size_t>(a)] < plan.depth[static_cast<std::size_t>(b)];
    };
    std::sort(plan.order.begin(), backgroundBegin, byBatchThenDepth);
    std::sort(backgroundBegin, opaqueEnd, byBatchThenDepth);
    const auto firstTransparent = static_cast<std::size_t>(opaqueEnd - plan.order.begin());
    // Transparent: far to near, so nearer glass blends over what lies behind it.
    // Depth ties cannot reorder (stable), and a frame has few transparent items: an insertion sort takes no heap buffer.
    stableInsertionSort(opaqueEnd, plan.order.end(),
                        [&](int a, int b) { return plan.depth[static_cast<std::size_t>(a)] > plan.depth[static_cast<std::size_t>(b)]; });

    // Batches of the opaque front part in the order of their nearest member; ground batches after them.
    const auto firstBackground = static_cast<std::size_t>(backgroundBegin - plan.order.begin());
    std::vector<DrawBatch>& batches = plan.opaque;
    for (std::size_t i = 0; i < firstTransparent;) {
        const std::size_t end = i < firstBackground ? firstBackground : firstTransparent;
        std::size_t j = i + 1;
        while (j < end && sameBatch(items[static_cast<std::size_t>(plan.order[i])], items[static_cast<std::size_t>(plan.order[j])])) ++j;
        batches.push_back({static_cast<int>(i), static_cast<int>(j - i)});
        i = j;
    }
    const auto nearest = [&](const DrawBatch& b) {
        const auto first = static_cast<std::size_t>(b.first);
        const bool background = first >= firstBackground;
        return std::make_pair(background, plan.depth[static_cast<std::size_t>(plan.order[first])]);
    };
    std::sort(batches.begin(), batches.end(), [&](const DrawBatch& a, const DrawBatch& b) { return nearest(a) < nearest(b); });
    splitBatches(frame, plan, firstTransparent, plan.transparent, sameBatch);
}

void planShadowCasters(const RenderFrame& frame, const Mat4& lightViewProjection, DrawPlan& plan, float minRadius) {
    plan.order.clear();
    plan.opaque.clear();
    plan.transparent.clear();
    const auto& items = frame.items;
    const Frustum frustum = Frustum::fromViewProjection(lightViewProjection);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        // Ground-sized items take shadows but cast none worth a whole shadow map of fill.
        if (it.castShadows && !it.transparent() && it.radius <= kBackgroundRadius && it.radius >= minRadius &&
            frustum.intersectsSphere(it.centre, it.radius))
            plan.order.push_back(static_cast<int>(i));
    }
    std::sort(plan.order.begin(), plan.order.end(),
              [&](int a, int b) { return batchLess(items[static_cast<std::size_t>(a)], items[static_cast<std::size_t>(b)]); });
    splitBatches(frame, plan, 0, plan.opaque, sameCasterBatch);
}

}  // namespace sw
