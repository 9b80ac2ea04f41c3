// Walking, running and jumping by keys, pad and touch; looking by mouse and sticks; the two
// on-screen sticks each keeping their own finger.
#include "game/onfoot/OnFootController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "tests/game/onfoot/OnFootRig.h"

namespace sw::test {
namespace {

TEST(OnFootController, WalksAndRunsAtTheirSpeedsByKeysPadAndStick) {
    struct Case {
        const char* what;
        bool key;  // W held
        bool run;
        float padForward;   // "Vertical" from the pad, 0: the W key
        float touchForward;  // the move stick's deflection upward, 0: none
        float expected;     // m/s, in units of the walking speed
    };
    const Case cases[] = {
        {"W walks", true, false, 0.0f, 0.0f, 1.0f},
        {"Shift + W runs", true, true, 0.0f, 0.0f, 4.5f / 1.5f},
        {"half a pad stick walks at half pace", false, false, 0.5f, 0.0f, 0.5f},
        {"full move stick walks", false, false, 0.0f, 1.0f, 1.0f},
        {"move stick and W together are no faster", true, false, 0.0f, 1.0f, 1.0f},
        {"half the move stick and the run key", false, true, 0.0f, 0.5f, 0.5f * 4.5f / 1.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        OnFootRig rig;
        Input& in = rig.world.input();
        rig.frames(30);  // settle on the ground
        if (k.key) in.keyEvent(KeyCode::W, true);
        if (k.run) in.keyEvent(KeyCode::LeftShift, true);
        if (k.padForward != 0.0f) in.setAnalogAxis("Vertical", k.padForward);
        if (k.touchForward != 0.0f) {
            in.pointerEvent(1, OnFootRig::kMoveCentre, true);
            rig.frames(1);
            in.pointerEvent(1, OnFootRig::kMoveCentre + Vec2{0.0f, OnFootRig::kStickRadius * k.touchForward}, true);
        }
        rig.frames(60);  // up to pace: the key axis takes a third of a second
        const Vec3 from = rig.feet();
        rig.frames(60);
        const Vec3 travelled = rig.feet() - from;
        EXPECT_NEAR(travelled.z, k.expected * rig.walker.walkSpeed, 0.03f * rig.walker.walkSpeed);
        EXPECT_NEAR(travelled.x, 0.0f, 1e-3f) << "facing +z, straight ahead";
        EXPECT_NEAR(rig.feet().y, 0.0f, 0.02f) << "on the ground throughout";
    }
}

TEST(OnFootController, JumpsToItsHeightAtEveryFrameRateAndLands) {
    for (const float fps : {10.0f, 30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        OnFootRig rig;
        rig.frames(static_cast<int>(fps), fps);
        const float ground = rig.feet().y;
        rig.world.input().keyEvent(KeyCode::Space, true);
        float top = ground;
        for (int i = 0; i < static_cast<int>(2.0f * fps); ++i) {
            rig.frames(1, fps);
            top = std::max(top, rig.feet().y);
        }
        // The peak falls between frames at low rates: within what one frame of fall can hide.
        const float slack = 0.5f * 9.81f * (0.5f / fps) * (0.5f / fps) + 0.01f;
        EXPECT_NEAR(top - ground, rig.walker.jumpHeight, slack);
        EXPECT_NEAR(rig.feet().y, ground, 0.02f) << "landed again";
        EXPECT_TRUE(rig.capsule.isGrounded());
        // Holding the key does not jump again.
        const float after = rig.feet().y;
        rig.frames(static_cast<int>(fps), fps);
        EXPECT_NEAR(rig.feet().y, after, 0.02f);
    }
}

TEST(OnFootController, LooksByMouseAndPadAndTheTiltStopsAtItsLimits) {
    OnFootRig rig;
    Input& in = rig.world.input();
    rig.frames(2);
    in.mouseMotion(100.0f, 0.0f);  // 100 px right: 10 axis units, 20 degrees
    rig.frames(1);
    EXPECT_NEAR(rig.yaw(), 20.0f, 0.01f);
    in.setAnalogAxis("Look X", -1.0f);
    rig.frames(30);  // half a second at full left
    EXPECT_NEAR(rig.yaw(), 20.0f - 0.5f * rig.walker.stickDegreesPerSecond + 360.0f, 0.5f);
    in.setAnalogAxis("Look X", 0.0f);
    in.mouseMotion(0.0f, 10000.0f);  // far up: the eye stops at the upper limit
    rig.frames(1);
    EXPECT_NEAR(rig.eye.localEulerAngles().x, 360.0f + rig.walker.minPitch, 0.01f);
    // Walking follows the heading, not the tilt: level whatever the eye looks at.
    in.mouseMotion(0.0f, -500.0f);
    rig.frames(1);
    rig.walker.face(90.0f);
    in.keyEvent(KeyCode::W, true);
    rig.frames(60);
    EXPECT_GT(rig.feet().x, 0.5f);
    EXPECT_NEAR(rig.feet().y, 0.0f, 0.02f);
}

TEST(OnFootController, NothingMovesWhileTheClockStandsStill) {
    OnFootRig rig;
    rig.frames(10);
    rig.world.time().setTimeScale(0.0f);
    const Vec3 at = rig.feet();
    Input& in = rig.world.input();
    in.keyEvent(KeyCode::W, true);
    in.mouseMotion(200.0f, 0.0f);
    rig.frames(30);
    EXPECT_EQ(rig.feet(), at);
    EXPECT_NEAR(rig.yaw(), 0.0f, 1e-3f);
}

TEST(TouchJoystick, TwoFingersHoldBothSticksAtOnceEachKeepingItsOwn) {
    OnFootRig rig;
    Input& in = rig.world.input();
    rig.frames(30);
    // Two thumbs land in the same frame, one on each stick.
    in.pointerEvent(11, OnFootRig::kMoveCentre, true);
    in.pointerEvent(12, OnFootRig::kLookCentre, true);
    rig.frames(1);
    EXPECT_TRUE(rig.moveStick.held());
    EXPECT_TRUE(rig.lookStick.held());
    in.pointerEvent(11, OnFootRig::kMoveCentre + Vec2{0.0f, 300.0f}, true);  // beyond the rim: full
    in.pointerEvent(12, OnFootRig::kLookCentre + Vec2{60.0f, 0.0f}, true);   // half right
    rig.frames(1);
    EXPECT_NEAR(rig.moveStick.value().y, 1.0f, 1e-4f);
    EXPECT_NEAR(rig.lookStick.value().x, 0.5f, 1e-4f);
    const float yaw0 = rig.yaw();
    const Vec3 at0 = rig.feet();
    rig.frames(60);
    EXPECT_GT(rig.yaw() - yaw0, 0.5f * rig.walker.stickDegreesPerSecond * 0.9f) << "turned right while walking";
    EXPECT_GT(distance(rig.feet(), at0), 0.8f * rig.walker.walkSpeed) << "walked while turning";

    // A third finger on the move stick takes nothing; the first finger wandering over the look
    // stick still drives the move stick only.
    in.pointerEvent(13, OnFootRig::kMoveCentre + Vec2{-100.0f, 0.0f}, true);
    in.pointerEvent(11, OnFootRig::kLookCentre + Vec2{0.0f, 60.0f}, true);
    rig.frames(1);
    EXPECT_NEAR(rig.lookStick.value().x, 0.5f, 1e-4f);
    EXPECT_GT(rig.moveStick.value().x, 0.99f) << "far to the right of its centre: full right";
    // Lifting the move finger stops the walk; the look stick goes on turning.
    in.pointerEvent(11, OnFootRig::kLookCentre, false);
    in.pointerEvent(13, OnFootRig::kMoveCentre, false);
    rig.frames(1);
    EXPECT_FALSE(rig.moveStick.held());
    EXPECT_EQ(rig.moveStick.value().x, 0.0f);
    EXPECT_EQ(rig.moveStick.value().y, 0.0f);
    EXPECT_NEAR(rig.lookStick.value().x, 0.5f, 1e-4f);
    // A small push inside the dead zone reads zero; the stick hidden lets its finger go.
    in.pointerEvent(12, OnFootRig::kLookCentre + Vec2{5.0f, 0.0f}, true);
    rig.frames(1);
    EXPECT_EQ(rig.lookStick.value().x, 0.0f);
    rig.lookStick.gameObject().setActive(false);
    rig.frames(1);
    EXPECT_FALSE(rig.lookStick.held());
}

}  // namespace
}  // namespace sw::test
