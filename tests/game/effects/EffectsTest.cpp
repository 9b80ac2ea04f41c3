/*
 * Checks four scene effects (exhaust smoke, wheel dust, tail lamps, dusk floodlights) by changing
 * their inputs and reading back what they write to emitters, lights and renderers. A shared
 * fixture supplies a world with a graphics settings service, and each test builds its own objects
 * in its scene. Inputs such as torque, velocity, audio state or sky take effect when frames are
 * run; the tail lamp test calls the component's update directly instead. Steps within a test build
 * on each other, so the state left by one check is the starting point of the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/effects/DuskLamps.h"
#include "game/effects/EffectQuality.h"
#include "game/effects/ExhaustSmoke.h"
#include "game/effects/TailLamps.h"
#include "game/effects/WheelDust.h"

namespace sw {
namespace {

struct EffectsRig : ::testing::Test {
    EffectsRig() : scene(quiet().createScene("site")) {
        world.addService(graphics);
        // Starts at the level where smoke runs at its full rate; the smoke test later drops to
        // level 0 to see the reduced share.
        graphics.setQualityLevel(1);
    }
    // The service is a member declared after the world, so it is destroyed first. Unregistering
    // here, before members go, keeps the world from holding a dangling reference.
    ~EffectsRig() override { world.removeService(graphics); }
    // Returns the world so that the log can be silenced inside the initializer list, before the
    // scene is created.
    World& quiet() {
        log.setEcho(false);
        return world;
    }
    // A 1000 kg body on four wheels (0.4 m), standing on a wide ground.
    Rigidbody& vehicle(std::array<WheelCollider*, 4>& wheels) {
        Object& g = scene.createObject("Ground");
        // A box 1 m high centred at -0.5 puts the top face at y = 0.
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>().setSize({400, 1, 400});
        Object& car = scene.createObject("Car");
        // Hubs sit at the body's height, so with a 0.4 m radius the tyres start 0.3 m above the
        // ground and need some frames to settle.
        car.transform().setPosition({0, 0.7f, 0});
        auto& body = car.addComponent<Rigidbody>();
        body.setMass(1000.0f);
        car.addComponent<BoxCollider>().setSize({2, 0.6f, 4});
        // Order is front left, front right, rear left, rear right, with +z forward; callers pick
        // wheels by this index.
        const std::array<Vec3, 4> at{Vec3{-0.9f, 0, 1.4f}, Vec3{0.9f, 0, 1.4f}, Vec3{-0.9f, 0, -1.4f}, Vec3{0.9f, 0, -1.4f}};
        for (std::size_t i = 0; i < 4; ++i) {
            Object& w = car.createChild("Wheel" + std::to_string(i));
            w.transform().setLocalPosition(at[i]);
            wheels[i] = &w.addComponent<WheelCollider>();
            wheels[i]->radius = 0.4f;
        }
        return body;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.02f);
    }
    // Declaration order matters: the scene reference is initialised through quiet(), which uses
    // both the log and the world, so they must come before it.
    Log log;
    World world{log};
    GraphicsSettings graphics;
    Scene& scene;
};

// The exhaust follows the engine: nothing with the engine off, thin smoke at idle, a thick dark
// plume under full torque, and a thinner one at the low preset.
TEST_F(EffectsRig, ExhaustSmokeFollowsTheEngineAndItsLoad) {
    Object& pipe = scene.createObject("Exhaust");
    auto& emitter = pipe.addComponent<ParticleEmitter>();
    auto& engine = pipe.addComponent<AudioSource>();
    AudioClip hum{"engine", std::vector<float>(100, 0.0f), 1000};
    engine.clip = &hum;
    // Looping keeps the 100-sample clip playing through the long runs below, so the engine counts
    // as on until stop() is called.
    engine.loop = true;
    auto& smoke = pipe.addComponent<ExhaustSmoke>();
    auto& wheel = scene.createObject("Wheel").addComponent<WheelCollider>();
    smoke.engineSound = &engine;
    smoke.wheels = {&wheel};
    smoke.fullTorque = 800.0f;

    frames(5);
    EXPECT_FALSE(emitter.emitting) << "engine off";
    EXPECT_EQ(emitter.emissionRate, 0.0f);

    engine.play();
    frames(5);
    EXPECT_TRUE(emitter.emitting);
    EXPECT_NEAR(emitter.emissionRate, smoke.idleRate, 1e-4f);
    const float idleAlpha = emitter.startColor.a;

    // Twice fullTorque in magnitude (1600 / 800 = 2), yet the load is expected to be 1, so this
    // covers the clamp as well as the sign.
    wheel.motorTorque = -1600.0f;  // reversing pulls as hard as driving on
    // Two seconds of frames let the load settle before it is compared.
    frames(100);
    EXPECT_NEAR(smoke.load(), 1.0f, 1e-3f);
    EXPECT_NEAR(emitter.emissionRate, smoke.fullRate, 0.05f);
    EXPECT_GT(emitter.startColor.a, idleAlpha) << "thicker under load";
    EXPECT_LT(emitter.startColor.r, smoke.idleColor.r) << "darker under load";

    graphics.setQualityLevel(0);
    // The torque is unchanged, so the load stays full and the preset alone lowers the rate, within
    // a single frame.
    frames(1);
    EXPECT_NEAR(emitter.emissionRate, smoke.fullRate * kLowPresetParticleShare, 0.05f);

    // The wheel still has its torque here, which shows that a stopped engine overrides load.
    engine.stop();
    frames(1);
    EXPECT_FALSE(emitter.emitting);
}

// Dust comes from a tyre rolling fast over the ground: none at rest, none in the air.
TEST_F(EffectsRig, WheelDustRisesWithGroundSpeedOnly) {
    std::array<WheelCollider*, 4> wheels{};
    Rigidbody& body = vehicle(wheels);
    Object& behind = scene.createObject("Dust");
    auto& emitter = behind.addComponent<ParticleEmitter>();
    auto& dust = behind.addComponent<WheelDust>();
    dust.wheel = wheels[2];

    frames(50);
    // Fatal on failure, because the dust checks mean nothing unless the tyre has reached the
    // ground.
    ASSERT_TRUE(wheels[2]->isGrounded());
    EXPECT_FALSE(emitter.emitting) << "standing still";

    for (int i = 0; i < 10; ++i) {
        // Set again before each frame so that contact forces cannot wear the speed down. Ten
        // frames cover about 1.6 m, far from the ground's edge.
        body.setVelocity({0, 0, 8.0f});
        frames(1);
    }
    EXPECT_TRUE(emitter.emitting);
    EXPECT_GT(emitter.emissionRate, dust.maxRate * 0.7f);

    // Only the position changes, so the car keeps its forward speed and the loss of contact is
    // what must stop the dust.
    body.transform().setPosition({0, 30, 0});
    frames(2);
    EXPECT_FALSE(wheels[2]->isGrounded());
    EXPECT_FALSE(emitter.emitting) << "in the air";
}

// Brake lamps show slowing (brakes on while moving, or the motor against the motion); reversing
// lamps show backing up or the motor driving backwards from a stand.
TEST_F(EffectsRig, TailLampsShowBrakingAndReversing) {
    Object& car = scene.createObject("Car");
    auto& body = car.addComponent<Rigidbody>();
    body.setKinematic(true);
    auto& wheel = car.createChild("Wheel").addComponent<WheelCollider>();
    auto& brakeLamp = car.createChild("Brake").addComponent<MeshRenderer>();
    auto& reverseLamp = car.createChild("Reverse").addComponent<MeshRenderer>();
    auto& reverseLight = reverseLamp.gameObject().addComponent<Light>();
    auto& lamps = car.addComponent<TailLamps>();
    lamps.wheels = {&wheel};
    lamps.brakeLamps = {&brakeLamp};
    lamps.reverseLamps = {&reverseLamp};
    lamps.reverseLights = {&reverseLight};

    struct Case {
        const char* what;
        float speed;  // m/s along the car's forward axis
        float motor;
        float brake;
        bool braking, reversing;
    };
    // Direction decides the lamp: a motor torque of -300 means braking at 5 m/s, but reversing at
    // 0 or -2 m/s. Brake torque lights the brake lamps only while moving, so 500 at a stand shows
    // nothing, and at -2 m/s both pairs light.
    const Case cases[] = {
        {"parked with the brake on", 0.0f, 0.0f, 500.0f, false, false},
        {"driving on", 5.0f, 300.0f, 0.0f, false, false},
        {"braking", 5.0f, 0.0f, 500.0f, true, false},
        {"the motor pulling back while rolling on", 5.0f, -300.0f, 0.0f, true, false},
        {"pulling away backwards", 0.0f, -300.0f, 0.0f, false, true},
        {"rolling backwards", -2.0f, -300.0f, 0.0f, false, true},
        {"braking while rolling backwards", -2.0f, 0.0f, 500.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body.setVelocity({0, 0, c.speed});
        wheel.motorTorque = c.motor;
        wheel.brakeTorque = c.brake;
        // Called directly, with no physics step between setting the speed and reading the lamps.
        // The same component runs through all cases, so lamps lit by one case must also be cleared
        // by the next.
        lamps.Update();
        EXPECT_EQ(lamps.braking(), c.braking);
        EXPECT_EQ(lamps.reversing(), c.reversing);
        EXPECT_EQ(brakeLamp.emission, c.braking ? lamps.brakeGlow : Color::black());
        EXPECT_EQ(reverseLamp.emission, c.reversing ? lamps.reverseGlow : Color::black());
        EXPECT_EQ(reverseLight.enabled(), c.reversing);
    }
    // The last case left both lamps lit, and no update follows, so disabling the component must
    // itself put them out.
    lamps.setEnabled(false);
    EXPECT_EQ(reverseLamp.emission, Color::black()) << "a switched-off vehicle shows no lamps";
    EXPECT_FALSE(reverseLight.enabled());
}

// Floodlights burn under the dusk sky only, and follow the player's sky choice both ways.
TEST_F(EffectsRig, DuskLampsFollowTheSkyChoice) {
    ResourceLibrary library;
    // Must run before the lookups below, which find the sky materials by name in this library.
    addDefaultMaterials(library);
    Material* dusk = library.find<Material>(palette::kSkyDusk);
    Material* day = library.find<Material>(palette::kSkyDay);
    Object& mast = scene.createObject("Floodlight");
    auto& light = mast.addComponent<Light>();
    auto& head = mast.addComponent<MeshRenderer>();
    auto& lamps = mast.addComponent<DuskLamps>();
    lamps.sky = dusk;
    lamps.lights = {&light};
    lamps.lamps = {&head};

    graphics.setSkybox(day);
    frames(1);
    EXPECT_FALSE(light.enabled());
    EXPECT_EQ(head.emission, Color::black());
    graphics.setSkybox(dusk);
    frames(1);
    EXPECT_TRUE(lamps.lit());
    EXPECT_TRUE(light.enabled());
    EXPECT_EQ(head.emission, lamps.glow);
    // No sky at all counts as not dusk. Coming straight after the lit state, this also checks that
    // the lamps switch off again.
    graphics.setSkybox(nullptr);
    frames(1);
    EXPECT_FALSE(light.enabled());
}

}  // namespace
}  // namespace sw
