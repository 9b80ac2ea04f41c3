#include <array>
#include <cmath>
#include <numbers>

#include "PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"

namespace sw::test {
namespace {

class WheelColliderTest : public PhysicsTest {
protected:
    // A 1200 kg box chassis on four wheels 0.4 m in radius; front wheels first.
    void buildVehicle(Vec3 at = {0, 1.0f, 0}) {
        Object& root = scene.createObject("Truck");
        root.setTag("Player");
        root.transform().setPosition(at);
        root.addComponent<BoxCollider>().setSize({2.0f, 0.6f, 4.0f});
        body = &root.addComponent<Rigidbody>();
        body->setMass(1200.0f);
        const std::array<Vec3, 4> places{Vec3{-0.9f, -0.2f, 1.4f}, Vec3{0.9f, -0.2f, 1.4f}, Vec3{-0.9f, -0.2f, -1.4f},
                                         Vec3{0.9f, -0.2f, -1.4f}};
        for (std::size_t i = 0; i < places.size(); ++i) {
            Object& w = scene.createObject("Wheel" + std::to_string(i), &root);
            w.transform().setLocalPosition(places[i]);
            wheels[i] = &w.addComponent<WheelCollider>();
            wheels[i]->radius = 0.4f;
            wheels[i]->suspensionDistance = 0.3f;
        }
    }

