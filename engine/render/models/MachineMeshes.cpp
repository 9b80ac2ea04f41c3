// Details of the forklift, tractor, loader-backhoe and truck that a scaled bevelled box does not
// give: the forklift's mast chains and slatted overhead guard, the tractor's rounded bonnet and
// grille, the loader's bucket teeth, the truck's cab and grille. Each mesh is built in the frame of
// the object that draws it, at full size.
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/models/ModelParts.h"

namespace sw {

namespace {

using models::boxAt;
using models::cylinderAt;

constexpr Vec3 kAcross{0.0f, 0.0f, 90.0f};

// Two lift chains up the mast (Mast frame), with their sheaves at the top of the inner mast.
MeshData forkliftChains() {
    MeshBuilder b;
    constexpr float kLink = 0.05f, kBottom = 0.3f, kTop = 2.3f;
    for (float x : {-0.22f, 0.22f}) {
        int i = 0;
        for (float y = kBottom; y < kTop; y += kLink, ++i) {
            const bool side = (i % 2) == 0;
            boxAt(b, {x, y, -0.02f}, side ? Vec3{0.035f, kLink * 1.2f, 0.012f} : Vec3{0.012f, kLink * 1.2f, 0.03f}, 0.0f);
        }
        cylinderAt(b, {x, kTop + 0.04f, -0.02f}, 0.1f, 0.05f, 12, kAcross);
    }
    return b.take();
}

// Overhead guard: a frame with slats along the machine (GuardRoof frame, 1.08 x 1.55 m).
MeshData forkliftGuardRoof() {
    MeshBuilder b;
    for (float x : {-0.51f, 0.51f}) boxAt(b, {x, 0.0f, 0.0f}, {0.06f, 0.06f, 1.55f}, 0.01f);
    for (float z : {-0.745f, 0.745f}) boxAt(b, {0.0f, 0.0f, z}, {1.08f, 0.06f, 0.06f}, 0.01f);
    for (int i = 0; i < 6; ++i) boxAt(b, {-0.36f + 0.144f * static_cast<float>(i), 0.0f, 0.0f}, {0.035f, 0.04f, 1.45f}, 0.005f);
    return b.take();
}

// Tractor bonnet: rounded on top, with cooling slots down its sides (Hood frame, 0.85 x 0.6 x 1.75 m).
MeshData tractorHood() {
    MeshBuilder b;
    boxAt(b, {}, {0.85f, 0.6f, 1.75f}, 0.12f);
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 5; ++i) boxAt(b, {side * 0.43f, 0.05f, 0.3f + 0.1f * static_cast<float>(i)}, {0.02f, 0.3f, 0.04f}, 0.0f);
    return b.take();
}

// Tractor grille: bars across a frame (Grille frame, 0.75 x 0.5 m).
MeshData tractorGrille() {
    MeshBuilder b;
    models::frameAt(b, {}, {0.69f, 0.44f}, 0.03f, 0.04f);
    for (int i = 0; i < 7; ++i) boxAt(b, {0.0f, -0.19f + 0.0633f * static_cast<float>(i), 0.0f}, {0.69f, 0.025f, 0.03f}, 0.0f);
    return b.take();
}

// Nine teeth along the front bucket's lip (LoaderBucket frame: the lip runs along x at y -0.33, z 0.8).
MeshData loaderTeeth() {
    MeshBuilder b;
    for (int i = 0; i < 9; ++i) {
        const float x = -1.0f + 0.25f * static_cast<float>(i);
        boxAt(b, {x, -0.33f, 0.87f}, {0.08f, 0.05f, 0.12f}, 0.01f);
        boxAt(b, {x, -0.335f, 0.96f}, {0.055f, 0.03f, 0.08f}, 0.008f);
    }
    return b.take();
}

// Five teeth on the backhoe bucket (Teeth frame, 0.6 m wide).
MeshData backhoeTeeth() {
    MeshBuilder b;
    boxAt(b, {}, {0.6f, 0.05f, 0.05f}, 0.01f);
    for (int i = 0; i < 5; ++i) {
        const float x = -0.24f + 0.12f * static_cast<float>(i);
        boxAt(b, {x, 0.0f, 0.06f}, {0.06f, 0.045f, 0.09f}, 0.008f);
        boxAt(b, {x, -0.003f, 0.12f}, {0.04f, 0.028f, 0.06f}, 0.006f);
    }
    return b.take();
}

// Truck cab shell, rounded, with a sun visor and steps (CabBody frame, 2.4 x 1.9 x 1.9 m).
MeshData truckCab() {
    MeshBuilder b;
    boxAt(b, {}, {2.4f, 1.9f, 1.9f}, 0.15f);
    boxAt(b, {0.0f, 0.88f, 1.0f}, {2.2f, 0.06f, 0.25f}, 0.02f, {-12.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f}) boxAt(b, {side * 1.05f, -1.05f, 0.75f}, {0.35f, 0.05f, 0.3f}, 0.01f);
    return b.take();
}

// Truck grille under the windscreen (Cab frame).
MeshData truckGrille() {
    MeshBuilder b;
    models::frameAt(b, {0.0f, 1.55f, 0.97f}, {1.6f, 0.6f}, 0.05f, 0.04f);
    for (int i = 0; i < 6; ++i) boxAt(b, {0.0f, 1.3f + 0.1f * static_cast<float>(i), 0.975f}, {1.6f, 0.035f, 0.03f}, 0.0f);
    return b.take();
}

}  // namespace

std::vector<MeshRecipe> machineMeshRecipes() {
    return {{"forklift.chains", forkliftChains}, {"forklift.guardRoof", forkliftGuardRoof}, {"tractor.hood", tractorHood},
            {"tractor.grille", tractorGrille},   {"loader.teeth", loaderTeeth},             {"loader.backhoeTeeth", backhoeTeeth},
            {"truck.cab", truckCab},             {"truck.grille", truckGrille}};
}

}  // namespace sw
