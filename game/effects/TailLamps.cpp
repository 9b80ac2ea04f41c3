/*
 * Works out two flags each frame from the body's speed along its own forward axis and the wheels'
 * motor and brake torques. Both go to show, which stores them and writes the lamps, so the getters
 * and the visible lamps agree. Disabling the component takes the same path with both flags false.
 */
#include "game/effects/TailLamps.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"

namespace sw {

namespace {
// Brake torque (N·m) that counts as the brakes being on rather than a dragging shoe.
constexpr float kBrakeOnTorque = 1.0f;
}  // namespace

void TailLamps::Update() {
    const Rigidbody* rb = body ? body.get() : gameObject().getComponent<Rigidbody>();
    // Only motion along the forward axis counts, so a sideways slide reads as standing. Without a
    // body the speed is 0.
    const float along = rb ? dot(rb->velocity(), rb->transform().forward()) : 0.0f;
    const bool moving = along > movingSpeed || along < -movingSpeed;
    float motor = 0.0f;
    bool brakes = false;
    for (const Ref<WheelCollider>& w : wheels) {
        if (!w) continue;
        motor += w->motorTorque;
        brakes = brakes || w->brakeTorque > kBrakeOnTorque;
    }
    // Rolling forward at 2 m/s with negative motor torque lights the brake lamps alone. Once the
    // speed falls to movingSpeed this test turns false and the reverse test below turns true, so
    // the lamps swap at that threshold.
    const bool against = (motor < 0.0f && along > movingSpeed) || (motor > 0.0f && along < -movingSpeed);
    const bool reverse = along < -movingSpeed || (motor < 0.0f && along <= movingSpeed);
    show((brakes && moving) || against, reverse);
}

void TailLamps::OnDisable() { show(false, false); }

void TailLamps::show(bool brake, bool reverse) {
    braking_ = brake;
    reversing_ = reverse;
    for (const Ref<MeshRenderer>& r : brakeLamps)
        if (r) r->emission = brake ? brakeGlow : Color::black();
    for (const Ref<MeshRenderer>& r : reverseLamps)
        if (r) r->emission = reverse ? reverseGlow : Color::black();
    for (const Ref<Light>& l : reverseLights)
        if (l) l->setEnabled(reverse);
}

void TailLamps::reflect(TypeBuilder<TailLamps>& t) {
    t.field("body", &TailLamps::body)
        .field("wheels", &TailLamps::wheels)
        .field("brakeLamps", &TailLamps::brakeLamps)
        .field("reverseLamps", &TailLamps::reverseLamps)
        .field("reverseLights", &TailLamps::reverseLights)
        .field("brakeGlow", &TailLamps::brakeGlow)
        .field("reverseGlow", &TailLamps::reverseGlow)
        .field("movingSpeed", &TailLamps::movingSpeed);
}

}  // namespace sw
