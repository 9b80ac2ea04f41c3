// Unit-sized building blocks that scenes scale to fit: bevelled boxes and cylinders, wheels, pipes
// and cones. Their bevels are small so that stretching them by an object's scale still reads well.
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/models/ModelParts.h"

namespace sw {

namespace {

// A 1 m cube with its edges rounded by 3 cm: reads as a metal part where the box primitive looks like a block.
MeshData bevelBox() {
    MeshBuilder b;
    b.box({}, Vec3::one(), 0.03f);
    return b.take();
}

// The cylinder primitive's shape (1 m across and tall, along y) with its rims rounded by 3 cm.
MeshData roundCylinder() {
    MeshBuilder b;
    const float r = 0.5f, h = 0.5f, e = 0.03f;
    b.lathe({}, {{0.0f, -h}, {r - e, -h}, {r - e * 0.3f, -h + e * 0.3f}, {r, -h + e}, {r, h - e}, {r - e * 0.3f, h - e * 0.3f}, {r - e, h}, {0.0f, h}}, 24);
    return b.take();
}

// roundCylinder for far off: twelve sides, sharp rims.
MeshData roundCylinderFar() {
    MeshBuilder b;
    const float r = 0.5f, h = 0.5f;
    b.lathe({}, {{0.0f, -h}, {r, -h}, {r, -h}, {r, h}, {r, h}, {0.0f, h}}, 12);
    return b.take();
}

// A 1 m cube whose every face shows its picture at 1 m per repeat, for crates and slabs scaled from it.
MeshData crateBox() {
    MeshBuilder b;
    b.box({}, Vec3::one(), 0.02f);
    return b.take();
}

// A tyre 1 m across and 1 m wide about the y axis (like the cylinder primitive), tread as texture;
// scale it to the wheel.
MeshData tyre() {
    MeshBuilder b;
    models::tyre(b, {}, 0.5f, 1.0f, 0.28f, 32);
    return b.take();
}

// The tyre for far off: half the segments round.
MeshData tyreFar() {
    MeshBuilder b;
    models::tyre(b, {}, 0.5f, 1.0f, 0.28f, 16);
    return b.take();
}

// A rim and hub 1 m across and 1 m wide about the y axis: scaled like the hub cylinder it replaces
// (about 0.55 of the tyre), it fills the tyre's bead.
MeshData rim() {
    MeshBuilder b;
    models::rim(b, {}, 0.5f, 1.0f, 8);
    return b.take();
}

// The rim for far off: half the segments round, no wheel nuts.
MeshData rimFar() {
    MeshBuilder b;
    models::rim(b, {}, 0.5f, 1.0f, 0, 12);
    return b.take();
}

// A pipe 1 m across and 1 m long along y, open so its inside shows.
MeshData pipe() {
    MeshBuilder b;
    b.lathe({}, {{0.42f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.42f, 0.5f}, {0.42f, 0.5f}, {0.42f, -0.5f}}, 20);
    return b.take();
}

// A traffic cone in the cylinder primitive's 1 m box (centred, along y): square foot, tapering body.
MeshData cone() {
    MeshBuilder b;
    b.box({{0.0f, -0.47f, 0.0f}}, {1.0f, 0.06f, 1.0f}, 0.02f);
    b.lathe({}, {{0.42f, -0.44f}, {0.42f, -0.44f}, {0.09f, 0.5f}, {0.09f, 0.5f}, {0.0f, 0.5f}}, 16);
    return b.take();
}

}  // namespace

std::vector<MeshRecipe> basicMeshRecipes() {
    return {{"bevelBox", bevelBox}, {"roundCylinder", roundCylinder, roundCylinderFar}, {"crateBox", crateBox}, {"tyre", tyre, tyreFar}, {"rim", rim, rimFar}, {"pipe", pipe}, {"cone", cone}};
}

}  // namespace sw
