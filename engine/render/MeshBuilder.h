// MeshBuilder: puts generated meshes together from shapes placed in the mesh's own frame:
// bevelled boxes, cylinders, lathed profiles (tyres, rims, sheaves, pipes), tori (hooks) and
// spheres. Every shape adds unit normals and texture coordinates; triangles are wound outwards.
#pragma once

#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/render/PrimitiveMeshes.h"

namespace sw {

// Where a shape sits in the mesh: its centre and its turn (a shape's own axis is y unless it says otherwise).
struct Pose {
    Vec3 at;
    Quat turn = Quat::identity();
};

// A point of a lathe profile: distance from the axis and height along it (metres). A point given
// twice in a row makes a sharp edge there; elsewhere the normals are smooth.
struct ProfilePoint {
    float radius = 0.0f;
    float height = 0.0f;
};

class MeshBuilder {
public:
    // A box of the given size (metres). bevel rounds every edge by that radius with smooth normals
    // (0: sharp edges). uvPerMetre 0 maps each face to 0..1; otherwise the picture repeats every 1/uvPerMetre m.
    void box(const Pose& pose, Vec3 size, float bevel = 0.0f, float uvPerMetre = 0.0f);
    // A cylinder along the pose's y axis, centred, with flat caps when caps is set.
    void cylinder(const Pose& pose, float radius, float height, int segments, bool caps = true);
    // A solid of revolution about the pose's y axis. u runs uRepeat times round, v along the profile.
    void lathe(const Pose& pose, const std::vector<ProfilePoint>& profile, int segments, float uRepeat = 1.0f);
    // A ring about the pose's y axis: tube of radius minor on a circle of radius major, over arcDeg
    // degrees from the +x axis towards +z (360: closed).
    void torus(const Pose& pose, float major, float minor, float arcDeg, int segments, int sides);
    // A sphere; lift > 0 raises the upper half and lowers the lower half by lift (a capsule).
    void sphere(const Pose& pose, float radius, int segments, int rings, float lift = 0.0f);
    // A flat rectangle in the pose's x-z plane facing +y, size.x by size.y metres, uv 0..uvRepeat.
    void plane(const Pose& pose, Vec2 size, Vec2 uvRepeat = {1.0f, 1.0f});
    // Copies another mesh in at the pose.
    void append(const MeshData& mesh, const Pose& pose = {});

    [[nodiscard]] const MeshData& data() const { return data_; }
    // Hands the mesh over and starts an empty one.
    [[nodiscard]] MeshData take();

private:
    std::uint32_t vertex(const Pose& pose, Vec3 position, Vec3 normal, Vec2 uv);
    // Adds a triangle, swapping two corners when needed so it faces the way its normals point.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void boxFace(const Pose& pose, Vec3 half, float bevel, int axis, float sign, float uvPerMetre);

    MeshData data_;
};

}  // namespace sw
