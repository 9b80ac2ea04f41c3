// The crane carrier: carrier body merged per material, wheels, outriggers, the slewing
// superstructure, the nesting boom sections, the boom head's sheaves and the hook block. Each mesh
// is built in the frame of the object that draws it, at full size (its object's scale is 1).
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/models/ModelParts.h"

namespace sw {

namespace {

using models::boxAt;
using models::cylinderAt;
using models::frameAt;

constexpr Vec3 kAcross{0.0f, 0.0f, 90.0f};  // turns a cylinder's axis onto x
constexpr Vec3 kAlong{90.0f, 0.0f, 0.0f};   // turns a cylinder's axis onto z
constexpr float kWheelZ[] = {4.3f, 2.7f, -3.0f, -4.5f};

// Carrier body, yellow parts: deck, cab shell and visor, mudguards, tool box.
MeshData carrierYellow() {
    MeshBuilder b;
    boxAt(b, {0.0f, 1.35f, -0.6f}, {2.5f, 0.3f, 8.6f}, 0.04f);
    boxAt(b, {0.0f, 2.05f, 5.0f}, {2.5f, 1.7f, 1.7f}, 0.12f);
    boxAt(b, {0.0f, 2.93f, 5.05f}, {2.3f, 0.08f, 1.45f}, 0.03f);
    for (float side : {-1.0f, 1.0f}) {
        boxAt(b, {side * 1.12f, 1.16f, 3.5f}, {0.56f, 0.06f, 2.7f}, 0.02f);
        boxAt(b, {side * 1.12f, 1.16f, -3.75f}, {0.56f, 0.06f, 2.7f}, 0.02f);
    }
    boxAt(b, {-1.0f, 0.95f, 0.4f}, {0.45f, 0.5f, 1.6f}, 0.04f);
    return b.take();
}

// Carrier body, dark steel: frame rails and cross members, axles, bumper, grille, steps, mirrors.
// plain: without bevels (5 cm at most), axles with fewer sides, for far off.
MeshData carrierDarkBuilt(bool plain) {
    MeshBuilder b;
    const float k = plain ? 0.0f : 1.0f;
    for (float side : {-1.0f, 1.0f}) boxAt(b, {side * 0.55f, 0.95f, 0.0f}, {0.28f, 0.36f, 11.6f}, 0.02f * k);
    for (float z : {-5.0f, -2.0f, 1.0f, 4.0f}) boxAt(b, {0.0f, 0.95f, z}, {1.1f, 0.2f, 0.2f}, 0.02f * k);
    for (float z : kWheelZ) cylinderAt(b, {0.0f, 0.55f, z}, 0.16f, 2.0f, plain ? 6 : 10, kAcross);
    boxAt(b, {0.0f, 0.85f, 5.95f}, {2.5f, 0.35f, 0.2f}, 0.05f * k);
    boxAt(b, {0.0f, 1.58f, 5.86f}, {1.5f, 0.36f, 0.03f}, 0.01f * k);
    for (int slat = 0; slat < 4; ++slat) boxAt(b, {0.0f, 1.46f + 0.08f * static_cast<float>(slat), 5.88f}, {1.4f, 0.025f, 0.02f}, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        boxAt(b, {side * 1.15f, 0.72f, 5.0f}, {0.3f, 0.05f, 0.8f}, 0.01f * k);
        boxAt(b, {side * 1.15f, 0.98f, 5.0f}, {0.3f, 0.05f, 0.8f}, 0.01f * k);
        boxAt(b, {side * 1.36f, 2.55f, 5.7f}, {0.22f, 0.04f, 0.04f}, 0.0f);
        boxAt(b, {side * 1.5f, 2.4f, 5.7f}, {0.06f, 0.4f, 0.22f}, 0.02f * k);
    }
    return b.take();
}
MeshData carrierDark() { return carrierDarkBuilt(false); }
MeshData carrierDarkFar() { return carrierDarkBuilt(true); }

// Carrier body, bright steel: fuel tank, exhaust stack, hand rails.
MeshData carrierSteel() {
    MeshBuilder b;
    b.lathe({{0.95f, 0.9f, 0.4f}, Quat::euler(kAlong)},
            {{0.0f, -0.3f}, {0.24f, -0.3f}, {0.275f, -0.27f}, {0.275f, 0.27f}, {0.24f, 0.3f}, {0.0f, 0.3f}}, 20);
    for (float z : {0.2f, 0.6f}) cylinderAt(b, {0.95f, 0.9f, z}, 0.57f, 0.03f, 20, kAlong);
    cylinderAt(b, {1.05f, 3.0f, 4.05f}, 0.12f, 1.4f, 12);
    for (float side : {-1.0f, 1.0f}) cylinderAt(b, {side * 1.27f, 2.1f, 4.5f}, 0.035f, 1.0f, 8);
    return b.take();
}

// Carrier cab glazing: windscreen and side windows, set a little proud of the shell.
MeshData carrierGlass() {
    MeshBuilder b;
    boxAt(b, {0.0f, 2.35f, 5.86f}, {2.2f, 0.75f, 0.03f}, 0.0f);
    for (float side : {-1.0f, 1.0f}) boxAt(b, {side * 1.26f, 2.35f, 5.1f}, {0.03f, 0.7f, 1.1f}, 0.0f);
    return b.take();
}

// White window frames of the cab.
MeshData carrierWhite() {
    MeshBuilder b;
    frameAt(b, {0.0f, 2.35f, 5.87f}, {2.2f, 0.75f}, 0.06f, 0.04f);
    for (float side : {-1.0f, 1.0f}) frameAt(b, {side * 1.27f, 2.35f, 5.1f}, {1.1f, 0.7f}, 0.05f, 0.03f, {0.0f, 90.0f, 0.0f});
    for (float side : {-1.0f, 1.0f}) boxAt(b, {side * 1.255f, 1.3f, -0.6f}, {0.012f, 0.08f, 8.6f}, 0.0f);
    return b.take();
}

MeshData tyre() {
    MeshBuilder b;
    models::tyre(b, {}, 0.55f, 0.5f, 0.33f, 28);
    return b.take();
}

// The tyre for far off: half the segments round.
MeshData tyreFar() {
    MeshBuilder b;
    models::tyre(b, {}, 0.55f, 0.5f, 0.33f, 14);
    return b.take();
}

MeshData rim() {
    MeshBuilder b;
    models::rim(b, {}, 0.33f, 0.46f, 10);
    return b.take();
}

// The rim for far off: half the segments round, no wheel nuts.
MeshData rimFar() {
    MeshBuilder b;
    models::rim(b, {}, 0.33f, 0.46f, 0, 12);
    return b.take();
}

MeshData outriggerBeam() {
    MeshBuilder b;
    boxAt(b, {}, {1.8f, 0.3f, 0.32f}, 0.025f);
    return b.take();
}

MeshData outriggerHousing() {
    MeshBuilder b;
    boxAt(b, {}, {0.36f, 0.5f, 0.36f}, 0.03f);
    boxAt(b, {0.0f, 0.27f, 0.0f}, {0.28f, 0.05f, 0.28f}, 0.015f);
    return b.take();
}

// A round float with a chamfered rim and a ball socket for the leg.
MeshData pad() {
    MeshBuilder b;
    b.lathe({}, {{0.0f, -0.03f}, {0.28f, -0.03f}, {0.3f, -0.01f}, {0.3f, 0.01f}, {0.27f, 0.03f}, {0.27f, 0.03f}, {0.12f, 0.03f},
                 {0.12f, 0.03f}, {0.1f, 0.1f}, {0.0f, 0.11f}}, 24);
    return b.take();
}

// Slewing ring: a bearing with a bolt circle on top.
MeshData turntable() {
    MeshBuilder b;
    b.lathe({}, {{0.0f, -0.15f}, {1.0f, -0.15f}, {1.05f, -0.1f}, {1.05f, 0.1f}, {1.0f, 0.15f}, {0.0f, 0.15f}}, 32);
    for (int i = 0; i < 24; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
        cylinderAt(b, {std::cos(a) * 0.92f, 0.17f, std::sin(a) * 0.92f}, 0.05f, 0.04f, 6);
    }
    return b.take();
}

// Superstructure, yellow: the platform, engine cover and the boom's side plates (superstructure frame).
MeshData superYellow() {
    MeshBuilder b;
    boxAt(b, {0.0f, 0.5f, -0.4f}, {2.3f, 0.4f, 2.8f}, 0.05f);
    boxAt(b, {0.72f, 0.92f, -0.55f}, {0.8f, 0.44f, 1.7f}, 0.08f);
    for (float side : {-1.0f, 1.0f}) boxAt(b, {side * 0.45f, 0.98f, -0.55f}, {0.06f, 0.66f, 1.1f}, 0.02f);
    for (int louvre = 0; louvre < 5; ++louvre)
        boxAt(b, {1.125f, 0.92f, -1.1f + 0.22f * static_cast<float>(louvre)}, {0.02f, 0.28f, 0.08f}, 0.0f);
    return b.take();
}

// Counterweight slabs stacked with visible joints, and lifting eyes (superstructure frame).
MeshData counterweight() {
    MeshBuilder b;
    for (int i = 0; i < 3; ++i)
        boxAt(b, {0.0f, 0.65f + 0.3f * static_cast<float>(i), -1.6f}, {2.3f - 0.06f * static_cast<float>(i), 0.28f, 0.8f}, 0.04f);
    for (float side : {-0.7f, 0.7f}) b.torus({{side, 1.45f, -1.6f}, Quat::euler(90.0f, 0.0f, 0.0f)}, 0.08f, 0.02f, 360.0f, 12, 6);
    return b.take();
}

// Operator's cab: rounded shell with a roof overhang and white frames (OperatorCab frame).
MeshData operatorCab() {
    MeshBuilder b;
    boxAt(b, {}, {0.8f, 1.3f, 1.5f}, 0.1f);
    boxAt(b, {0.0f, 0.68f, 0.05f}, {0.86f, 0.06f, 1.6f}, 0.025f);
    return b.take();
}

MeshData operatorCabGlass() {
    MeshBuilder b;
    boxAt(b, {0.0f, 0.15f, 0.76f}, {0.66f, 0.8f, 0.03f}, 0.0f);
    for (float side : {-1.0f, 1.0f}) boxAt(b, {side * 0.41f, 0.2f, 0.15f}, {0.03f, 0.7f, 1.0f}, 0.0f);
    return b.take();
}

// Winch drum along y with flanges and the rope wound on it.
MeshData winchDrum() {
    MeshBuilder b;
    b.lathe({}, {{0.0f, -0.45f}, {0.3f, -0.45f}, {0.3f, -0.45f}, {0.3f, -0.4f}, {0.3f, -0.4f}, {0.2f, -0.4f}, {0.2f, -0.4f},
                 {0.2f, 0.4f}, {0.2f, 0.4f}, {0.3f, 0.4f}, {0.3f, 0.4f}, {0.3f, 0.45f}, {0.3f, 0.45f}, {0.0f, 0.45f}}, 24);
    for (int turn = 0; turn < 14; ++turn)
        b.torus({{0.0f, -0.37f + 0.057f * static_cast<float>(turn), 0.0f}}, 0.225f, 0.026f, 360.0f, 20, 5);
    return b.take();
}

// The drum for far off: its flanges with half the segments, the wrapped rope one smooth layer.
MeshData winchDrumFar() {
    MeshBuilder b;
    b.lathe({}, {{0.0f, -0.45f}, {0.3f, -0.45f}, {0.3f, -0.45f}, {0.3f, -0.4f}, {0.3f, -0.4f}, {0.2f, -0.4f}, {0.2f, -0.4f},
                 {0.2f, 0.4f}, {0.2f, 0.4f}, {0.3f, 0.4f}, {0.3f, 0.4f}, {0.3f, 0.45f}, {0.3f, 0.45f}, {0.0f, 0.45f}}, 12);
    // As many segments as the rope's turns, so the layer lies on their outer edge.
    b.lathe({}, {{0.2f, -0.39f}, {0.251f, -0.39f}, {0.251f, -0.39f}, {0.251f, 0.39f}, {0.251f, 0.39f}, {0.2f, 0.39f}}, 20);
    return b.take();
}

// The boom's base section with its pivot hub and the ram's lug (BoomBase frame, 7 m long).
MeshData boomBase() {
    MeshBuilder b;
    boxAt(b, {}, {0.72f, 0.62f, 7.0f}, 0.05f);
    boxAt(b, {0.0f, 0.0f, 3.35f}, {0.8f, 0.7f, 0.3f}, 0.04f);
    cylinderAt(b, {0.0f, 0.0f, -3.45f}, 0.56f, 0.84f, 20, kAcross);
    boxAt(b, {0.0f, -0.36f, -1.0f}, {0.3f, 0.14f, 0.45f}, 0.03f);
    return b.take();
}

// A telescopic section: the box, its collar at the mouth where the next section comes out, and wear pads.
MeshData boomSection(Vec3 size, bool head) {
    MeshBuilder b;
    const float half = size.z * 0.5f;
    boxAt(b, {}, size, 0.03f);
    boxAt(b, {0.0f, 0.0f, half - 0.14f}, {size.x + 0.06f, size.y + 0.06f, 0.28f}, 0.03f);
    for (float side : {-1.0f, 1.0f}) boxAt(b, {side * (size.x * 0.5f + 0.005f), 0.0f, -half + 0.3f}, {0.02f, size.y * 0.5f, 0.25f}, 0.005f);
    if (head) {
        boxAt(b, {0.0f, -0.05f, half + 0.1f}, {0.42f, 0.5f, 0.45f}, 0.04f);
        for (float side : {-1.0f, 1.0f}) boxAt(b, {side * 0.23f, -0.08f, half + 0.32f}, {0.04f, 0.6f, 0.6f}, 0.015f);
    }
    return b.take();
}

MeshData boom0() { return boomSection({0.62f, 0.52f, 6.8f}, false); }
MeshData boom1() { return boomSection({0.54f, 0.45f, 6.7f}, false); }
MeshData boom2() { return boomSection({0.46f, 0.38f, 6.6f}, false); }
MeshData boom3() { return boomSection({0.38f, 0.31f, 6.5f}, true); }

// Grooved rope sheaves on one pin, along y (radius r, four side by side over `width`).
void sheaves(MeshBuilder& b, const Pose& pose, float r, float width) {
    const float w = width / 4.0f;
    for (int i = 0; i < 4; ++i) {
        const float c = -width * 0.5f + w * (static_cast<float>(i) + 0.5f);
        b.lathe({pose.at + pose.turn * Vec3{0.0f, c, 0.0f}, pose.turn},
                {{0.0f, -w * 0.45f}, {r, -w * 0.45f}, {r, -w * 0.45f}, {r * 0.82f, 0.0f}, {r, w * 0.45f}, {r, w * 0.45f}, {0.0f, w * 0.45f}}, 20);
    }
    b.cylinder({pose.at, pose.turn}, r * 0.2f, width + 0.08f, 10);
}

MeshData boomHeadSheaves() {
    MeshBuilder b;
    sheaves(b, {}, 0.25f, 0.4f);
    return b.take();
}

// Hook block cheek plates and crosshead (Cheeks frame).
MeshData hookBlock() {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        boxAt(b, {0.0f, 0.0f, side * 0.13f}, {0.46f, 0.42f, 0.05f}, 0.02f);
        cylinderAt(b, {0.0f, 0.21f, side * 0.13f}, 0.46f, 0.05f, 20, kAlong);
    }
    boxAt(b, {0.0f, -0.23f, 0.0f}, {0.3f, 0.08f, 0.3f}, 0.02f);
    return b.take();
}

// The hook itself: swivel nut, shank and the curved point, with the block's sheaves above (Hook frame).
MeshData hook() {
    MeshBuilder b;
    sheaves(b, {{0.0f, 0.68f, 0.0f}, Quat::euler(kAcross)}, 0.13f, 0.34f);
    cylinderAt(b, {0.0f, 0.16f, 0.0f}, 0.14f, 0.08f, 12);
    cylinderAt(b, {0.0f, 0.02f, 0.0f}, 0.08f, 0.22f, 12);
    // The bowl: a tube bent round a horizontal axis, open at the top on one side.
    b.torus({{0.0f, -0.2f, 0.0f}, Quat::euler(-90.0f, 0.0f, 0.0f) * Quat::euler(0.0f, 0.0f, 0.0f)}, 0.12f, 0.045f, 290.0f, 20, 10);
    b.sphere({{0.12f, -0.2f, 0.0f}}, 0.045f, 10, 6);
    return b.take();
}

}  // namespace

