/*
 * Maps each primitive kind to one MeshBuilder call at the origin and hands over the finished mesh.
 */
#include "engine/render/PrimitiveMeshes.h"

#include "engine/render/MeshBuilder.h"

namespace sw {

namespace {

constexpr int kSegments = 24;  // around curved shapes
constexpr int kRings = 12;     // pole to pole on spheres

}  // namespace

MeshData makePrimitive(PrimitiveMesh mesh) {
    MeshBuilder b;
    switch (mesh) {
        case PrimitiveMesh::Box: b.box({}, Vec3::one()); break;
        case PrimitiveMesh::Cylinder: b.cylinder({}, 0.5f, 1.0f, kSegments); break;
        case PrimitiveMesh::Sphere: b.sphere({}, 0.5f, kSegments, kRings); break;
        // The sphere call with an extra 0.5; radius 0.5 plus 0.5 agrees with the capsule bounding
        // radius of 1 used when gathering frames.
        case PrimitiveMesh::Capsule: b.sphere({}, 0.5f, kSegments, kRings, 0.5f); break;
        case PrimitiveMesh::Plane: b.plane({}, {10.0f, 10.0f}); break;
    }
    return b.take();
}

}  // namespace sw
