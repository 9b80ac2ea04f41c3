// The frame clocks: unscaled and scaled frame time, game time, the fixed step and the time scale.
// One Time belongs to the World, so the time scale survives scene loads.
#pragma once

#include <cstdint>

namespace sw {

// Everything the clocks carry from one frame to the next; a replay restores it to start where the
// recording started.
struct ClockState {
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
};

class Time {
public:
    // Scaled frame time in seconds; inside FixedUpdate and physics it is the fixed step.
    [[nodiscard]] float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    // Real frame time in seconds after the maximum-frame-time clamp, not scaled.
    [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Seconds of scaled game time since the world started.
    [[nodiscard]] double time() const { return time_; }
    // Seconds of real time since the world started (sum of unscaled frame times).
    [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
    // Physics step length in seconds of scaled time (default 0.02).
    [[nodiscard]] float fixedDeltaTime() const { return fixedDeltaTime_; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    // Longest real frame time the clocks accept, in seconds (default 1/3).
    [[nodiscard]] float maximumDeltaTime() const { return maximumDeltaTime_; }
    // Number of frames begun since the world started; the first frame is 1.
    [[nodiscard]] std::int64_t frameCount() const { return frameCount_; }
    [[nodiscard]] bool inFixedStep() const { return inFixedStep_; }

    // 0 freezes the game clock and physics; 1 is real time. Negative values are taken as 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    void setFixedDeltaTime(float seconds);
    void setMaximumDeltaTime(float seconds);

    // Starts a frame of realDt seconds: clamps, scales and advances the clocks. Called by the world.
    void beginFrame(float realDt);
    // The clocks between two frames, and putting them back (replays).
    [[nodiscard]] ClockState state() const;
    void restore(const ClockState& state);
    // Marks the fixed-step part of the frame, during which deltaTime() is the fixed step.
    void setInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace sw