std::vector<MeshRecipe> craneMeshRecipes() {
    return {{"crane.carrier.yellow", carrierYellow},
            {"crane.carrier.dark", carrierDark, carrierDarkFar, 0.05f},
            {"crane.carrier.steel", carrierSteel},
            {"crane.carrier.glass", carrierGlass},
            {"crane.carrier.white", carrierWhite},
            {"crane.tyre", tyre, tyreFar},
            {"crane.rim", rim, rimFar},
            {"crane.outriggerBeam", outriggerBeam},
            {"crane.outriggerHousing", outriggerHousing},
            {"crane.pad", pad},
            {"crane.turntable", turntable},
            {"crane.super.yellow", superYellow},
            {"crane.counterweight", counterweight},
            {"crane.operatorCab", operatorCab},
            {"crane.operatorCabGlass", operatorCabGlass},
            {"crane.winchDrum", winchDrum, winchDrumFar},
            {"crane.boomBase", boomBase},
            {"crane.boom0", boom0},
            {"crane.boom1", boom1},
            {"crane.boom2", boom2},
            {"crane.boom3", boom3},
            {"crane.boomHeadSheaves", boomHeadSheaves},
            {"crane.hookBlock", hookBlock},
            {"crane.hook", hook}};
}

}  // namespace sw
