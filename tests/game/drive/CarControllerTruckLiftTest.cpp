// The truck's suspension lift: wheel centres shift while a key is held, between the recorded bounds,
// with a motor sound on the key going down and a stop sound on its release.
#include <gtest/gtest.h>

#include "game/drive/CarControllerTruck.h"
#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

struct LiftRig : VehicleRig {
    CarControllerTruck& truck;
    AudioSource& sus;
    LiftRig(float minCol = -1.0f, float maxCol = 1.0f, float speed = 0.2f)
        : truck(vehicle<CarControllerTruck>({0.0f, 0.5f, 0.0f})), sus(*truck.SoundSus->getComponent<AudioSource>()) {
        truck.minWheelCol = minCol;
        truck.maxWheelCol = maxCol;
        truck.speedWheelCol = speed;
        truck.suspension = &motorClip;
        truck.suspensionStop = &stopClip;
        frame();
    }
    // Every wheel centre's height; they move together.
    [[nodiscard]] float centre() const {
        const float y = truck.WColForward[0]->center.y;
        for (const auto* list : {&truck.WColForward, &truck.WColBack})
            for (const Ref<WheelCollider>& w : *list) EXPECT_FLOAT_EQ(w->center.y, y);
        return y;
    }
};

// Holding a key moves the centres by speedWheelCol per second whatever the frame rate; raising the
// body moves them down.
TEST(TruckLift, DisplacementPerSecondIsTheSpeed) {
    for (const float dt : {0.02f, 0.05f, 0.1f}) {
        LiftRig rig;
        rig.press(vehicleKeys::liftUp);
        rig.frames(static_cast<int>(std::lround(1.0f / dt)), dt);
        EXPECT_NEAR(rig.centre(), -0.2f, 1e-5f) << dt;
        rig.release(vehicleKeys::liftUp);
        rig.frame(dt);
        rig.press(vehicleKeys::liftDown);
        rig.frames(static_cast<int>(std::lround(0.5f / dt)), dt);
        EXPECT_NEAR(rig.centre(), -0.1f, 1e-5f) << dt;
        EXPECT_EQ(rig.centre(), rig.truck.WColForward[1]->center.y);
    }
}

// The step that reaches a bound may pass it by less than a step; then only the other key moves.
TEST(TruckLift, BoundsStopOneDirection) {
    LiftRig rig(-0.1f, 0.05f, 0.3f);  // 0.006 a frame
    rig.press(vehicleKeys::liftUp);
    rig.frames(30);
    const float raised = rig.centre();
    EXPECT_LT(raised, -0.1f);
    EXPECT_GT(raised, -0.1f - 0.006f);
    EXPECT_FALSE(rig.field<bool>(rig.truck, "min_Bool"));
    EXPECT_TRUE(rig.field<bool>(rig.truck, "max_Bool"));
    EXPECT_EQ(rig.field<float>(rig.truck, "maxminWheel"), -0.1f) << "only the recorded height is clamped";
    rig.release(vehicleKeys::liftUp);
    rig.frame();
    rig.press(vehicleKeys::liftUp);
    rig.frames(5);
    EXPECT_EQ(rig.centre(), raised) << "the raise key does nothing at the raised bound";
    EXPECT_TRUE(rig.sus.isPlaying()) << "but its motor sound still starts";
    rig.release(vehicleKeys::liftUp);
    rig.frame();
    EXPECT_EQ(rig.sus.oneShots().back().clip, &rig.stopClip);
    rig.press(vehicleKeys::liftDown);
    rig.frames(60);
    EXPECT_GT(rig.centre(), 0.05f);
    EXPECT_FALSE(rig.field<bool>(rig.truck, "max_Bool"));
    EXPECT_TRUE(rig.field<bool>(rig.truck, "min_Bool"));
}

// Raise loops its motor sound until release; lower plays it once; both release with the stop sound.
// Pressed in the same frame, the lower key's setting is applied last.
TEST(TruckLift, Sounds) {
    struct Case {
        std::vector<KeyCode> keys;
        bool loops;
    };
    const std::vector<Case> cases{{{vehicleKeys::liftUp}, true},
                                  {{vehicleKeys::liftDown}, false},
                                  {{vehicleKeys::liftUp, vehicleKeys::liftDown}, false}};
    for (const Case& c : cases) {
        LiftRig rig;
        for (KeyCode k : c.keys) rig.press(k);
        rig.frames(3);
        EXPECT_EQ(rig.sus.clip, &rig.motorClip);
        EXPECT_TRUE(rig.sus.isPlaying());
        EXPECT_EQ(rig.sus.loop, c.loops) << c.keys.size();
        EXPECT_TRUE(rig.sus.oneShots().empty());
        for (KeyCode k : c.keys) rig.release(k);
        rig.frame();
        EXPECT_FALSE(rig.sus.isPlaying());
        ASSERT_EQ(rig.sus.oneShots().size(), c.keys.size());
        EXPECT_EQ(rig.sus.oneShots()[0].clip, &rig.stopClip);
    }
}

// Both keys held make a raise and a lower step each frame, which cancel while both bounds are clear.
TEST(TruckLift, BothKeysCancel) {
    LiftRig rig;
    rig.press(vehicleKeys::liftUp);
    rig.press(vehicleKeys::liftDown);
    rig.frames(20);
    EXPECT_NEAR(rig.centre(), 0.0f, 1e-6f);
}

// With storUpTruck false, or both bounds left at 0, the keys move nothing (after the first step
// records the height) while the sounds still play.
TEST(TruckLift, BlockedOrUnsetBounds) {
    LiftRig blocked;
    blocked.truck.storUpTruck = false;
    blocked.press(vehicleKeys::liftUp);
    blocked.frames(10);
    EXPECT_EQ(blocked.centre(), 0.0f);
    EXPECT_TRUE(blocked.sus.isPlaying());

    LiftRig unset(0.0f, 0.0f, 0.5f);
    unset.press(vehicleKeys::liftDown);
    unset.frames(10);
    EXPECT_NEAR(unset.centre(), 0.01f, 1e-6f) << "one step, then both flags are false";
    EXPECT_FALSE(unset.field<bool>(unset.truck, "min_Bool"));
    EXPECT_FALSE(unset.field<bool>(unset.truck, "max_Bool"));
    unset.release(vehicleKeys::liftDown);
    unset.press(vehicleKeys::liftUp);
    unset.frames(10);
    EXPECT_NEAR(unset.centre(), 0.01f, 1e-6f);
}

}  // namespace
}  // namespace sw::test
