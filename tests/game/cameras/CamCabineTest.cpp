// The cab camera: orbit around the cab anchor without zoom, the shared pointer key, and no pointer
// lock of its own at start.
#include "game/cameras/CamCabine.h"

#include <gtest/gtest.h>

#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

TEST(CamCabine, OrbitsTheCabWithoutZoom) {
    VehicleRig rig;
    CamCabine& cam = rig.scene.createObject("CabCamera").addComponent<CamCabine>();
    Transform& anchor = rig.scene.createObject("Cab").transform();
    anchor.setPosition({0.0f, 2.5f, 1.0f});
    cam.keyControllerScript = &rig.keyMap;
    cam.cabina = &anchor;
    cam.distance = 0.5f;
    rig.world.input().mouseScroll(1.0f);
    rig.world.input().mouseMotion(-20.0f, 0.0f);
    rig.frame();
    EXPECT_EQ(cam.distance, 0.5f);
    const Vec3 expected = Quat::euler(0.0f, -10.0f, 0.0f) * Vec3{0.0f, 0.0f, -0.5f} + anchor.position();
    EXPECT_LT(distance(cam.transform().position(), expected), 1e-5f);
    EXPECT_EQ(rig.world.input().cursorLockMode(), CursorLockMode::None) << "no lock when it starts";

    rig.press(vehicleKeys::pointer);
    rig.frame();
    EXPECT_EQ(rig.field<float>(cam, "ySpeed"), 0.0f);
    EXPECT_TRUE(rig.world.input().cursorVisible());
    rig.release(vehicleKeys::pointer);
    rig.frame();
    EXPECT_EQ(rig.field<float>(cam, "ySpeed"), 120.0f);
    EXPECT_EQ(rig.world.input().cursorLockMode(), CursorLockMode::Locked);
}

}  // namespace
}  // namespace sw::test
