// Unit-sized building blocks that scenes scale to fit: bevelled boxes, wheels, pipes and cones.
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/models/ModelParts.h"

namespace sw {

namespace {

// A 1 m cube with its edges rounded by 4 cm: reads as a metal or plastic part where the box primitive looks like a block.
MeshData bevelBox() {
    MeshBuilder b;
    b.box({}, Vec3::one(), 0.04f);
    return b.take();
}

// A 1 m cube whose every face shows its picture at 1 m per repeat, for crates and slabs scaled from it.
MeshData crateBox() {
    MeshBuilder b;
    b.box({}, Vec3::one(), 0.02f);
    return b.take();
}

// A tyre 1 m across and 1 m wide about the x axis, with its tread as texture; scale it to the wheel.
MeshData tyre() {
    MeshBuilder b;
    models::tyre(b, {{}, models::kAxisX}, 0.5f, 1.0f, 0.30f, 32);
    return b.take();
}

// The rim and hub that sit inside tyre(): 0.6 m across, 0.9 m wide about the x axis.
MeshData rim() {
    MeshBuilder b;
    models::rim(b, {{}, models::kAxisX}, 0.31f, 0.9f, 8);
    return b.take();
}

// A pipe 1 m across and 1 m long along y, open so its inside shows.
MeshData pipe() {
    MeshBuilder b;
    b.lathe({}, {{0.42f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.42f, 0.5f}, {0.42f, 0.5f}, {0.42f, -0.5f}}, 20);
    return b.take();
}

// A traffic cone 1 m tall on a square-ish base, base centre at the origin.
MeshData cone() {
    MeshBuilder b;
    b.box({{0.0f, 0.02f, 0.0f}}, {0.7f, 0.04f, 0.7f}, 0.01f);
    b.lathe({}, {{0.3f, 0.04f}, {0.3f, 0.04f}, {0.06f, 1.0f}, {0.06f, 1.0f}, {0.0f, 1.0f}}, 16);
    return b.take();
}

}  // namespace

std::vector<MeshRecipe> basicMeshRecipes() {
    return {{"bevelBox", bevelBox}, {"crateBox", crateBox}, {"tyre", tyre}, {"rim", rim}, {"pipe", pipe}, {"cone", cone}};
}

}  // namespace sw
