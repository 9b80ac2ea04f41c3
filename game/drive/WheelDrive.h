// WheelDrive: the drive, wheel and engine-sound steps shared by the wheeled drive controllers
// (CarControllerTruck, CarControllerCrane, CarControllerEX). Each controller keeps its own fields in
// its own order and its own nested WheelData; these templates work on any of them by field name.
//
//   set-up:      engine pitch, centre of mass, one wheel record per mesh and collider
//   drive step:  steer the front colliders, drive or brake the rear ones, hand brake on top
//   wheel step:  seat every mesh on its ground contact, spin it by the collider's rpm, steer it
//   sound step:  bend the engine pitch toward the idle or the working pitch
#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"
#include "game/hud/UISpeedTractor.h"

namespace sw {

// The fields every controller's nested WheelData has: one visible wheel and its collider.
struct WheelRecord {
    Ref<Transform> wheelTransform;  // the visible wheel mesh
    Ref<WheelCollider> col;
    Vec3 wheelStartPos;     // the mesh's local position when the record was made
    float rotation = 0.0f;  // accumulated spin, degrees in [0, 360)
};

struct WheelDrive {
    // Engine pitch while the throttle is held and after it is let go, and how fast it gets there (per second).
    static constexpr float kWorkingPitchRate = 0.8f;
    static constexpr float kIdlePitchRate = 1.5f;
    // The speed read-out's scale, world units per second.
    static constexpr float kSpeedMin = 0.0f;
    static constexpr float kSpeedMax = 29.0f;
    static constexpr float kDegreesPerRevolution = 360.0f;
    static constexpr float kSecondsPerMinute = 60.0f;
    // Wheel meshes are modelled with their axle along y; this roll lays the axle along x.
    static constexpr float kWheelMeshRoll = 90.0f;

    // A new record for a mesh and its collider, remembering the mesh's local position now.
    template <class Record>
    [[nodiscard]] static Record setupWheel(const Ref<Transform>& wheel, const Ref<WheelCollider>& col) {
        Record r;
        r.wheelTransform = wheel;
        r.col = col;
        r.wheelStartPos = wheel ? wheel->localPosition() : Vec3{};
        r.rotation = 0.0f;
        return r;
    }

    // Set-up when the controller starts: engine pitch, centre of mass, the wheel records.
    template <class Car>
    static void setUp(Car& car, bool startEngineSound) {
        if (AudioSource* engine = car.audioSourceCar.get()) {
            engine->pitch = car.startPitch;
            if (startEngineSound) engine->play();
        }
        if (Rigidbody* body = car.rg.get(); body && car.COM) body->setCenterOfMass(car.COM->localPosition());
        if (car.wheelsF.size() != car.WColForward.size() || car.wheelsB.size() != car.WColBack.size())
            car.log().error(std::string(car.typeName()) + " on '" + car.gameObject().path() +
                            "': wheel meshes and colliders differ in number (front " +
                            std::to_string(car.wheelsF.size()) + " / " + std::to_string(car.WColForward.size()) +
                            ", rear " + std::to_string(car.wheelsB.size()) + " / " +
                            std::to_string(car.WColBack.size()) + "); only the pairs are driven on screen");
        car.wheels.clear();
        car.wheels.reserve(car.WColForward.size() + car.WColBack.size());
        const std::size_t front = std::min(car.wheelsF.size(), car.WColForward.size());
        for (std::size_t i = 0; i < front; ++i) car.wheels.push_back(car.SetupWheels(car.wheelsF[i], car.WColForward[i]));
        const std::size_t rear = std::min(car.wheelsB.size(), car.WColBack.size());
        for (std::size_t j = 0; j < rear; ++j) car.wheels.push_back(car.SetupWheels(car.wheelsB[j], car.WColBack[j]));
    }

    // Steer angles and torques for one physics step from the throttle and steering inputs in [-1, 1].
    template <class Car>
    static void carMove(Car& car, float accel, float steer, KeyCode handBrake) {
        for (const Ref<WheelCollider>& front : car.WColForward)
            if (WheelCollider* w = front.get()) w->steerAngle = car.maxSteer * steer;
        for (const Ref<WheelCollider>& rear : car.WColBack) {
            WheelCollider* w = rear.get();
            if (!w) continue;
            if (accel != 0.0f) {
                w->brakeTorque = 0.0f;
                w->motorTorque = car.maxAccel * accel;
            } else {
                w->brakeTorque = car.braking_on_the_go;  // the motor torque keeps its last command
            }
        }
        const Input& input = car.input();
        if (input.getKey(handBrake)) {
            for (const Ref<WheelCollider>& rear : car.WColBack)
                if (WheelCollider* w = rear.get()) w->brakeTorque = car.maxBrake;
        } else if (input.getKeyUp(handBrake)) {
            for (const Ref<WheelCollider>& rear : car.WColBack)
                if (WheelCollider* w = rear.get()) {
                    w->brakeTorque = 0.0f;
                    w->motorTorque = car.maxAccel * accel;
                }
        }
        car.starSCar = accel;
    }

