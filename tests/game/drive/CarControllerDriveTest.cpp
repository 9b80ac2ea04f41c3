// A vehicle on wheel colliders driven through the input axes with real physics: it accelerates on
// the throttle, turns toward the steering, and stops when the throttle is let go.
#include <gtest/gtest.h>

#include "game/drive/CarControllerEX.h"
#include "game/drive/CarControllerTruck.h"
#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

// Builds the shared start of both drive tests: ground first, so the wheels have something to rest
// on, then the vehicle, raised motor torque and 100 frames of settling, so later measurements
// don't pick up the drop onto the springs.
template <class Car>
Car& driveable(VehicleRig& rig) {
    rig.ground();
    Car& car = rig.vehicle<Car>({0.0f, 0.75f, 0.0f}, true);
    car.maxAccel = 800.0f;
    rig.frames(100);  // settle on the springs
    return car;
}

// Signed speed along the vehicle's own forward axis: negative when reversing, which the plain
// length of the velocity would hide.
float forwardSpeed(const Rigidbody& body) { return dot(body.velocity(), body.transform().forward()); }

TEST(CarControllerDrive, AcceleratesSteersAndBrakes) {
    VehicleRig rig;
    CarControllerTruck& car = driveable<CarControllerTruck>(rig);
    Rigidbody& body = *car.rg;
    const Vec3 rest = body.transform().position();
    rig.frames(50);
    const Vec3 crept = body.transform().position() - rest;
    // Only x and z count, so leftover vertical spring movement can't fail the check.
    EXPECT_LT(std::hypot(crept.x, crept.z), 0.05f) << "zero throttle holds the vehicle where it stands";

    rig.press(KeyCode::W);
    rig.frames(100);
    const float speed = forwardSpeed(body);
    EXPECT_GT(speed, 3.0f) << "two seconds of full throttle";
    EXPECT_GT(body.transform().position().z, 2.0f);
    EXPECT_NEAR(body.transform().forward().x, 0.0f, 0.1f) << "about straight without steering";

    // W stays down, since the vehicle must keep rolling for the steered wheels to turn it. A
    // forward x of 0.3 means a heading change of about 17 degrees.
    rig.press(KeyCode::D);
    rig.frames(75);
    EXPECT_GT(body.transform().forward().x, 0.3f) << "steering right turns toward +x";
    EXPECT_GT(body.transform().position().x, 0.5f);
    rig.release(KeyCode::D);

    rig.release(KeyCode::W);
    rig.frames(250);
    EXPECT_LT(body.velocity().length(), 0.1f) << "the brake on zero throttle stops the vehicle";
}

TEST(CarControllerDrive, ReverseAndHandBrake) {
    VehicleRig rig;
    CarControllerEX& car = driveable<CarControllerEX>(rig);
    Rigidbody& body = *car.rg;
    rig.press(KeyCode::S);
    rig.frames(75);
    EXPECT_LT(forwardSpeed(body), -1.0f) << "negative throttle drives backwards";
    // S stays held, so the throttle is still -1 and the expected motor torque is -1 * 800 = -800.
    rig.press(KeyCode::LeftShift);
    rig.frames(10);
    for (const Ref<WheelCollider>& w : car.WColBack) {
        EXPECT_EQ(w->brakeTorque, 50.0f);
        EXPECT_FLOAT_EQ(w->motorTorque, -800.0f) << "the hand brake leaves the motor torque applied";
    }
    rig.release(KeyCode::LeftShift);
    // One frame is enough, as the brake clears in the frame the key is let go; with S still down,
    // zero-throttle braking does not replace it.
    rig.frame();
    EXPECT_EQ(car.WColBack[0]->brakeTorque, 0.0f);
}

}  // namespace
}  // namespace sw::test
