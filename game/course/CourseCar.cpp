/*
 * Turns the input axes into wheel torques and steering at each physics step, and shows the result
 * each frame through the engine pitch and the wheel meshes. FixedUpdate stores the forward speed
 * it measured and Update reuses it for the sound. Enabling starts the engine sound, and disabling
 * leaves the wheels braked until FixedUpdate runs again and overwrites every torque.
 */
#include "game/course/CourseCar.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"

namespace sw {

namespace {

// Below this speed (m/s) a car counts as standing: the axis then drives either way.
constexpr float kStandingSpeed = 0.5f;
// At top speed the wheels turn this share of maxSteer.
constexpr float kSteerAtTopSpeed = 0.4f;
// Wheel meshes are cylinders with their axle along y; this roll (degrees) lays it along x.
constexpr float kWheelMeshRoll = 90.0f;

}  // namespace

float CourseCar::forwardSpeed() const {
    const Rigidbody* rb = body.get();
    return rb ? dot(rb->velocity(), transform().forward()) : 0.0f;
}

void CourseCar::OnEnable() {
    if (AudioSource* e = engine.get()) {
        e->pitch = idlePitch;
        e->play();
    }
}

void CourseCar::Start() {
    // Covers an engine reference that was still unset in OnEnable; the isPlaying test keeps a
    // sound already started from being started again.
    if (AudioSource* e = engine.get(); e && !e->isPlaying()) OnEnable();
}

void CourseCar::OnDisable() {
    park();
    if (AudioSource* e = engine.get()) e->stop();
}

// The brakes must be written here because FixedUpdate no longer runs once the component is off,
// and the wheels would keep their last torque. The steering angle stays as it was.
void CourseCar::park() {
    for (const auto& list : {&steered, &driven})
        for (const Ref<WheelCollider>& w : *list)
            if (WheelCollider* c = w.get()) {
                c->motorTorque = 0.0f;
                c->brakeTorque = brakeTorque;
            }
}

void CourseCar::FixedUpdate() {
    const Input& in = input();
    const float throttle = std::clamp(in.getAxis("Vertical"), -1.0f, 1.0f);
    const float steer = std::clamp(in.getAxis("Horizontal"), -1.0f, 1.0f);
    speed = forwardSpeed();
    const float speedShare = std::min(1.0f, std::fabs(speed) / std::max(topSpeed, 0.1f));
    // At 12.5 of 25 m/s the share is 0.5 and the factor 0.7, so full lock is 22.4 degrees instead
    // of 32; from top speed on it stays at 12.8.
    const float steerAngle = steer * maxSteer * lerpClamped(1.0f, kSteerAtTopSpeed, speedShare);

    float motor = 0.0f;
    float brake = 0.0f;
    if (throttle > 0.0f) {
        // Full reverse at 10 m/s brakes with 3000 until the speed falls to 0.5, then drives with
        // -900 until -6 m/s is reached. Beyond the limit both values stay 0 and the car coasts, as
        // it does with no throttle.
        if (speed < -kStandingSpeed) brake = throttle * brakeTorque;
        else if (speed < topSpeed) motor = throttle * motorTorque;
    } else if (throttle < 0.0f) {
        if (speed > kStandingSpeed) brake = -throttle * brakeTorque;
        else if (speed > -reverseSpeed) motor = throttle * motorTorque;
    }
    const bool handBrake = in.getKey(handBrakeKey);
    for (const Ref<WheelCollider>& w : steered)
        if (WheelCollider* c = w.get()) {
            c->steerAngle = steerAngle;
            c->motorTorque = 0.0f;
            c->brakeTorque = brake;
        }
    for (const Ref<WheelCollider>& w : driven)
        if (WheelCollider* c = w.get()) {
            // Motor torque is cut so that it does not work against the hand brake, which replaces
            // the foot brake on these wheels.
            c->motorTorque = handBrake ? 0.0f : motor;
            c->brakeTorque = handBrake ? handBrakeTorque : brake;
        }
}

void CourseCar::Update() {
    if (AudioSource* e = engine.get())
        e->pitch = lerpClamped(idlePitch, topPitch, std::fabs(speed) / std::max(topSpeed, 0.1f));
    std::size_t i = 0;
    for (const auto& list : {&steered, &driven})
        for (const Ref<WheelCollider>& w : *list) {
            Transform* mesh = i < wheelMeshes.size() ? wheelMeshes[i].get() : nullptr;
            // Counted before the skip below, so a missing wheel or mesh does not shift the later
            // pairs: with two steered wheels, mesh 2 belongs to the first driven one.
            ++i;
            WheelCollider* c = w.get();
            if (!mesh || !c) continue;
            Vec3 p;
            Quat q;
            c->getWorldPose(p, q);
            // The roll is on the right, so it turns the mesh in its own frame before the wheel's
            // pose applies.
            mesh->setPositionAndRotation(p, q * Quat::euler(0.0f, 0.0f, kWheelMeshRoll));
        }
}

void CourseCar::reflect(TypeBuilder<CourseCar>& t) {
    t.field("body", &CourseCar::body)
        .field("steered", &CourseCar::steered)
        .field("driven", &CourseCar::driven)
        .field("wheelMeshes", &CourseCar::wheelMeshes)
        .field("engine", &CourseCar::engine)
        .field("motorTorque", &CourseCar::motorTorque)
        .field("brakeTorque", &CourseCar::brakeTorque)
        .field("handBrakeTorque", &CourseCar::handBrakeTorque)
        .field("maxSteer", &CourseCar::maxSteer)
        .field("topSpeed", &CourseCar::topSpeed)
        .field("reverseSpeed", &CourseCar::reverseSpeed)
        .field("idlePitch", &CourseCar::idlePitch)
        .field("topPitch", &CourseCar::topPitch)
        .field("handBrakeKey", &CourseCar::handBrakeKey)
        .privateField("speed", &CourseCar::speed);
}

}  // namespace sw
