// The steering button a single pointer can use: hold steers while held, a tap locks the side until
// tapped again or the other side is pressed, and hidden controls let the key go.
#include "game/controls/TouchSteer.h"

#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

struct SteerRig : VehicleRig {
    Object& leftObject = scene.createObject("Left");
    TouchSteer& left = leftObject.addComponent<TouchSteer>();
    Image& leftFace = leftObject.addComponent<Image>();
    TouchSteer& right = scene.createObject("Right").addComponent<TouchSteer>();
    SteerRig() {
        left.key = KeyCode::LeftArrow;
        right.key = KeyCode::RightArrow;
        left.opposite = &right;
        right.opposite = &left;
        left.face = &leftFace;
        leftFace.color = Color::rgba8(60, 60, 60);
        frame();
    }
    bool held(KeyCode k) { return world.input().getKey(k); }
};

TEST(TouchSteer, HoldSteersOnlyWhileHeld) {
    SteerRig rig;
    rig.left.press();
    rig.frames(30);  // 0.6 s: longer than a tap
    EXPECT_TRUE(rig.held(KeyCode::LeftArrow));
    rig.left.release();
    rig.frame();
    EXPECT_FALSE(rig.held(KeyCode::LeftArrow));
}

TEST(TouchSteer, TapLocksUntilTappedAgainOrTheOtherSide) {
    SteerRig rig;
    rig.left.press();
    rig.frame();
    rig.left.release();
    rig.frames(50);
    EXPECT_TRUE(rig.held(KeyCode::LeftArrow)) << "a tap locks the wheel to the left";
    EXPECT_EQ(rig.leftFace.color, rig.left.lockedColor);

    rig.left.press();
    rig.frame();
    rig.left.release();
    rig.frame();
    EXPECT_FALSE(rig.held(KeyCode::LeftArrow)) << "tapping again straightens it";
    EXPECT_EQ(rig.leftFace.color, Color::rgba8(60, 60, 60));

    rig.left.press();
    rig.frame();
    rig.left.release();
    rig.right.press();
    rig.frame();
    EXPECT_FALSE(rig.held(KeyCode::LeftArrow)) << "the other side takes over";
    EXPECT_TRUE(rig.held(KeyCode::RightArrow));
}

TEST(TouchSteer, HiddenControlsLetALockGo) {
    SteerRig rig;
    rig.left.press();
    rig.frame();
    rig.left.release();
    rig.frame();
    rig.leftObject.setActive(false);
    rig.frame();
    EXPECT_FALSE(rig.held(KeyCode::LeftArrow));
}

}  // namespace
}  // namespace sw::test
