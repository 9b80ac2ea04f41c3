// The modes' follow camera: where it stands behind the vehicle, how it turns after it, the drag
// that swings it (not while a button is pressed), the bounded zoom, and a trailer framed with it.
#include "game/cameras/FollowCamera.h"

#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

// Distance, height and pitch are pinned here so that the expected positions don't depend on the
// component's defaults; tests that zoom or drag change them from these values.
struct FollowRig : VehicleRig {
    Transform& vehicle = scene.createObject("Vehicle").transform();
    FollowCamera& cam = scene.createObject("Camera").addComponent<FollowCamera>();

    FollowRig() {
        cam.target = &vehicle;
        cam.distance = 10.0f;
        cam.height = 1.0f;
        cam.pitch = 30.0f;
    }
    // Where the camera rests for a yaw (degrees) about the look point.
    [[nodiscard]] Vec3 restAt(float yawDeg, Vec3 look) const {
        // The offset is turned by pitch and yaw and then added to the look point. With distance
        // 10, pitch 30 and yaw 0 it is about (0, 5, -8.66): above and behind. The current pitch
        // and distance are read, so call this after the frame that changed them.
        return Quat::euler(cam.pitch, yawDeg, 0.0f) * Vec3{0.0f, 0.0f, -cam.distance} + look;
    }
};

TEST(FollowCamera, StartsBehindTheVehicleAndTurnsAfterIt) {
    FollowRig rig;
    rig.vehicle.setPosition({5.0f, 0.0f, 5.0f});
    rig.vehicle.setRotation(Quat::euler(0.0f, 90.0f, 0.0f));  // facing +x
    rig.frame();
    // The look point is the vehicle's position raised by the height of 1. Facing +x, the camera
    // belongs at about (-3.66, 6, 5).
    EXPECT_LT(distance(rig.cam.transform().position(), rig.restAt(90.0f, {5.0f, 1.0f, 5.0f})), 1e-3f)
        << "the first frame already frames the vehicle from behind";
    EXPECT_LT(rig.cam.transform().position().x, 5.0f);

    rig.vehicle.setRotation(Quat::euler(0.0f, 180.0f, 0.0f));
    rig.frame();
    // The yaw is read by field name. After one frame it has covered less than 10 of the 90
    // degrees, yet has moved in the right direction.
    const float afterOne = rig.field<float>(rig.cam, "yaw");
    EXPECT_GT(afterOne, 90.0f);
    EXPECT_LT(afterOne, 100.0f) << "it lags behind a sudden turn";
    rig.frames(300);
    // Compared through deltaAngle because 180 and -180 are the same heading; a plain difference
    // could report 360 degrees for a camera that has arrived.
    EXPECT_NEAR(FollowCamera::deltaAngle(rig.field<float>(rig.cam, "yaw"), 180.0f), 0.0f, 0.01f);
}

// The result is the signed turn from the first angle to the second, wrapped to a half circle: -170
// - 170 = -340, plus 360 gives 20. 540 wraps to exactly 180 and keeps its positive sign.
TEST(FollowCamera, TurnsTheShortWayAcrossTheHalfCircle) {
    EXPECT_FLOAT_EQ(FollowCamera::deltaAngle(170.0f, -170.0f), 20.0f);
    EXPECT_FLOAT_EQ(FollowCamera::deltaAngle(-170.0f, 170.0f), -20.0f);
    EXPECT_FLOAT_EQ(FollowCamera::deltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_FLOAT_EQ(FollowCamera::deltaAngle(10.0f, 10.0f), 0.0f);
}

TEST(FollowCamera, DragSwingsItAndThePitchStaysInBounds) {
    FollowRig rig;
    rig.frame();
    Input& in = rig.world.input();
    in.pointerEvent(kMousePointerId, {600.0f, 300.0f}, true);
    // The press gets a frame of its own, so the drag is measured from x = 600 and the next event
    // counts as 100 pixels.
    rig.frame();
    in.pointerEvent(kMousePointerId, {700.0f, 300.0f}, true);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.cam.yawOffset, 100.0f * FollowCamera::kDegreesPerPixel);
    // x stays at 700, so this move changes the pitch and leaves the swing at its 30 degrees, which
    // the later checks rely on.
    in.pointerEvent(kMousePointerId, {700.0f, 2000.0f}, true);  // far down: pitch up to its floor
    rig.frame();
    EXPECT_FLOAT_EQ(rig.cam.pitch, rig.cam.minPitch);
    in.pointerEvent(kMousePointerId, {700.0f, 2000.0f}, false);
    rig.frame();
    in.mouseMotion(300.0f, 0.0f);  // moving the mouse without a button held swings nothing
    rig.frame();
    EXPECT_FLOAT_EQ(rig.cam.yawOffset, 30.0f);
    EXPECT_EQ(in.cursorLockMode(), CursorLockMode::None);
    EXPECT_TRUE(in.cursorVisible());
    rig.frames(100);  // 2 s: still where the player left it
    EXPECT_FLOAT_EQ(rig.cam.yawOffset, 30.0f);
    rig.frames(300);
    EXPECT_NEAR(rig.cam.yawOffset, 0.0f, 0.01f) << "some seconds later it swings back behind the vehicle";
}

TEST(FollowCamera, APressOnAButtonIsNotADrag) {
    FollowRig rig;
    UiSystem ui;
    rig.world.addService(ui);
    Object& canvas = rig.scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    Object& button = canvas.createChild("Gas");
    auto& rect = button.addComponent<RectTransform>();
    // Made this large so that the press at 600 and the move to 800 both lie on the button.
    rect.sizeDelta = {1280.0f, 720.0f};
    button.addComponent<Image>();
    button.addComponent<Button>();
    rig.frame();
    Input& in = rig.world.input();
    in.pointerEvent(kMousePointerId, {600.0f, 300.0f}, true);
    rig.frame();
    in.pointerEvent(kMousePointerId, {800.0f, 300.0f}, true);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.cam.yawOffset, 0.0f);
    // ui is declared after rig and so is destroyed first; it has to leave the world before that,
    // or the world would keep a reference to a dead service.
    rig.world.removeService(ui);
}

TEST(FollowCamera, ZoomIsBoundedAndATrailerIsFramedWithTheVehicle) {
    FollowRig rig;
    Transform& trailer = rig.scene.createObject("Trailer").transform();
    trailer.setPosition({0.0f, 0.0f, -6.0f});
    rig.cam.secondTarget = &trailer;
    rig.cam.minDistance = 8.0f;
    Input& in = rig.world.input();
    for (int i = 0; i < 5; ++i) {
        in.mouseScroll(1.0f);
        rig.frame();
    }
    EXPECT_FLOAT_EQ(rig.cam.distance, 8.0f);
    // Halfway between z = 0 and z = -6, raised by the height of 1, gives (0, 1, -3). restAt uses
    // the zoomed distance of 8, so the camera is expected at about (0, 5, -9.93).
    EXPECT_LT(distance(rig.cam.transform().position(), rig.restAt(0.0f, {0.0f, 1.0f, -3.0f})), 1e-3f)
        << "the look point is halfway between vehicle and trailer";
}

}  // namespace
}  // namespace sw::test