    float forwardSpeed() const { return dot(body->velocity(), body->transform().forward()); }

    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

TEST_F(WheelColliderTest, VehicleRestsOnItsSuspensionWithGroundContacts) {
    ground();
    buildVehicle();
    run(3.0f);
    // Static compression m g / (4 k) = 0.084 m, so the wheel centres ride 0.7 − 0.084 above ground.
    const float expectedY = 0.2f + 0.7f - 1200.0f * 9.81f / (4.0f * 35000.0f);
    EXPECT_NEAR(body->transform().position().y, expectedY, 0.02f);
    EXPECT_LT(body->velocity().length(), 0.01f);
    for (WheelCollider* w : wheels) {
        ASSERT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_GT(hit.normal.y, 0.999f);
        EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 60.0f);
        EXPECT_NE(hit.collider, nullptr);
        Vec3 p;
        Quat q;
        w->getWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.4f, 0.01f);
        EXPECT_NEAR(w->rpm(), 0.0f, 0.5f);
    }
}

TEST_F(WheelColliderTest, MotorAcceleratesSteeringTurnsAndBrakesStop) {
    ground();
    buildVehicle();
    run(1.0f);
    for (std::size_t i = 2; i < 4; ++i) wheels[i]->motorTorque = 400.0f;
    run(3.0f);
    // 2 × 400 / 0.4 N on 1200 kg: about 1.67 m/s² for 3 s.
    const float v = forwardSpeed();
    EXPECT_NEAR(v, 5.0f, 0.6f);
    const float rollingRpm = v / (2.0f * std::numbers::pi_v<float> * 0.4f) * 60.0f;
    EXPECT_NEAR(wheels[2]->rpm(), rollingRpm, rollingRpm * 0.05f);
    EXPECT_NEAR(wheels[0]->rpm(), rollingRpm, rollingRpm * 0.05f);
    EXPECT_LT(std::fabs(body->transform().position().x), 0.05f);

    wheels[0]->steerAngle = wheels[1]->steerAngle = 20.0f;
    run(2.0f);
    EXPECT_GT(body->transform().forward().x, 0.3f);  // turned toward +x
    EXPECT_GT(body->transform().position().x, 0.5f);
    Vec3 p;
    Quat q;
    wheels[0]->getWorldPose(p, q);
    EXPECT_LT(dot(q * Vec3::right(), body->transform().forward()), -0.3f);  // the axle turns with the steer

    for (WheelCollider* w : wheels) {
        w->steerAngle = 0.0f;
        w->motorTorque = 0.0f;
        w->brakeTorque = 3000.0f;
    }
    run(3.0f);
    EXPECT_LT(body->velocity().length(), 0.05f);
    EXPECT_NEAR(wheels[2]->rpm(), 0.0f, 1.0f);
}

TEST_F(WheelColliderTest, ShiftingWheelCentresRaisesAndLowersTheBody) {
    ground();
    buildVehicle();
    run(3.0f);
    const float rest = body->transform().position().y;
    for (WheelCollider* w : wheels) w->center.y -= 0.1f;
    run(2.0f);
    EXPECT_NEAR(body->transform().position().y, rest + 0.1f, 0.02f);
    for (WheelCollider* w : wheels) w->center.y += 0.2f;
    run(2.0f);
    EXPECT_NEAR(body->transform().position().y, rest - 0.1f, 0.02f);
}

TEST_F(WheelColliderTest, WheelOffTheGroundSpinsUpUnderMotorAndHangs) {
    buildVehicle({0, 50, 0});
    body->setUseGravity(false);
    wheels[2]->motorTorque = 10.0f;
    run(1.0f);
    EXPECT_FALSE(wheels[2]->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(wheels[2]->getGroundHit(hit));
    // 10 N·m on ½ × 20 kg × 0.4² inertia for 1 s: 6.25 rad/s, about 60 rpm.
    EXPECT_NEAR(wheels[2]->rpm(), 6.25f * 60.0f / (2.0f * std::numbers::pi_v<float>), 2.0f);
    Vec3 p;
    Quat q;
    wheels[2]->getWorldPose(p, q);
    EXPECT_NEAR(p.y, 50.0f - 0.2f - 0.3f, 1e-3f);
}

TEST_F(WheelColliderTest, BrakedVehicleStaysPutOnUnevenGround) {
    Object& slope = scene.createObject("Slope");
    slope.transform().setPosition({0, -0.5f, 0});
    slope.transform().setEulerAngles({4.0f, 0, 2.0f});
    slope.addComponent<BoxCollider>().setSize({60, 1, 60});
    for (int i = 0; i < 6; ++i) {
        Object& bump = scene.createObject("Bump");
        bump.transform().setPosition({-0.9f + 1.8f * static_cast<float>(i % 2), 0.0f, -1.4f + 1.4f * static_cast<float>(i / 2)});
        bump.addComponent<BoxCollider>().setSize({0.6f, 0.08f * static_cast<float>(i % 3 + 1), 0.6f});
    }
    buildVehicle({0, 1.2f, 0});
    for (WheelCollider* w : wheels) w->brakeTorque = 2000.0f;
    run(2.0f);
    const Vec3 settled = body->transform().position();
    run(5.0f);
    EXPECT_LT(distance(body->transform().position(), settled), 0.03f);
    EXPECT_LT(body->velocity().length(), 0.02f);
    EXPECT_LT(body->angularVelocity().length(), 0.02f);
    EXPECT_EQ(physics().resetCount(), 0);
}

// Held by the tyres inside the solver, a vehicle at rest stays put for a minute: on flat ground with
// free wheels (rolling resistance), and on a 10 % slope with its rear wheels braked.
TEST_F(WheelColliderTest, VehicleAtRestStaysPutForAMinute) {
    struct Case {
        const char* name;
        float slopeDeg;
        float rearBrake;  // N·m
    };
    const Case cases[] = {{"free wheels on flat ground", 0.0f, 0.0f},
                          {"rear brakes on a 10 % slope", std::atan(0.1f) * 180.0f / std::numbers::pi_v<float>, 3000.0f}};
    float x = -60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 60.0f;
        Transform& g = ground(0.0f, {40.0f, 1.0f, 40.0f}).transform();
        g.setPosition({x, -0.5f, 0.0f});
        g.setEulerAngles({-c.slopeDeg, 0.0f, 0.0f});  // rising toward +z
        buildVehicle({x, 1.0f, 0.0f});
        body->transform().setEulerAngles({-c.slopeDeg, 0.0f, 0.0f});
        for (std::size_t i = 2; i < 4; ++i) wheels[i]->brakeTorque = c.rearBrake;
        run(2.0f);
        const Vec3 settled = body->transform().position();
        run(60.0f);
        EXPECT_LT(distance(body->transform().position(), settled), 0.005f);
        EXPECT_LT(body->velocity().length(), 1e-3f);
    }
}

// A parked vehicle sleeps like any resting body, and wakes when code asks something new of a wheel
// (the drive controller acts) or when something runs into it.
TEST_F(WheelColliderTest, ParkedVehicleSleepsAndWakesWhenDrivenOrHit) {
    struct Case {
        const char* name;
        bool drive;  // true: a motor torque on the rear wheels; false: a box thrown at the side
    };
    const Case cases[] = {{"driven", true}, {"hit", false}};
    float x = -60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 60.0f;
        ground(0.0f, {40.0f, 1.0f, 40.0f}).transform().setPosition({x, -0.5f, 0.0f});
        buildVehicle({x, 1.0f, 0.0f});
        for (std::size_t i = 2; i < 4; ++i) wheels[i]->brakeTorque = 500.0f;
        run(4.0f);
        ASSERT_TRUE(body->isSleeping()) << "a parked, braked vehicle falls asleep";
        const Vec3 parked = body->transform().position();
        run(1.0f);
        EXPECT_TRUE(body->isSleeping());
        EXPECT_TRUE(wheels[0]->isGrounded()) << "a sleeping vehicle still stands on its wheels";
        EXPECT_EQ(wheels[0]->rpm(), 0.0f);
        if (c.drive) {
            for (std::size_t i = 2; i < 4; ++i) {
                wheels[i]->brakeTorque = 0.0f;
                wheels[i]->motorTorque = 400.0f;
            }
        } else {
            Rigidbody& thrown = box("Thrown", {x + 3.0f, 0.6f, 0.0f}, Vec3::one(), 300.0f);
            thrown.setUseGravity(false);
            thrown.setVelocity({-8.0f, 0.0f, 0.0f});
        }
        run(1.0f);
        EXPECT_FALSE(body->isSleeping());
        EXPECT_GT(distance(body->transform().position(), parked), 0.05f) << "it moved once woken";
    }
}

