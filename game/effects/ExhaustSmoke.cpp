/*
 * Each frame sums the wheels' motor torque, smooths it into a load between 0 and 1, and uses that
 * load to blend the emitter's rate and start colour between their idle and full values. The load
 * carries over from frame to frame, so the smoke lags behind the throttle.
 */
#include "game/effects/ExhaustSmoke.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Reflection.h"
#include "game/effects/EffectQuality.h"

namespace sw {

ParticleEmitter* ExhaustSmoke::target() const {
    if (emitter) return emitter.get();
    return gameObject().getComponent<ParticleEmitter>();
}

void ExhaustSmoke::Update() {
    ParticleEmitter* e = target();
    if (!e) return;
    const bool running = !engineSound || engineSound->isPlaying();
    float torque = 0.0f;
    for (const Ref<WheelCollider>& w : wheels)
        if (w) torque += std::fabs(w->motorTorque);
    // With fullTorque 1000, a summed torque of 500 gives 0.5. The small floor keeps a zero
    // fullTorque from dividing by zero.
    const float wanted = running ? std::clamp(torque / std::max(fullTorque, 1e-3f), 0.0f, 1.0f) : 0.0f;
    // At response 4, a 0.02 s frame closes 8 % of the gap. The clamp stops frames longer than 0.25
    // s from overshooting the target.
    load_ += (wanted - load_) * std::clamp(response * time().deltaTime(), 0.0f, 1.0f);

    e->emitting = running;
    // With the default rates, load 0.5 gives 4 + 26 * 0.5 = 17 particles per second, or 6.8 at the
    // low preset.
    e->emissionRate = running ? (idleRate + (fullRate - idleRate) * load_) * particleShare(world()) : 0.0f;
    auto mix = [this](float a, float b) { return a + (b - a) * load_; };
    e->startColor = {mix(idleColor.r, loadColor.r), mix(idleColor.g, loadColor.g), mix(idleColor.b, loadColor.b),
                     mix(idleColor.a, loadColor.a)};
}

void ExhaustSmoke::reflect(TypeBuilder<ExhaustSmoke>& t) {
    t.field("emitter", &ExhaustSmoke::emitter)
        .field("engineSound", &ExhaustSmoke::engineSound)
        .field("wheels", &ExhaustSmoke::wheels)
        .field("fullTorque", &ExhaustSmoke::fullTorque)
        .field("idleRate", &ExhaustSmoke::idleRate)
        .field("fullRate", &ExhaustSmoke::fullRate)
        .field("response", &ExhaustSmoke::response)
        .field("idleColor", &ExhaustSmoke::idleColor)
        .field("loadColor", &ExhaustSmoke::loadColor);
}

}  // namespace sw
