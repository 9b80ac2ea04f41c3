// The outside orbit camera: pointer orbit with its pitch clamp, the current vehicle as centre, zoom
// without bounds, and the pointer key. ClampAngle is the same function in all three orbit cameras.
#include "game/cameras/CameraOrbitCar.h"

#include <gtest/gtest.h>

#include "game/cameras/CamCabine.h"
#include "game/cameras/CameraOrbitEx.h"
#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

TEST(OrbitCameras, ClampAngle) {
    struct Case {
        float angle, min, max, result;
    };
    const std::vector<Case> cases{
        {-400.0f, -30.0f, 85.0f, -30.0f},  // -40, then clamped
        {-400.0f, -90.0f, 85.0f, -40.0f},  {400.0f, -30.0f, 85.0f, 40.0f},
        {400.0f, -30.0f, 30.0f, 30.0f},    {-800.0f, -900.0f, 900.0f, -440.0f},  // one turn only
        {360.0f, -900.0f, 900.0f, 360.0f}, {10.0f, -30.0f, 85.0f, 10.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CameraOrbitCar::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
        EXPECT_EQ(CamCabine::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
        EXPECT_EQ(CameraOrbitEx::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
    }
}

struct OrbitRig : VehicleRig {
    CameraOrbitCar& cam;
    Transform& truck;
    Transform& crane;
    OrbitRig()
        : cam(scene.createObject("Camera").addComponent<CameraOrbitCar>()),
          truck(scene.createObject("TruckCentre").transform()),
          crane(scene.createObject("CraneCentre").transform()) {
        cam.keyControllerScript = &keyMap;
        cam.truckCam = &truck;
        cam.craneCam = &crane;
        truck.setPosition({10.0f, 1.0f, 0.0f});
        crane.setPosition({-5.0f, 2.0f, 3.0f});
    }
    void expectOn(const Transform& centre, float yaw, float pitch, float radius) const {
        const Quat rotation = Quat::euler(pitch, yaw, 0.0f);
        const Vec3 expected = rotation * Vec3{0.0f, 0.0f, -radius} + centre.position();
        EXPECT_LT(distance(cam.transform().position(), expected), 1e-4f);
        EXPECT_LT(angleBetween(cam.transform().rotation(), rotation), 0.01f);
    }
};

// Unmoved, the camera stands `distance` behind the crane carrier (the default centre) looking along +z;
// 10 pixels of pointer turn the yaw 5 degrees and lower the pitch by 2.4; the pitch stops at its limits.
TEST(CameraOrbitCar, OrbitStepAroundTheCurrentVehicle) {
    OrbitRig rig;
    rig.frame();
    rig.expectOn(rig.crane, 0.0f, 0.0f, 6.0f);
    EXPECT_EQ(rig.world.input().cursorLockMode(), CursorLockMode::Locked);
    EXPECT_FALSE(rig.world.input().cursorVisible());

    rig.world.input().mouseMotion(10.0f, -10.0f);
    rig.frame();
    rig.expectOn(rig.crane, 5.0f, 2.4f, 6.0f);

    rig.cam.cameraCraneTruck = true;
    rig.frame();
    rig.expectOn(rig.truck, 5.0f, 2.4f, 6.0f);  // angles and radius are kept across the switch

    for (int i = 0; i < 50; ++i) {
        rig.world.input().mouseMotion(0.0f, -10.0f);
        rig.frame();
    }
    EXPECT_EQ(rig.field<float>(rig.cam, "y"), 85.0f);
    for (int i = 0; i < 100; ++i) {
        rig.world.input().mouseMotion(0.0f, 10.0f);
        rig.frame();
    }
    EXPECT_EQ(rig.field<float>(rig.cam, "y"), -30.0f);
}

// One unit per frame in which the wheel moves, through 0 and beyond.
TEST(CameraOrbitCar, ZoomPastZero) {
    OrbitRig rig;
    for (int i = 0; i < 8; ++i) {
        rig.world.input().mouseScroll(i % 2 ? 5.0f : 1.0f);
        rig.frame();
    }
    EXPECT_EQ(rig.cam.distance, -2.0f);
    rig.frame();  // the orbit step runs before the zoom, so the new radius shows a frame later
    rig.expectOn(rig.crane, 0.0f, 0.0f, -2.0f);
    EXPECT_GT(rig.cam.transform().position().z, rig.crane.position().z) << "in front of the centre, looking away";
    rig.world.input().mouseScroll(-3.0f);
    rig.frame();
    EXPECT_EQ(rig.cam.distance, -1.0f);
}

// Held, the pointer key frees the pointer and the orbit ignores it; released, all comes back.
TEST(CameraOrbitCar, PointerKey) {
    OrbitRig rig;
    rig.frame();
    rig.press(vehicleKeys::pointer);
    rig.frame();
    EXPECT_EQ(rig.world.input().cursorLockMode(), CursorLockMode::None);
    EXPECT_TRUE(rig.world.input().cursorVisible());
    rig.crane.setPosition({0.0f, 0.0f, 20.0f});
    rig.world.input().mouseMotion(50.0f, 50.0f);
    rig.frame();
    rig.expectOn(rig.crane, 0.0f, 0.0f, 6.0f);  // still follows its centre
    rig.release(vehicleKeys::pointer);
    rig.frame();
    EXPECT_EQ(rig.world.input().cursorLockMode(), CursorLockMode::Locked);
    EXPECT_FALSE(rig.world.input().cursorVisible());
    rig.world.input().mouseMotion(10.0f, 0.0f);
    rig.frame();
    rig.expectOn(rig.crane, 5.0f, 0.0f, 6.0f);
}

// Without a centre the camera stays where it is, while zoom and keys still act.
TEST(CameraOrbitCar, MissingCentreLeavesTheCamera) {
    OrbitRig rig;
    rig.cam.craneCam = nullptr;
    rig.cam.transform().setPosition({1.0f, 2.0f, 3.0f});
    rig.world.input().mouseMotion(10.0f, 0.0f);
    rig.world.input().mouseScroll(1.0f);
    rig.press(vehicleKeys::pointer);
    rig.frame();
    EXPECT_EQ(rig.cam.transform().position(), (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(rig.cam.distance, 5.0f);
    EXPECT_EQ(rig.field<float>(rig.cam, "xSpeed"), 0.0f);
}

}  // namespace
}  // namespace sw::test
