// The course car: forward drives, back brakes and then reverses, the engine pitch follows the
// speed, and switched off it parks with the brakes on and the engine quiet.
#include "game/course/CourseCar.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace sw::test {
namespace {

// Members initialise in declaration order, and each reference needs the one before it: the log,
// then the world, the scene, the car object and its components.
struct CarRig {
    Log log;
    World world{log};
    AudioClip clip{"engine", std::vector<float>(100, 0.0f), 1000};
    Scene& scene;
    Object& root;
    CourseCar& car;
    AudioSource& engine;
    std::array<WheelCollider*, 4> wheels{};

    // quiet() runs inside the first initialiser, so the echo is off before the scene is created.
    // The body then wires the references before the first frame runs.
    CarRig() : scene(quiet().createScene("Course")), root(scene.createObject("Car")), car(root.addComponent<CourseCar>()),
               engine(root.addComponent<AudioSource>()) {
        Object& ground = scene.createObject("Ground");
        // Half of the 1 m thick box lies above its centre, so the ground's surface is at y = 0.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({400, 1, 400});
        root.transform().setPosition({0, 0.2f, 0});
        auto& body = root.addComponent<Rigidbody>();
        body.setMass(1400.0f);
        auto& chassis = root.addComponent<BoxCollider>();
        chassis.setSize({1.8f, 0.6f, 4.2f});
        chassis.setCenter({0, 0.75f, 0});
        // The order is front pair, then back pair: wheels 0 and 1 steer, 2 and 3 are driven, and
        // the test reads index 2 for motor torque.
        const std::array<Vec3, 4> at{Vec3{-0.82f, 0.55f, 1.35f}, Vec3{0.82f, 0.55f, 1.35f}, Vec3{-0.82f, 0.55f, -1.35f},
                                     Vec3{0.82f, 0.55f, -1.35f}};
        for (std::size_t i = 0; i < at.size(); ++i) {
            Object& w = root.createChild("Wheel");
            w.transform().setLocalPosition(at[i]);
            wheels[i] = &w.addComponent<WheelCollider>();
            wheels[i]->radius = 0.35f;
            wheels[i]->suspensionDistance = 0.2f;
        }
        car.body = &body;
        car.steered = {Ref<WheelCollider>(wheels[0]), Ref<WheelCollider>(wheels[1])};
        car.driven = {Ref<WheelCollider>(wheels[2]), Ref<WheelCollider>(wheels[3])};
        engine.clip = &clip;
        engine.loop = true;
        car.engine = &engine;
        // One second of frames lets the car come to rest on its wheels before a test reads
        // anything.
        frames(50);
    }
    // The scenes go while the log, the world and the clip still exist, since members are destroyed
    // after this body.
    ~CarRig() { world.unloadAllScenes(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.02f);
    }

private:
    World& quiet() {
        log.setEcho(false);
        return world;
    }
};

TEST(CourseCar, DrivesBrakesReversesAndParksWhenLeft) {
    CarRig rig;
    Input& in = rig.world.input();
    EXPECT_TRUE(rig.engine.isPlaying());
    // Read before any key is down, as the base the driving pitch is compared with.
    const float idle = rig.engine.pitch;
    in.keyEvent(KeyCode::W, true);
    rig.frames(150);
    const float forward = rig.car.forwardSpeed();
    EXPECT_GT(forward, 5.0f);
    EXPECT_GT(rig.engine.pitch, idle) << "the engine note rises with the speed";
    EXPECT_GT(rig.root.transform().position().z, 5.0f);
    in.keyEvent(KeyCode::W, false);
    in.keyEvent(KeyCode::S, true);
    // Half a second is short enough that the car is still rolling forward, so the driven wheel
    // must show brake torque and no motor torque.
    rig.frames(25);
    EXPECT_LT(rig.car.forwardSpeed(), forward) << "S brakes first";
    EXPECT_EQ(rig.wheels[2]->motorTorque, 0.0f);
    EXPECT_GT(rig.wheels[2]->brakeTorque, 0.0f);
    rig.frames(300);
    EXPECT_LT(rig.car.forwardSpeed(), -1.0f) << "then reverses";
    // The 0.5 m/s margin allows a small overshoot of the reverse speed limit.
    EXPECT_GE(rig.car.forwardSpeed(), -rig.car.reverseSpeed - 0.5f);

    // Switched off (nobody in the cab), with S still held: parked.
    rig.car.setEnabled(false);
    // Eight seconds is time to stop from reverse speed, and S stays down, so a disabled car that
    // still read its keys would keep reversing.
    rig.frames(400);
    // Steered and driven wheels alike must hold the full brake torque, not only the driven pair
    // that was checked above.
    for (const WheelCollider* w : rig.wheels) {
        EXPECT_EQ(w->motorTorque, 0.0f);
        EXPECT_EQ(w->brakeTorque, rig.car.brakeTorque);
    }
    EXPECT_NEAR(rig.car.forwardSpeed(), 0.0f, 0.05f);
    EXPECT_FALSE(rig.engine.isPlaying());
}

}  // namespace
}  // namespace sw::test
