/*
 * Scales an emitter's rate by the stronger of two shares, one from the tyre's surface speed and
 * one from its slip, then by the quality preset. A missing or airborne wheel switches emission off
 * before either share is worked out.
 */
#include "game/effects/WheelDust.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Reflection.h"
#include "game/effects/EffectQuality.h"

namespace sw {

namespace {
constexpr float kSecondsPerMinute = 60.0f;
}  // namespace

ParticleEmitter* WheelDust::target() const {
    if (emitter) return emitter.get();
    return gameObject().getComponent<ParticleEmitter>();
}

void WheelDust::Update() {
    ParticleEmitter* e = target();
    if (!e) return;
    WheelHit hit;
    if (!wheel || !wheel->isGrounded() || !wheel->getGroundHit(hit)) {
        e->emitting = false;
        return;
    }
    // The tyre's surface speed: what it throws up, whether the machine moves or the wheel spins.
    const float surface = std::fabs(wheel->rpm()) * 2.0f * std::numbers::pi_v<float> * wheel->radius / kSecondsPerMinute;
    // At 60 rpm a wheel of radius 0.5 m has a surface speed of about 3.14 m/s, which with the
    // default limits gives (3.14 - 1) / 5, or about 0.43.
    const float bySpeed = std::clamp((surface - minSpeed) / std::max(fullSpeed - minSpeed, 1e-3f), 0.0f, 1.0f);
    // Slip up to 1 adds nothing, 1.5 gives half and 2 or more gives the full share.
    const float bySlip = std::clamp(std::max(std::fabs(hit.forwardSlip), std::fabs(hit.sidewaysSlip)) - 1.0f, 0.0f, 1.0f);
    // Taking the larger share instead of the sum keeps maxRate as the ceiling.
    const float share = std::max(bySpeed, bySlip);
    e->emitting = share > 0.0f;
    e->emissionRate = maxRate * share * particleShare(world());
}

void WheelDust::reflect(TypeBuilder<WheelDust>& t) {
    t.field("emitter", &WheelDust::emitter)
        .field("wheel", &WheelDust::wheel)
        .field("minSpeed", &WheelDust::minSpeed)
        .field("fullSpeed", &WheelDust::fullSpeed)
        .field("maxRate", &WheelDust::maxRate);
}

}  // namespace sw
