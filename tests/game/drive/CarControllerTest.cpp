// The drive, wheel and sound steps of the three drive controllers, run on each of them (they share
// one implementation but each has its own fields and hand-brake key), plus what sets them apart.
#include <gtest/gtest.h>

#include "engine/math/Scalar.h"
#include "game/drive/CarControllerCrane.h"
#include "game/drive/CarControllerEX.h"
#include "game/drive/CarControllerTruck.h"
#include "game/hud/UISpeedTractor.h"
#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

template <class Car>
KeyCode handBrakeKey() {
    if constexpr (std::is_same_v<Car, CarControllerEX>) return KeyCode::LeftShift;
    else return vehicleKeys::handBrake;
}

// The record of wheel i as [mesh, collider, start position, spin].
template <class Car>
Value::List wheelRecord(const VehicleRig& rig, const Car& car, std::size_t i) {
    return rig.field<Value::List>(car, "wheels").at(i).template as<Value::List>();
}

template <class Car>
class DriveControllerTest : public ::testing::Test {
protected:
    // A started controller that no longer steps by itself, so its operations can be called directly.
    Car& startedThenDisabled(Vec3 position = {0.0f, 0.5f, 0.0f}) {
        Car& car = world.template vehicle<Car>(position);
        world.frame();
        car.setEnabled(false);
        return car;
    }
    VehicleRig world;
};

using DriveControllers = ::testing::Types<CarControllerTruck, CarControllerCrane, CarControllerEX>;
TYPED_TEST_SUITE(DriveControllerTest, DriveControllers);

