/*
 * Advances the frame clocks and saves or restores their state. beginFrame() derives both frame
 * times from one real duration and adds them to the running totals.
 */
#include "engine/core/Time.h"

#include <cassert>

namespace sw {

void Time::setFixedDeltaTime(float seconds) {
    // World::frame() subtracts this step from its accumulator, so only a positive value makes
    // progress.
    assert(seconds > 0.0f && "the fixed step must be positive");
    fixedDeltaTime_ = seconds;
}

void Time::setMaximumDeltaTime(float seconds) {
    assert(seconds > 0.0f && "the maximum frame time must be positive");
    maximumDeltaTime_ = seconds;
}

// With a maximum of 1/3 and a time scale of 0.5, a 0.5 s frame counts as 0.333 s unscaled and
// 0.167 s scaled.
void Time::beginFrame(float realDt) {
    if (!(realDt >= 0.0f)) realDt = 0.0f;  // also catches NaN
    unscaledDeltaTime_ = realDt > maximumDeltaTime_ ? maximumDeltaTime_ : realDt;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

ClockState Time::state() const {
    return ClockState{time_, unscaledTime_, frameCount_, timeScale_, fixedDeltaTime_, maximumDeltaTime_};
}

void Time::restore(const ClockState& state) {
    time_ = state.time;
    unscaledTime_ = state.unscaledTime;
    frameCount_ = state.frameCount;
    setTimeScale(state.timeScale);
    setFixedDeltaTime(state.fixedDeltaTime);
    setMaximumDeltaTime(state.maximumDeltaTime);
}

}  // namespace sw
