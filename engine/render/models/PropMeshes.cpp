// Scenery around the sites: shipping containers, a site hut, a run of mesh fence, a stack of
// concrete pipes, groups of trees, a warehouse and a barn. Each is merged into one mesh per material;
// the object drawing it stands on the ground at its origin.
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/models/ModelParts.h"

namespace sw {

namespace {

using models::boxAt;
using models::cylinderAt;

constexpr float kTau = 6.2831853f;
constexpr float kRibsPerMetre = 0.5f;  // the ribbed sheet picture spans 2 m

// A 20-foot container (6.06 x 2.59 x 2.44 m, long side along x): ribbed walls, corner posts, doors at +x.
MeshData container() {
    MeshBuilder b;
    b.box({{0.0f, 1.295f, 0.0f}}, {6.06f, 2.59f, 2.44f}, 0.03f, kRibsPerMetre);
    for (float x : {-2.98f, 2.98f})
        for (float z : {-1.17f, 1.17f}) boxAt(b, {x, 1.295f, z}, {0.14f, 2.6f, 0.14f}, 0.01f);
    for (float z : {-0.6f, 0.6f})
        for (float y : {0.5f, 2.1f}) boxAt(b, {3.05f, y, z * 0.5f}, {0.06f, 0.06f, 0.5f}, 0.01f);
    return b.take();
}

// Site hut walls (6 x 2.6 x 2.4 m), ribbed, with a flat roof edge.
MeshData hutWalls() {
    MeshBuilder b;
    b.box({{0.0f, 1.4f, 0.0f}}, {6.0f, 2.6f, 2.4f}, 0.03f, kRibsPerMetre);
    b.box({{0.0f, 2.75f, 0.0f}}, {6.1f, 0.1f, 2.5f}, 0.02f, kRibsPerMetre);
    for (float x : {-2.6f, 2.6f}) boxAt(b, {x, 0.05f, 0.0f}, {0.3f, 0.1f, 2.4f}, 0.01f);
    return b.take();
}

// The hut's door, window frames and steps, white.
MeshData hutTrim() {
    MeshBuilder b;
    boxAt(b, {-1.8f, 1.12f, 1.22f}, {0.9f, 2.0f, 0.05f}, 0.01f);
    for (float x : {0.0f, 1.8f}) models::frameAt(b, {x, 1.7f, 1.22f}, {1.2f, 0.8f}, 0.06f, 0.05f);
    boxAt(b, {-1.8f, 0.1f, 1.5f}, {1.1f, 0.2f, 0.5f}, 0.02f);
    return b.take();
}

MeshData hutGlass() {
    MeshBuilder b;
    for (float x : {0.0f, 1.8f}) boxAt(b, {x, 1.7f, 1.215f}, {1.2f, 0.8f, 0.02f}, 0.0f);
    return b.take();
}

// Ten panels of mesh fence (3.5 m each, 2 m high) in a line along x from the origin, on concrete feet.
MeshData fenceRun() {
    MeshBuilder b;
    constexpr int kPanels = 10;
    constexpr float kPanel = 3.5f, kHeight = 2.0f;
    for (int p = 0; p < kPanels; ++p) {
        const float x0 = kPanel * static_cast<float>(p), xc = x0 + kPanel * 0.5f;
        boxAt(b, {x0 + 0.1f, 0.08f, 0.0f}, {0.6f, 0.16f, 0.25f}, 0.02f);
        for (float x : {x0 + 0.05f, x0 + kPanel - 0.05f}) cylinderAt(b, {x, 0.16f + kHeight * 0.5f, 0.0f}, 0.04f, kHeight, 8);
        for (float y : {0.2f, 0.16f + kHeight}) cylinderAt(b, {xc, y, 0.0f}, 0.04f, kPanel - 0.1f, 8, {0.0f, 0.0f, 90.0f});
        for (int w = 1; w < 14; ++w) boxAt(b, {x0 + kPanel * static_cast<float>(w) / 14.0f, 0.16f + kHeight * 0.5f, 0.0f}, {0.008f, kHeight, 0.008f}, 0.0f);
        for (int w = 1; w < 8; ++w) boxAt(b, {xc, 0.2f + kHeight * static_cast<float>(w) / 8.0f, 0.0f}, {kPanel - 0.1f, 0.008f, 0.008f}, 0.0f);
    }
    return b.take();
}

// The fence run for far off: feet, posts and rails with fewer sides, without the mesh's wires
// (8 mm across, far below a pixel wherever this version is drawn). Posts and rails are drawn
// thicker, standing in for the wires, so the run still reads as a fence rather than breaking up.
MeshData fenceRunFar() {
    MeshBuilder b;
    constexpr int kPanels = 10;
    constexpr float kPanel = 3.5f, kHeight = 2.0f;
    constexpr float kFarBar = 0.12f;  // posts' and rails' width (m)
    for (int p = 0; p < kPanels; ++p) {
        const float x0 = kPanel * static_cast<float>(p), xc = x0 + kPanel * 0.5f;
        boxAt(b, {x0 + 0.1f, 0.08f, 0.0f}, {0.6f, 0.16f, 0.25f}, 0.0f);
        for (float x : {x0 + 0.05f, x0 + kPanel - 0.05f}) cylinderAt(b, {x, 0.16f + kHeight * 0.5f, 0.0f}, kFarBar, kHeight, 4);
        for (float y : {0.2f, 0.16f + kHeight}) cylinderAt(b, {xc, y, 0.0f}, kFarBar, kPanel - 0.1f, 4, {0.0f, 0.0f, 90.0f});
    }
    return b.take();
}

// Nine concrete pipes, 1 m across and 3 m long along z, stacked four, three, two.
MeshData pipeStack() {
    MeshBuilder b;
    constexpr float kR = 0.5f, kWall = 0.08f, kLength = 3.0f;
    const float rowHeight = kR * std::sqrt(3.0f);
    int row = 0;
    for (int count : {4, 3, 2}) {
        for (int i = 0; i < count; ++i) {
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 2.0f * kR;
            const float y = kR + rowHeight * static_cast<float>(row);
            b.lathe({{x, y, 0.0f}, Quat::euler(90.0f, 0.0f, 0.0f)},
                    {{kR - kWall, -kLength * 0.5f}, {kR, -kLength * 0.5f}, {kR, -kLength * 0.5f}, {kR, kLength * 0.5f}, {kR, kLength * 0.5f},
                     {kR - kWall, kLength * 0.5f}, {kR - kWall, kLength * 0.5f}, {kR - kWall, -kLength * 0.5f}},
                    20, 2.0f);
        }
        ++row;
    }
    return b.take();
}

// Where the trees of a group stand and how tall they are (m): a loose row along x.
struct TreeSpot {
    float x, z, height;
};
constexpr TreeSpot kTrees[] = {{0.0f, 0.0f, 9.0f}, {5.5f, 2.0f, 7.0f}, {11.0f, -1.0f, 10.0f}, {16.0f, 1.5f, 8.0f}, {21.5f, -0.5f, 9.5f}};

MeshData treeTrunks() {
    MeshBuilder b;
    for (const TreeSpot& t : kTrees)
        b.lathe({{t.x, 0.0f, t.z}}, {{0.0f, 0.0f}, {0.22f, 0.0f}, {0.22f, 0.0f}, {0.12f, t.height * 0.6f}, {0.12f, t.height * 0.6f}, {0.0f, t.height * 0.6f}}, 8);
    return b.take();
}

// Crowns: two or three lumpy, overlapping spheres per tree.
MeshData treeCrowns() {
    MeshBuilder b;
    for (const TreeSpot& t : kTrees) {
        const float r = t.height * 0.28f;
        b.sphere({{t.x, t.height - r, t.z}}, r, 12, 8);
        for (int k = 0; k < 3; ++k) {
            const float a = kTau * static_cast<float>(k) / 3.0f + t.x;
            b.sphere({{t.x + std::cos(a) * r * 0.6f, t.height - r * 1.5f, t.z + std::sin(a) * r * 0.6f}}, r * 0.7f, 10, 6);
        }
    }
    return b.take();
}

// A warehouse 30 x 20 m (x by z), 8 m to the eaves, walls of ribbed sheet.
MeshData warehouseWalls() {
    MeshBuilder b;
    b.box({{0.0f, 4.0f, 0.0f}}, {30.0f, 8.0f, 20.0f}, 0.05f, kRibsPerMetre);
    // Gable ends above the eaves, stepped so the ribs carry on.
    for (int step = 0; step < 6; ++step) {
        const float w = 20.0f * (1.0f - static_cast<float>(step + 1) / 7.0f);
        b.box({{0.0f, 8.25f + 0.5f * static_cast<float>(step), 0.0f}}, {29.9f, 0.5f, w}, 0.0f, kRibsPerMetre);
    }
    return b.take();
}

// The warehouse's pitched roof, its big doors and a band of steel along the eaves.
MeshData warehouseRoof() {
    MeshBuilder b;
    const float slope = std::atan2(3.0f, 10.0f) * 57.29578f;
    for (float side : {-1.0f, 1.0f}) boxAt(b, {0.0f, 9.55f, side * 5.0f}, {30.6f, 0.15f, 10.8f}, 0.03f, {side * slope, 0.0f, 0.0f});
    for (float x : {-8.0f, 8.0f}) boxAt(b, {x, 2.75f, 10.03f}, {5.0f, 5.5f, 0.1f}, 0.03f);
    for (float z : {-10.03f, 10.03f}) boxAt(b, {0.0f, 7.9f, z}, {30.1f, 0.25f, 0.08f}, 0.02f);
    return b.take();
}

// A barn 10 x 14 m with walls of red sheet (the trim mesh adds white corners, doors' frames and roof).
MeshData barnWalls() {
    MeshBuilder b;
    b.box({{0.0f, 2.5f, 0.0f}}, {10.0f, 5.0f, 14.0f}, 0.04f, kRibsPerMetre);
    for (int step = 0; step < 5; ++step) {
        const float w = 10.0f * (1.0f - static_cast<float>(step + 1) / 6.0f);
        b.box({{0.0f, 5.3f + 0.6f * static_cast<float>(step), 0.0f}}, {w, 0.6f, 13.95f}, 0.0f, kRibsPerMetre);
    }
    return b.take();
}

MeshData barnTrim() {
    MeshBuilder b;
    for (float x : {-5.0f, 5.0f})
        for (float z : {-7.0f, 7.0f}) boxAt(b, {x, 2.5f, z}, {0.2f, 5.0f, 0.2f}, 0.02f);
    models::frameAt(b, {0.0f, 1.9f, 7.03f}, {4.0f, 3.8f}, 0.2f, 0.1f);
    boxAt(b, {0.0f, 1.9f, 7.04f}, {0.15f, 3.8f, 0.06f}, 0.0f);
    const float slope = std::atan2(3.0f, 5.0f) * 57.29578f;
    for (float side : {-1.0f, 1.0f}) boxAt(b, {side * 2.6f, 6.6f, 0.0f}, {6.2f, 0.14f, 14.6f}, 0.03f, {0.0f, 0.0f, -side * slope});
    return b.take();
}

}  // namespace

std::vector<MeshRecipe> propMeshRecipes() {
    return {{"prop.container", container},   {"prop.hut.walls", hutWalls},       {"prop.hut.trim", hutTrim},
            {"prop.hut.glass", hutGlass},    {"prop.fenceRun", fenceRun, fenceRunFar},        {"prop.pipeStack", pipeStack},
            {"prop.tree.trunks", treeTrunks}, {"prop.tree.crowns", treeCrowns},  {"prop.warehouse.walls", warehouseWalls},
            {"prop.warehouse.roof", warehouseRoof}, {"prop.barn.walls", barnWalls}, {"prop.barn.trim", barnTrim}};
}

}  // namespace sw
