// The stand-alone orbit camera: zoom, and a freeze on right Shift that leaves the pointer alone.
#include "game/cameras/CameraOrbitEx.h"

#include <gtest/gtest.h>

#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

// The wheel and the freeze key are both read after the camera has been placed in a frame, so their
// effect shows one frame late. The checks step frame by frame to pin that order.
TEST(CameraOrbitEx, ZoomAndFreezeKey) {
    VehicleRig rig;
    CameraOrbitEx& cam = rig.scene.createObject("Camera").addComponent<CameraOrbitEx>();
    Transform& target = rig.scene.createObject("Target").transform();
    cam.target_Car = &target;
    rig.world.input().mouseScroll(-1.0f);
    rig.frame();
    EXPECT_EQ(cam.distance, 7.0f);
    EXPECT_LT(distance(cam.transform().position(), Vec3{0.0f, 0.0f, -6.0f}), 1e-5f);
    rig.frame();
    EXPECT_LT(distance(cam.transform().position(), Vec3{0.0f, 0.0f, -7.0f}), 1e-5f) << "the zoom shows next frame";

    rig.press(KeyCode::RightShift);
    rig.world.input().mouseMotion(30.0f, 30.0f);
    rig.frame();
    // The first 30 pixels turned the yaw by 15 degrees, half a degree per pixel; this second
    // motion falls inside the freeze and must add nothing.
    rig.world.input().mouseMotion(30.0f, 30.0f);
    rig.frame();
    EXPECT_EQ(rig.field<float>(cam, "x"), 15.0f) << "the press frame still orbits; the freeze starts after it";
    EXPECT_EQ(rig.world.input().cursorLockMode(), CursorLockMode::None);
    EXPECT_TRUE(rig.world.input().cursorVisible());
    rig.release(KeyCode::RightShift);
    // A frame without motion lets the release take effect before the pointer moves again.
    rig.frame();
    rig.world.input().mouseMotion(10.0f, 0.0f);
    rig.frame();
    // 15 + 10 * 0.5 = 20: the pixels moved during the freeze are dropped, not made up afterwards.
    EXPECT_EQ(rig.field<float>(cam, "x"), 20.0f);
}

}  // namespace
}  // namespace sw::test
