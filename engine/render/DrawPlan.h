// DrawPlan: the order in which a renderer draws one camera's share of a RenderFrame, made without a
// GPU so it can be tested. A software rasteriser pays per pixel shaded and per draw call, so:
// items outside the view, or too far away to cover a pixel, are dropped; opaque items are grouped by mesh and texture (one instanced
// draw per group, lit by the same lamps) and drawn nearest first, so the depth test rejects what they hide; ground-sized
// items, which lie behind everything else, come last; transparent items follow, far to near.
#pragma once

#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/RenderFrame.h"

namespace sw {

// The six planes of a view volume, each (a, b, c, d) with inside where a x + b y + c z + d >= 0.
struct Frustum {
    float planes[6][4] = {};
    // The volume a view-projection matrix maps into the clip cube.
    [[nodiscard]] static Frustum fromViewProjection(const Mat4& viewProjection);
    // True unless the sphere lies wholly outside one plane.
    [[nodiscard]] bool intersectsSphere(Vec3 centre, float radius) const;
};

// A run of the plan's order drawn as one instanced draw: items sharing a mesh and texture.
struct DrawBatch {
    int first = 0;
    int count = 0;
};

struct DrawPlan {
    std::vector<int> order;  // indices into RenderFrame::items
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;
    std::vector<float> depth;  // scratch: per item, distance along the view
    std::vector<int> scratch;  // scratch: indices set aside while partitioning
};

// Items whose bounding sphere spans less than this fraction of the view's half-height are left
// out (about a pixel at 720 lines): far bolts and lamps cost vertices and show nothing.
inline constexpr float kMinViewFraction = 0.003f;

// Items wider than this (metres, bounding radius) count as ground and are drawn after the rest.
inline constexpr float kBackgroundRadius = 40.0f;

// Plans what a camera at eye looking along forward draws of frame through viewProjection.
void planCameraDraws(const RenderFrame& frame, const Mat4& viewProjection, Vec3 eye, Vec3 forward, DrawPlan& plan);

// Plans the shadow map of a light whose view-projection is lightViewProjection: the opaque items
// that cast shadows, are not ground-sized and lie in the light's view, grouped by mesh (batches in
// plan.opaque). Casters of a smaller radius than minRadius (metres) are left out.
void planShadowCasters(const RenderFrame& frame, const Mat4& lightViewProjection, DrawPlan& plan, float minRadius = 0.0f);

// True when two items can share an instanced draw (same mesh, texture, program and lamps).
[[nodiscard]] bool sameBatch(const DrawItem& a, const DrawItem& b);

}  // namespace sw
