/*
 * Works out two loads each frame, one from the note's pitch and one from the mover's speed, and
 * lets the larger drive the volume through the smoothed load_. Start records the first position,
 * which Update needs as the point to measure from. The pitch is only read.
 */
#include "engine/audio/EngineLoad.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"

namespace sw {

AudioSource* EngineLoad::player() const {
    if (source) return source.get();
    return gameObject().getComponent<AudioSource>();
}

const Transform& EngineLoad::mover() const { return body ? *body : transform(); }

void EngineLoad::Start() {
    previous_ = mover().position();
    load_ = 0.0f;
    if (AudioSource* s = player()) s->volume = idleVolume;
}

void EngineLoad::Update() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    const Vec3 now = mover().position();
    const float speed = (now - previous_).length() / dt;
    // Stored before the player check, so a source found later does not meet a stale position.
    previous_ = now;
    AudioSource* s = player();
    if (!s) return;
    const float span = fullPitch - idlePitch;
    // With the default 1.0 and 1.8, a pitch of 1.4 gives 0.5; equal or reversed pitches give 0
    // instead of a division.
    const float byPitch = span > 1e-4f ? std::clamp((s->pitch - idlePitch) / span, 0.0f, 1.0f) : 0.0f;
    const float bySpeed = std::clamp(speed / std::max(fullSpeed, 1e-4f), 0.0f, 1.0f);
    // The step is capped at 1, so a long frame lands on the target and not past it.
    load_ += (std::max(byPitch, bySpeed) - load_) * std::clamp(response * dt, 0.0f, 1.0f);
    s->volume = idleVolume + (fullVolume - idleVolume) * load_;
}

void EngineLoad::reflect(TypeBuilder<EngineLoad>& t) {
    t.field("source", &EngineLoad::source)
        .field("body", &EngineLoad::body)
        .field("idlePitch", &EngineLoad::idlePitch)
        .field("fullPitch", &EngineLoad::fullPitch)
        .field("fullSpeed", &EngineLoad::fullSpeed)
        .field("idleVolume", &EngineLoad::idleVolume)
        .field("fullVolume", &EngineLoad::fullVolume)
        .field("response", &EngineLoad::response)
        .privateField("load", &EngineLoad::load_);
}

}  // namespace sw