TYPED_TEST(DriveControllerTest, SetUpSetsPitchCentreOfMassAndOneRecordPerWheel) {
    TypeParam& car = this->world.template vehicle<TypeParam>({0, 0.5f, 0});
    car.audioSourceCar->pitch = 0.3f;
    this->world.frame();
    EXPECT_EQ(car.rg->centerOfMass(), (Vec3{0.0f, 0.2f, 0.1f}));
    EXPECT_EQ(car.audioSourceCar->isPlaying(), (std::is_same_v<TypeParam, CarControllerEX>))
        << "only the loader-backhoe starts its engine sound itself";
    const Value::List wheels = this->world.template field<Value::List>(car, "wheels");
    ASSERT_EQ(wheels.size(), 4u);
    const std::array<const char*, 4> order{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (std::size_t i = 0; i < 4; ++i) {
        const Value::List r = wheels[i].as<Value::List>();
        EXPECT_EQ(r[0].as<Object*>()->name(), order[i]);
        EXPECT_EQ(r[2].as<Vec3>(), kWheelPositions[i]);
        EXPECT_EQ(r[3].toDouble(), 0.0);
    }
}

// Rear torques for one step: exact zero throttle brakes and keeps the motor; the hand brake replaces
// the brake while held and clears both in the frame it is let go.
TYPED_TEST(DriveControllerTest, DriveStepBrakeAndTorqueRules) {
    enum class HandBrake { Off, Held, Released };
    struct Case {
        float accel;
        HandBrake handBrake;
        float brake;
        float motor;
    };
    const std::vector<Case> cases{
        {0.5f, HandBrake::Off, 0.0f, 12.5f},     {0.0f, HandBrake::Off, 980.0f, 7.0f},
        {1e-6f, HandBrake::Off, 0.0f, 25e-6f},   {-1.0f, HandBrake::Off, 0.0f, -25.0f},
        {0.5f, HandBrake::Held, 50.0f, 12.5f},   {0.0f, HandBrake::Held, 50.0f, 7.0f},
        {0.0f, HandBrake::Released, 0.0f, 0.0f}, {0.5f, HandBrake::Released, 0.0f, 12.5f},
    };
    for (const Case& c : cases) {
        VehicleRig& rig = this->world;
        TypeParam& car = this->startedThenDisabled();
        for (const Ref<WheelCollider>& w : car.WColBack) {
            w->motorTorque = 7.0f;
            w->brakeTorque = 3.0f;
        }
        for (const Ref<WheelCollider>& w : car.WColForward) w->motorTorque = 1.0f;
        const KeyCode key = handBrakeKey<TypeParam>();
        if (c.handBrake != HandBrake::Off) {
            rig.press(key);
            rig.frame();
        }
        if (c.handBrake == HandBrake::Released) {
            rig.release(key);
            rig.frame();
        }
        car.CarMove(c.accel, -0.5f);
        for (const Ref<WheelCollider>& w : car.WColBack) {
            EXPECT_FLOAT_EQ(w->brakeTorque, c.brake) << c.accel << " hand brake " << static_cast<int>(c.handBrake);
            EXPECT_FLOAT_EQ(w->motorTorque, c.motor) << c.accel << " hand brake " << static_cast<int>(c.handBrake);
            EXPECT_EQ(w->steerAngle, 0.0f) << "rear wheels are never steered";
        }
        for (const Ref<WheelCollider>& w : car.WColForward) {
            EXPECT_FLOAT_EQ(w->steerAngle, -15.0f);
            EXPECT_EQ(w->motorTorque, 1.0f) << "front wheels are never driven";
            EXPECT_EQ(w->brakeTorque, 0.0f) << "front wheels are never braked";
        }
        EXPECT_EQ(rig.template field<float>(car, "starSCar"), c.accel);
        if (c.handBrake == HandBrake::Released) {
            rig.frame();  // the release is over: zero throttle brakes again
            car.CarMove(0.0f, 0.0f);
            EXPECT_EQ(car.WColBack[0]->brakeTorque, 980.0f);
        }
        rig.release(key);
        car.gameObject().destroy();
        rig.frame();
    }
}

// With contact the mesh is seated wheelRadius above the contact point along the vehicle's up; without
// it the mesh hangs wheelOffset below its starting height. Only y changes.
// Switched off while driving, a controller leaves its rear wheels with no motor torque and the hand
// brake on, so the vehicle does not keep its last drive.
TYPED_TEST(DriveControllerTest, DisablingLeavesNoMotorTorqueAndTheHandBrake) {
    TypeParam& car = this->world.template vehicle<TypeParam>({0.0f, 0.5f, 0.0f});
    this->world.frame();
    for (const Ref<WheelCollider>& w : car.WColBack) {
        w->motorTorque = 300.0f;
        w->brakeTorque = 0.0f;
    }
    car.setEnabled(false);
    for (const Ref<WheelCollider>& w : car.WColBack) {
        EXPECT_EQ(w->motorTorque, 0.0f);
        EXPECT_EQ(w->brakeTorque, car.maxBrake);
    }
    for (const Ref<WheelCollider>& w : car.WColForward) EXPECT_EQ(w->motorTorque, 0.0f);
}

TYPED_TEST(DriveControllerTest, WheelSeatingWithAndWithoutContact) {
    this->world.ground(0.0f);
    TypeParam& grounded = this->startedThenDisabled({0.0f, 0.5f, 0.0f});
    this->world.frame();  // one physics step records the contact
    WheelHit hit;
    ASSERT_TRUE(grounded.WColForward[0]->getGroundHit(hit));
    Transform& mesh = *grounded.wheelsF[0];
    const float above = hit.point.y + 0.2f - 0.5f;  // local height 0.2 above the contact
    mesh.setLocalPosition({-0.9f, above, 1.4f});
    grounded.UpdateWheels();
    EXPECT_NEAR(mesh.localPosition().y, above - 0.07f, 1e-5f) << "0.2 above the contact moves down 0.07";
    EXPECT_EQ(mesh.localPosition().x, -0.9f);
    EXPECT_EQ(mesh.localPosition().z, 1.4f);

    TypeParam& airborne = this->startedThenDisabled({50.0f, 500.0f, 0.0f});
    airborne.gameObject().transform().setPosition({500.0f, 500.0f, 0.0f});
    this->world.frame();
    Transform& hanging = *airborne.wheelsB[1];
    hanging.setLocalPosition({0.9f, 3.0f, -1.4f});
    airborne.UpdateWheels();
    EXPECT_EQ(hanging.localPosition(), (Vec3{0.9f, -0.1f, -1.4f}));
}

// A free front wheel spun to 60 rpm turns its mesh 7.2 degrees a step, 360 a second, never leaving [0, 360).
TYPED_TEST(DriveControllerTest, SpinWrapsAtSixtyRpm) {
    VehicleRig& rig = this->world;
    TypeParam& car = rig.template vehicle<TypeParam>({0.0f, 50.0f, 0.0f});
    car.rg->setUseGravity(false);
    WheelCollider& wheel = *car.WColForward[0];
    const float inertia = 0.5f * wheel.mass * wheel.radius * wheel.radius;
    wheel.motorTorque = 2.0f * std::numbers::pi_v<float> * inertia / 0.02f;  // one step to 2π rad/s
    rig.frame();
    wheel.motorTorque = 0.0f;
    ASSERT_NEAR(wheel.rpm(), 60.0f, 1e-3f);
    const float start = static_cast<float>(wheelRecord(rig, car, 0)[3].toDouble());
    for (int i = 1; i <= 50; ++i) {
        rig.frame();
        const float spin = static_cast<float>(wheelRecord(rig, car, 0)[3].toDouble());
        ASSERT_GE(spin, 0.0f);
        ASSERT_LT(spin, 360.0f);
        EXPECT_NEAR(wrapAngle180(spin - start - 7.2f * static_cast<float>(i)), 0.0f, 0.05f) << i;
        EXPECT_LT(angleBetween(car.wheelsF[0]->localRotation(), Quat::euler(spin, wheel.steerAngle, 90.0f)), 0.01f);
    }
}

// The engine pitch approaches maxPitch at 0.8 per second while the throttle is non-zero, minPitch at 1.5 after.
TYPED_TEST(DriveControllerTest, PitchApproachRates) {
    VehicleRig& rig = this->world;
    TypeParam& car = this->startedThenDisabled();
    car.maxPitch = 1.2f;
    car.minPitch = 0.3f;
    rig.frame(0.1f);
    AudioSource& engine = *car.audioSourceCar;
    engine.pitch = 0.5f;
    car.CarMove(0.2f, 0.0f);
    car.SoundCar();
    EXPECT_FLOAT_EQ(engine.pitch, 0.5f + 0.7f * 0.08f);
    car.CarMove(0.0f, 0.0f);
    const float before = engine.pitch;
    car.SoundCar();
    EXPECT_FLOAT_EQ(engine.pitch, before + (0.3f - before) * 0.15f);
    for (int i = 0; i < 300; ++i) car.SoundCar();
    EXPECT_NEAR(engine.pitch, 0.3f, 1e-4f);
}

template <class Car>
class HornTest : public DriveControllerTest<Car> {};
using HornControllers = ::testing::Types<CarControllerTruck, CarControllerCrane>;
TYPED_TEST_SUITE(HornTest, HornControllers);

// The horn sounds once per press, only while the engine allows it, over what its source plays.
TYPED_TEST(HornTest, HornOnlyWhileAllowed) {
    VehicleRig& rig = this->world;
    TypeParam& car = rig.template vehicle<TypeParam>({0.0f, 0.5f, 0.0f});
    AudioSource& source = *car.SoundSus->template getComponent<AudioSource>();
    source.clip = &rig.motorClip;
    source.play();
    rig.press(vehicleKeys::horn);
    rig.frame();
    EXPECT_TRUE(source.oneShots().empty()) << "keyHorn_Bool is false by default";
    rig.release(vehicleKeys::horn);
    rig.frame();
    car.keyHorn_Bool = true;
    rig.press(vehicleKeys::horn);
    rig.frames(3);
    ASSERT_EQ(source.oneShots().size(), 1u) << "once per press, not per frame held";
    EXPECT_EQ(source.oneShots()[0].clip, &rig.hornClip);
    EXPECT_EQ(source.oneShots()[0].volume, 1.0f);
    EXPECT_TRUE(source.isPlaying()) << "the horn does not stop what the source plays";
}

// The truck and the carrier feed the speed read-out with the body's speed; the loader-backhoe does not.
TEST(DriveControllerSpeed, ReadOutFedByTruckAndCarrierOnly) {
    struct Case {
        const char* name;
        bool reports;
    };
    for (const Case c : {Case{"truck", true}, Case{"crane", true}, Case{"ex", false}}) {
        VehicleRig rig;
        UISpeedTractor& needle = rig.scene.createObject("Needle").addComponent<UISpeedTractor>();
        Rigidbody* body = nullptr;
        if (c.name[0] == 't') body = rig.vehicle<CarControllerTruck>({0, 50, 0}).rg.get();
        else if (c.name[0] == 'c') body = rig.vehicle<CarControllerCrane>({0, 50, 0}).rg.get();
        else body = rig.vehicle<CarControllerEX>({0, 50, 0}).rg.get();
        body->setKinematic(false);
        body->setUseGravity(false);
        rig.frame();
        body->setVelocity({0.0f, 0.0f, 14.5f});
        rig.frame();
        const float expected = c.reports ? UISpeedTractor::needleAngle(body->velocity().length(), 0, 29) : 0.0f;
        EXPECT_NEAR(wrapAngle180(needle.transform().eulerAngles().z), expected, 1e-3f) << c.name;
    }
}

// With blockCarController false the carrier's drive step reads no input and moves no mesh; its rear
// wheels lose their motor torque and get the hand brake (a blocked carrier must not drive on), the
// steer stays as written last, and the frame step goes on.
TEST(CarControllerCraneBlock, DriveStepParksWhileBlocked) {
    VehicleRig rig;
    rig.ground();
    CarControllerCrane& car = rig.vehicle<CarControllerCrane>({0.0f, 0.5f, 0.0f});
    car.maxPitch = 1.0f;
    rig.frame();
    car.blockCarController = false;
    for (const Ref<WheelCollider>& w : car.WColBack) {
        w->motorTorque = 9.0f;
        w->brakeTorque = 2.0f;
    }
    car.WColForward[0]->steerAngle = 4.0f;
    const Vec3 meshBefore = car.wheelsF[0]->localPosition();
    car.wheelsF[0]->setLocalPosition(meshBefore + Vec3{0.0f, 1.0f, 0.0f});
    rig.press(KeyCode::UpArrow);
    rig.press(KeyCode::RightArrow);
    rig.frames(20);
    EXPECT_EQ(car.WColBack[0]->motorTorque, 0.0f);
    EXPECT_EQ(car.WColBack[1]->brakeTorque, car.maxBrake);
    EXPECT_EQ(car.WColForward[0]->steerAngle, 4.0f);
    EXPECT_EQ(car.wheelsF[0]->localPosition(), (meshBefore + Vec3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(rig.field<float>(car, "starSCar"), 0.0f);

    car.blockCarController = true;
    rig.frame();
    EXPECT_FLOAT_EQ(car.WColBack[0]->motorTorque, 25.0f);
    EXPECT_FLOAT_EQ(car.WColForward[0]->steerAngle, 30.0f);
    EXPECT_LT(car.wheelsF[0]->localPosition().y, meshBefore.y + 0.5f) << "the mesh is seated again";
}

// Unequal mesh and collider arrays are reported with the object's path; the pairs still get records.
TEST(DriveControllerSetUp, UnequalArraysAreReported) {
    VehicleRig rig;
    CarControllerEX& car = rig.vehicle<CarControllerEX>({0.0f, 0.5f, 0.0f});
    car.wheelsB.pop_back();
    rig.frame();
    EXPECT_EQ(rig.field<Value::List>(car, "wheels").size(), 3u);
    EXPECT_TRUE(rig.log.contains("CarControllerEX on 'Vehicle'"));
}

}  // namespace
}  // namespace sw::test