    // Leaves the wheels of a controller that stops driving (disabled, or the carrier blocked) with no
    // motor torque and the hand brake on, so the vehicle slows and stops instead of keeping its
    // last drive. Call when the controller stops writing torques.
    template <class Car>
    static void park(Car& car) {
        for (const Ref<WheelCollider>& front : car.WColForward)
            if (WheelCollider* w = front.get()) w->motorTorque = 0.0f;
        for (const Ref<WheelCollider>& rear : car.WColBack)
            if (WheelCollider* w = rear.get()) {
                w->motorTorque = 0.0f;
                w->brakeTorque = car.maxBrake;
            }
    }

    // Seats and spins every wheel mesh; reports the speed afterwards when asked.
    template <class Car>
    static void updateWheels(Car& car, bool reportSpeed) {
        const float step = car.time().fixedDeltaTime();
        const Vec3 up = car.transform().up();
        for (auto& record : car.wheels) {
            Transform* mesh = record.wheelTransform.get();
            WheelCollider* col = record.col.get();
            if (!mesh || !col) continue;
            Vec3 p = mesh->localPosition();
            WheelHit hit;
            if (col->getGroundHit(hit)) {
                const float height = dot(mesh->position() - hit.point, up);
                p.y -= height - car.wheelRadius;
            } else {
                p.y = record.wheelStartPos.y - car.wheelOffset;
            }
            mesh->setLocalPosition(p);
            record.rotation =
                wrapAngle360(record.rotation + step * col->rpm() * kDegreesPerRevolution / kSecondsPerMinute);
            mesh->setLocalRotation(Quat::euler(record.rotation, col->steerAngle, kWheelMeshRoll));
        }
        if (reportSpeed) showSpeed(car);
    }

    // One frame of the engine pitch toward the working pitch (throttle held) or the idle pitch.
    template <class Car>
    static void soundCar(Car& car) {
        AudioSource* engine = car.audioSourceCar.get();
        if (!engine) return;
        const bool working = car.starSCar != 0.0f;
        const float target = working ? car.maxPitch : car.minPitch;
        const float rate = working ? kWorkingPitchRate : kIdlePitchRate;
        engine->pitch = lerpClamped(engine->pitch, target, car.time().deltaTime() * rate);
    }

    // Feeds the speed read-out with the body's speed.
    template <class Car>
    static void showSpeed(Car& car) {
        const Rigidbody* body = car.rg.get();
        UISpeedTractor::ShowSpeed(body ? body->velocity().length() : 0.0f, kSpeedMin, kSpeedMax);
    }

    // The horn, once per press of the key while the engine allows it, over what SoundSus plays.
    template <class Car>
    static void horn(Car& car, KeyCode key) {
        if (!car.input().getKeyDown(key) || !car.keyHorn_Bool) return;
        if (AudioSource* source = soundSource(car.SoundSus)) source->playOneShot(car.horn, 1.0f);
    }

    // The audio source on a scene object, or nullptr.
    [[nodiscard]] static AudioSource* soundSource(const Ref<Object>& holder) {
        return holder ? holder->getComponent<AudioSource>() : nullptr;
    }
};

// A wheel record reads as [wheel, collider, start position, spin]; the controller makes it, so it
// cannot be set by name.
template <class W>
struct ValueTraits<W, std::enable_if_t<std::is_base_of_v<WheelRecord, W>>> {
    static FieldType type() {
        FieldType t{FieldKind::List};
        t.element = std::make_shared<FieldType>(FieldKind::Float);
        t.fixedSize = 4;
        return t;
    }
    static Value toValue(const W& r) {
        return Value(Value::List{
            Value(r.wheelTransform ? &r.wheelTransform->gameObject() : static_cast<Object*>(nullptr)),
            Value(static_cast<Component*>(r.col.get())), Value(r.wheelStartPos), Value(r.rotation)});
    }
    static bool fromValue(const Value&, W&, std::string& error) {
        error = "a wheel record is made by its drive controller and cannot be set";
        return false;
    }
};

}  // namespace sw