// A body resting partly on a solid leg and partly on braked wheels (a semi-trailer on its stand)
// stands still: the wheels' grip and the leg's friction are solved together.
TEST_F(WheelColliderTest, BodyOnALegAndWheelsStandsStill) {
    ground();
    Object& root = scene.createObject("Trailer");
    root.transform().setPosition({0, 1.2f, 0});
    root.addComponent<BoxCollider>().setSize({2.4f, 0.4f, 8.0f});
    Object& leg = scene.createObject("Stand", &root);
    leg.transform().setLocalPosition({0.0f, -0.75f, 2.5f});
    leg.addComponent<BoxCollider>().setSize({2.0f, 1.1f, 0.3f});
    body = &root.addComponent<Rigidbody>();
    body->setMass(4000.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        Object& w = scene.createObject("Wheel" + std::to_string(i), &root);
        w.transform().setLocalPosition({i % 2 ? 1.0f : -1.0f, -0.4f, i < 2 ? -2.0f : -3.2f});
        wheels[i] = &w.addComponent<WheelCollider>();
        wheels[i]->radius = 0.5f;
        wheels[i]->suspensionDistance = 0.3f;
        wheels[i]->spring = 120000.0f;
        wheels[i]->damper = 11000.0f;

    }
    run(2.0f);
    ASSERT_TRUE(wheels[0]->isGrounded());
    const Vec3 settled = body->transform().position();
    const Vec3 facing = body->transform().forward();
    run(60.0f);
    EXPECT_LT(distance(body->transform().position(), settled), 0.005f);
    EXPECT_GT(dot(body->transform().forward(), facing), 0.99999f) << "it does not turn on the spot";
    EXPECT_TRUE(body->isSleeping()) << "a trailer on its stand falls asleep";
}

// A vehicle standing on a free-floating platform (no gravity on the platform) pushes it down with
// its weight, and driving forward pushes it back: what the wheels push, they push back on.
TEST_F(WheelColliderTest, WheelsPushBackOnTheBodyTheyStandOn) {
    Rigidbody& platform = box("Platform", {0, -0.5f, 0}, {30, 1, 30}, 5000.0f);
    platform.setUseGravity(false);
    buildVehicle();
    run(0.5f);
    EXPECT_LT(platform.velocity().y, -0.1f) << "the vehicle's weight pushes the platform down";
    const float before = platform.velocity().z;
    for (std::size_t i = 2; i < 4; ++i) wheels[i]->motorTorque = 400.0f;
    run(1.0f);
    EXPECT_GT(forwardSpeed(), 0.5f);
    // Momentum along z is shared: 1200 kg forward, 5000 kg back.
    EXPECT_NEAR(platform.velocity().z - before, -forwardSpeed() * 1200.0f / 5000.0f, 0.1f);
}

// A load riding on a vehicle is held by its friction while the tyres drive and brake the vehicle
// under it: the pull arrives inside the solve, and the load must follow it whatever its direction.
TEST_F(WheelColliderTest, LoadOnAVehicleStaysPutWhileItDrivesAndBrakes) {
    struct Case {
        const char* name;
        float motor, brake;  // N·m on each wheel once at 8 m/s
    };
    const Case cases[] = {{"driving on", 400.0f, 0.0f}, {"braking", 0.0f, 600.0f}};
    ground();
    float x = -40.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 40.0f;
        buildVehicle({x, 1.0f, -60.0f});
        Rigidbody& load = box("Load", {x + 0.3f, 1.42f, -60.4f}, {1.0f, 0.2f, 1.2f}, 150.0f);
        // Friction 0.64 holds the load up to 6.3 m/s²; the vehicle speeds up at 3 and brakes at 4.4.
        load.gameObject().getComponent<BoxCollider>()->setFriction(0.8f);
        body->gameObject().getComponent<BoxCollider>()->setFriction(0.8f);
        run(1.0f);
        const auto seat = [&] { return body->transform().inverseTransformPoint(load.transform().position()); };
        const Vec3 seated = seat();
        for (WheelCollider* w : wheels) w->motorTorque = 400.0f;
        for (int i = 0; i < 500 && forwardSpeed() < 8.0f; ++i) run(kDt);
        ASSERT_GE(forwardSpeed(), 8.0f);
        EXPECT_LT(distance(seat(), seated), 0.01f) << "speeding up";
        for (WheelCollider* w : wheels) {
            w->motorTorque = c.motor;
            w->brakeTorque = c.brake;
        }
        run(1.5f);
        EXPECT_LT(distance(seat(), seated), 0.01f);
    }
}

