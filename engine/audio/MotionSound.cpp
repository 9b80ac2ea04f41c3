/*
 * Sums the motion of the targets since the last frame, scales it by fullSpeed to 0..1 and smooths
 * it into level_, which starts, stops and shapes the source. Start must run first: it stores one
 * pose per target in previous_, and Update does nothing while that list is empty.
 */
#include "engine/audio/MotionSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Reflection.h"

namespace sw {

// An index past the list or an empty reference falls back to this object, so an empty targets list
// still measures something.
Transform& MotionSound::targetAt(std::size_t i) const {
    if (i < targets.size() && targets[i]) return *targets[i];
    return transform();
}

// The local measures leave out a parent's movement: a rod carried along by its machine adds
// nothing until it slides.
MotionSound::Pose MotionSound::poseOf(const Transform& t) const {
    if (measure == MotionMeasure::World || measure == MotionMeasure::Reversing) return {t.position(), t.rotation()};
    return {t.localPosition(), t.localRotation()};
}

AudioSource* MotionSound::player() const {
    if (source) return source.get();
    return gameObject().getComponent<AudioSource>();
}

void MotionSound::Start() {
    previous_.clear();
    const std::size_t count = std::max<std::size_t>(targets.size(), 1);
    for (std::size_t i = 0; i < count; ++i) previous_.push_back(poseOf(targetAt(i)));
    level_ = 0.0f;
}

void MotionSound::Update() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f || previous_.empty()) return;
    float motion = 0.0f;
    // Runs over the stored poses, so the number of targets measured is fixed in Start.
    for (std::size_t i = 0; i < previous_.size(); ++i) {
        const Transform& t = targetAt(i);
        const Pose now = poseOf(t);
        const Vec3 moved = now.position - previous_[i].position;
        switch (measure) {
            case MotionMeasure::Local:
                motion += moved.length() / dt + angleBetween(now.rotation, previous_[i].rotation) * kDegToRad / dt;
                break;
            case MotionMeasure::LocalHeight: motion += std::fabs(moved.y) / dt; break;
            case MotionMeasure::World: motion += moved.length() / dt; break;
            // Only the part of the step against forward counts: 0.1 m backwards in 0.05 s adds 2,
            // forwards adds 0.
            case MotionMeasure::Reversing: motion += std::max(0.0f, -dot(moved, t.forward())) / dt; break;
        }
        previous_[i] = now;
    }
    const float target = std::clamp(motion / std::max(fullSpeed, 1e-4f), 0.0f, 1.0f);
    level_ += (target - level_) * std::clamp(response * dt, 0.0f, 1.0f);

    AudioSource* s = player();
    if (!s) return;
    if (level_ < threshold) {
        if (s->isPlaying()) s->stop();
        return;
    }
    if (!s->isPlaying()) s->play();
    // With the default settings level 0.5 gives volume 0.3 and pitch 1.05.
    s->volume = maxVolume * level_;
    s->pitch = minPitch + (maxPitch - minPitch) * level_;
}

// Zeroing the level makes the sound build up from silence when Update runs again.
void MotionSound::OnDisable() {
    level_ = 0.0f;
    if (AudioSource* s = player(); s && s->isPlaying()) s->stop();
}

void MotionSound::reflect(TypeBuilder<MotionSound>& t) {
    t.field("targets", &MotionSound::targets)
        .field("source", &MotionSound::source)
        .field("measure", &MotionSound::measure)
        .field("fullSpeed", &MotionSound::fullSpeed)
        .field("threshold", &MotionSound::threshold)
        .field("maxVolume", &MotionSound::maxVolume)
        .field("minPitch", &MotionSound::minPitch)
        .field("maxPitch", &MotionSound::maxPitch)
        .field("response", &MotionSound::response);
}

}  // namespace sw
