// A crane-scene world for the vehicle tests: a key map with distinct keys, a ground, and a builder
// that puts a drive controller on a body with four wheel colliders and four wheel meshes.
#pragma once

#include <array>
#include <string>

#include "app/GameTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"
#include "game/controls/KeyController.h"

namespace sw::test {

namespace vehicleKeys {
inline constexpr KeyCode horn = KeyCode::B, handBrake = KeyCode::Space, liftUp = KeyCode::PageUp,
                         liftDown = KeyCode::PageDown, pointer = KeyCode::LeftAlt, camera = KeyCode::C,
                         headlights = KeyCode::L, turning = KeyCode::T, craneMode = KeyCode::M,
                         joinTrailer = KeyCode::J, openTrailer = KeyCode::O;
}  // namespace vehicleKeys

// Wheel positions of the test vehicle, relative to its root: FL, FR, RL, RR.
inline constexpr std::array<Vec3, 4> kWheelPositions{Vec3{-0.9f, 0, 1.4f}, Vec3{0.9f, 0, 1.4f}, Vec3{-0.9f, 0, -1.4f},
                                                     Vec3{0.9f, 0, -1.4f}};

struct VehicleRig {
    Log log;
    World world{log};
    TypeRegistry types;
    Scene& scene;
    KeyController& keyMap;
    AudioClip hornClip{"horn", std::vector<float>(100, 0.0f), 1000};
    AudioClip motorClip{"suspension", std::vector<float>(100, 0.0f), 1000};
    AudioClip stopClip{"suspension_stop", std::vector<float>(100, 0.0f), 1000};
    AudioClip engineClip{"engine", std::vector<float>(100, 0.0f), 1000};

    VehicleRig() : scene(quietWorld().createScene("vinc")), keyMap(scene.createObject("KeyMap").addComponent<KeyController>()) {
        registerGameTypes(types);
        keyMap.beepSound = vehicleKeys::horn;
        keyMap.handBrake = vehicleKeys::handBrake;
        keyMap.uPTruckLift = vehicleKeys::liftUp;
        keyMap.downTruckLift = vehicleKeys::liftDown;
        keyMap.cameraOnMouse = vehicleKeys::pointer;
        keyMap.cameraCraneA_B = vehicleKeys::camera;
        keyMap.headlinghts = vehicleKeys::headlights;
        keyMap.turning = vehicleKeys::turning;
        keyMap.onOffCrane = vehicleKeys::craneMode;
        keyMap.joinTrailer = vehicleKeys::joinTrailer;
        keyMap.openTrailer = vehicleKeys::openTrailer;
    }

    // A static ground whose top face is at height topY.
    Object& ground(float topY = 0.0f) {
        Object& o = scene.createObject("Ground");
        o.transform().setPosition({0.0f, topY - 0.5f, 0.0f});
        o.addComponent<BoxCollider>().setSize({400.0f, 1.0f, 400.0f});
        return o;
    }

    // A drive controller on a body with four wheels (collider and mesh each) at kWheelPositions.
    // The body is kinematic unless dynamic is asked for; a dynamic one gets a chassis box and mass.
    template <class Car>
    Car& vehicle(Vec3 position, bool dynamic = false, float wheelRadius = 0.4f) {
        Object& root = scene.createObject("Vehicle");
        root.transform().setPosition(position);
        auto& body = root.addComponent<Rigidbody>();
        if (dynamic) {
            body.setMass(1000.0f);
            auto& chassis = root.addComponent<BoxCollider>();
            chassis.setSize({2.0f, 0.6f, 4.0f});
            chassis.setCenter({0.0f, 0.6f, 0.0f});
        } else {
            body.setKinematic(true);
        }
        Object& engineObject = root.createChild("Engine");
        auto& engine = engineObject.addComponent<AudioSource>();
        engine.loop = true;
        engine.clip = &engineClip;
        Car& car = root.addComponent<Car>();
        car.rg = &body;
        car.audioSourceCar = &engine;
        Object& com = root.createChild("COM");
        com.transform().setLocalPosition({0.0f, 0.2f, 0.1f});
        car.COM = &com.transform();
        const std::array<const char*, 4> names{"FL", "FR", "RL", "RR"};
        for (std::size_t i = 0; i < 4; ++i) {
            Object& colObject = root.createChild(std::string("Col") + names[i]);
            colObject.transform().setLocalPosition(kWheelPositions[i]);
            auto& col = colObject.addComponent<WheelCollider>();
            col.radius = wheelRadius;
            col.suspensionDistance = 0.3f;
            Object& mesh = root.createChild(std::string("Wheel") + names[i]);
            mesh.transform().setLocalPosition(kWheelPositions[i]);
            if (i < 2) {
                car.WColForward.push_back(&col);
                car.wheelsF.push_back(&mesh.transform());
            } else {
                car.WColBack.push_back(&col);
                car.wheelsB.push_back(&mesh.transform());
            }
        }
        if constexpr (requires { car.keyControllerScript; }) car.keyControllerScript = &keyMap;
        if constexpr (requires { car.SoundSus; }) {
            Object& sus = root.createChild("SoundSus");
            sus.addComponent<AudioSource>();
            car.SoundSus = &sus;
            car.horn = &hornClip;
        }
        return car;
    }

    void press(KeyCode k) { world.input().keyEvent(k, true); }
    void release(KeyCode k) { world.input().keyEvent(k, false); }
    void frame(float dt = 0.02f) { world.frame(dt); }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }

    // A private field of the data model, read through reflection as scenarios read it.
    template <class T>
    T field(const Component& c, std::string_view name) const {
        Value v;
        std::string error;
        if (!readField(types, c, name, v, error)) throw std::runtime_error(error);
        if constexpr (std::is_same_v<T, float>) return static_cast<float>(v.toDouble());
        else return v.as<T>();
    }

private:
    World& quietWorld() {
        log.setEcho(false);
        return world;
    }
};

}  // namespace sw::test