// Pitched by a centre of mass ahead of the middle, on free wheels: the ground pushes along its
// normal, so nothing drives the vehicle across flat ground, and rolling resistance holds it.
TEST_F(WheelColliderTest, TiltedVehicleOnFreeWheelsStaysAtRest) {
    ground();
    buildVehicle();
    body->setCenterOfMass({0.0f, 0.0f, 0.5f});
    run(1.0f);
    EXPECT_LT(body->transform().forward().y, -0.01f) << "the front sits lower";
    const Vec3 settled = body->transform().position();
    run(10.0f);
    EXPECT_LT(distance(body->transform().position(), settled), 0.01f);
    EXPECT_LT(body->velocity().length(), 0.005f);
}

// Free rolling loses kRollingResistance × g: 0.015 × 9.81 = 0.147 m/s².
TEST_F(WheelColliderTest, CoastingVehicleSlowsByRollingResistance) {
    ground();
    buildVehicle();
    run(1.0f);
    body->setVelocity({0.0f, 0.0f, 5.0f});
    run(2.0f);
    EXPECT_NEAR(forwardSpeed(), 5.0f - 2.0f * 0.015f * 9.81f, 0.03f);
}

// Deceleration from 10 m/s over the first second: the brake force brakeTorque / radius less the
// motor's motorTorque / radius, plus rolling resistance, capped by grip (friction 1 × load).
TEST_F(WheelColliderTest, BrakesDecelerateByTorqueUpToTheGrip) {
    struct Case {
        const char* name;
        float frontBrake, rearBrake, rearMotor;  // N·m
        float deceleration;                      // m/s²
    };
    const float rolling = 0.015f * 9.81f;
    const Case cases[] = {
        {"all four beyond the grip", 3000.0f, 3000.0f, 0.0f, 9.81f},
        {"rear within the grip", 0.0f, 500.0f, 0.0f, 2.0f * 500.0f / 0.4f / 1200.0f + rolling},
        {"rear against a kept motor", 0.0f, 500.0f, 200.0f, 2.0f * 300.0f / 0.4f / 1200.0f + rolling},
    };
    ground(0.0f, {400.0f, 1.0f, 400.0f});
    float x = -100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildVehicle({x += 50.0f, 1.0f, 0.0f});
        run(1.0f);
        body->setVelocity({0.0f, 0.0f, 10.0f});
        for (std::size_t i = 0; i < 4; ++i) {
            wheels[i]->brakeTorque = i < 2 ? c.frontBrake : c.rearBrake;
            wheels[i]->motorTorque = i < 2 ? 0.0f : c.rearMotor;
        }
        run(1.0f);
        EXPECT_NEAR(10.0f - forwardSpeed(), c.deceleration, c.deceleration * 0.05f);
    }
}

// The ray meets a box's real top face (the collision margin lies inside the box), whatever the box's
// size, thickness or scale; a wheel at rest seats on it.
TEST_F(WheelColliderTest, RayFindsTheTopFaceOfLargeBoxes) {
    struct Case {
        Vec3 size, scale;
    };
    const Case cases[] = {{{200, 1, 200}, {1, 1, 1}},
                          {{4000, 2, 4000}, {1, 1, 1}},
                          {{100, 40, 100}, {1, 1, 1}},
                          {{40, 0.2f, 40}, {1, 1, 1}},
                          {{2, 2, 2}, {100, 0.5f, 100}}};
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 5000.0f;
        Object& g = scene.createObject("Ground");
        g.transform().setLocalScale(c.scale);
        g.transform().setPosition({x, -0.5f * c.size.y * c.scale.y, 0.0f});
        g.addComponent<BoxCollider>().setSize(c.size);
        Object& carrier = scene.createObject("Carrier");
        carrier.transform().setPosition({x + 3.3f, 0.6f, 17.0f});
        carrier.addComponent<Rigidbody>().setKinematic(true);
        auto& wheel = scene.createObject("Wheel", &carrier).addComponent<WheelCollider>();
        wheel.radius = 0.4f;
        run(0.04f);
        WheelHit hit;
        ASSERT_TRUE(wheel.getGroundHit(hit)) << c.size.x;
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f) << c.size.x;
    }
}

}  // namespace
}  // namespace sw::test
