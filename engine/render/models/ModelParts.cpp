/*
 * Adds shared machine parts to the caller's MeshBuilder as lathed profiles, boxes and cylinders.
 * Parts of several pieces are laid out round their own origin, and a piece's offset is turned
 * before the part's position is added, so the part moves as a whole. Nothing is kept between
 * calls.
 */
#include "engine/render/models/ModelParts.h"

#include <cmath>
#include <numbers>

namespace sw::models {

void tyre(MeshBuilder& b, const Pose& pose, float radius, float width, float beadRadius, int segments) {
    // The tyre is widest at mid, halfway from bead to tread: radius 0.55 with bead 0.33 gives
    // 0.44.
    const float h = width * 0.5f, r = beadRadius, R = radius, mid = (r + R) * 0.5f;
    b.lathe(pose,
            {{r, -0.85f * h}, {mid, -h}, {R * 0.92f, -0.96f * h}, {R * 0.98f, -0.86f * h}, {R, -0.7f * h},
             {R, 0.7f * h}, {R * 0.98f, 0.86f * h}, {R * 0.92f, 0.96f * h}, {mid, h}, {r, 0.85f * h}},
            segments, 3.0f);
}

void rim(MeshBuilder& b, const Pose& pose, float radius, float width, int nuts, int segments) {
    const float h = width * 0.5f, r = radius;
    // Doubled profile points keep the flange edges sharp; single ones are shaded smoothly.
    b.lathe(pose, {{r, -h}, {r * 1.04f, -h}, {r * 1.04f, -h}, {r * 1.04f, -h * 0.9f}, {r * 1.04f, -h * 0.9f}, {r, -h * 0.8f}, {r, h * 0.8f},
                   {r * 1.04f, h * 0.9f}, {r * 1.04f, h * 0.9f}, {r * 1.04f, h}, {r * 1.04f, h}, {r, h}}, segments);
    for (float side : {-1.0f, 1.0f}) {
        // Dished face: from the barrel inwards to a raised hub and its cap.
        b.lathe(pose, {{r, side * h * 0.55f}, {r * 0.55f, side * h * 0.62f}, {r * 0.36f, side * h * 0.75f}, {r * 0.36f, side * h * 0.75f},
                       {r * 0.3f, side * h * 0.85f}, {r * 0.3f, side * h * 0.85f}, {r * 0.12f, side * h * 0.9f}, {0.0f, side * h * 0.92f}},
                segments * 5 / 6);
        // With nuts at 0 the loop never runs, so the division by nuts is never reached.
        for (int i = 0; i < nuts; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(nuts);
            const Vec3 local{std::cos(a) * r * 0.22f, side * h * 0.8f, std::sin(a) * r * 0.22f};
            b.cylinder({pose.at + pose.turn * local, pose.turn}, r * 0.035f, h * 0.14f, 6);
        }
    }
}

void boxAt(MeshBuilder& b, Vec3 at, Vec3 size, float bevel, Vec3 eulerDeg, float uvPerMetre) {
    b.box({at, Quat::euler(eulerDeg)}, size, bevel, uvPerMetre);
}

void cylinderAt(MeshBuilder& b, Vec3 at, float diameter, float length, int segments, Vec3 eulerDeg) {
    // Callers give a diameter, while the builder takes a radius.
    b.cylinder({at, Quat::euler(eulerDeg)}, diameter * 0.5f, length, segments);
}

void frameAt(MeshBuilder& b, Vec3 at, Vec2 size, float bar, float depth, Vec3 eulerDeg) {
    const Quat turn = Quat::euler(eulerDeg);
    // Centre lines of the bars, half a bar outside the opening: width 2.2 with bar 0.06 gives hx
    // 1.13, so the side bar covers 1.10 to 1.16. The top and bottom bars run 2.32 long and fill
    // the corners, which is why the side bars are only size.y tall.
    const float hx = (size.x + bar) * 0.5f, hy = (size.y + bar) * 0.5f;
    const float bevel = bar * 0.2f;
    b.box({at + turn * Vec3{0.0f, hy, 0.0f}, turn}, {size.x + bar * 2.0f, bar, depth}, bevel);
    b.box({at + turn * Vec3{0.0f, -hy, 0.0f}, turn}, {size.x + bar * 2.0f, bar, depth}, bevel);
    b.box({at + turn * Vec3{hx, 0.0f, 0.0f}, turn}, {bar, size.y, depth}, bevel);
    b.box({at + turn * Vec3{-hx, 0.0f, 0.0f}, turn}, {bar, size.y, depth}, bevel);
}

void ram(MeshBuilder& b, const Pose& pose, float length, float barrelRadius, float barrelShare) {
    // Cylinders are centred on their pose, hence the half-length offsets. Length 2 at share 0.55
    // gives a barrel from 0 to 1.1 and a rod from there to 2; a share of 1 would leave the rod no
    // length.
    const float barrel = length * barrelShare;
    b.cylinder({pose.at + pose.turn * Vec3{0.0f, barrel * 0.5f, 0.0f}, pose.turn}, barrelRadius, barrel, 12);
    b.cylinder({pose.at + pose.turn * Vec3{0.0f, barrel + (length - barrel) * 0.5f, 0.0f}, pose.turn}, barrelRadius * 0.55f, length - barrel, 10);
}

}  // namespace sw::models
