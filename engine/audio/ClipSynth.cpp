#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ResourceLibrary.h"

namespace sw::clipsynth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSampleRate);

std::vector<float> silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f); }

float timeOf(std::size_t i) { return static_cast<float>(i) / kRate; }

// A small deterministic noise source, so every start-up makes the same sounds.
class Noise {
public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_ = 22222u;
};

// Scales the clip so its loudest sample reaches peak.
void normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0.0f)
        for (float& v : s) v *= peak / m;
}

// Short linear fades at both ends, so one-shots start and stop without a click.
void fadeEnds(std::vector<float>& s, float seconds = 0.005f) {
    const std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// Adds a tone of frequency hz from start for length seconds with an attack / release envelope.
void addTone(std::vector<float>& s, float hz, float start, float length, float amplitude, float attack = 0.01f,
             float release = 0.05f, int harmonics = 1) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t k = 0; k < count && first + k < s.size(); ++k) {
        const float t = timeOf(k);
        const float env = std::min({1.0f, t / attack, (length - t) / release});
        float v = 0.0f;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(kTwoPi * hz * static_cast<float>(h) * t) / static_cast<float>(h * h);
        s[first + k] += amplitude * std::max(env, 0.0f) * v;
    }
}

}  // namespace

std::vector<float> engineLoop() {
    // One second holding whole numbers of cycles: a 30 Hz firing rhythm of decaying pulses over a
    // low rumble. Every partial is a multiple of 1 Hz, so the loop is seamless.
    std::vector<float> s = silence(1.0f);
    constexpr float kFiring = 30.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float phase = std::fmod(t * kFiring, 1.0f);
        const float pulse = std::exp(-phase * 6.0f) * std::sin(kTwoPi * 90.0f * t);
        const float rumble = 0.6f * std::sin(kTwoPi * 30.0f * t) + 0.3f * std::sin(kTwoPi * 60.0f * t + 0.5f) +
                             0.15f * std::sin(kTwoPi * 150.0f * t + 1.3f) + 0.08f * std::sin(kTwoPi * 240.0f * t);
        s[i] = pulse + rumble;
    }
    normalise(s, 0.7f);
    return s;
}

std::vector<float> starter() {
    std::vector<float> s = silence(1.3f);
    Noise noise;
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        if (t < 0.8f) {
            // The starter motor whines while the engine turns over in uneven chugs.
            const float chug = 0.5f + 0.5f * std::sin(kTwoPi * 9.0f * t);
            s[i] = 0.35f * std::sin(kTwoPi * (220.0f + 60.0f * t) * t) * chug + 0.2f * noise.next() * chug;
        } else {
            // The engine catches: the firing rhythm speeds up and settles.
            const float firing = 18.0f + 20.0f * std::min((t - 0.8f) / 0.3f, 1.0f);
            phase += firing / kRate;
            const float pulse = std::exp(-std::fmod(phase, 1.0f) * 5.0f);
            s[i] = pulse * std::sin(kTwoPi * 90.0f * t) + 0.4f * std::sin(kTwoPi * firing * t);
            s[i] *= std::min(1.0f, (1.3f - t) / 0.15f);
        }
    }
    normalise(s, 0.8f);
    fadeEnds(s);
    return s;
}

std::vector<float> engineStop() {
    std::vector<float> s = silence(0.9f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float firing = 30.0f * std::exp(-t * 2.5f) + 3.0f;
        phase += firing / kRate;
        const float pulse = std::exp(-std::fmod(phase, 1.0f) * 5.0f);
        s[i] = (pulse * std::sin(kTwoPi * 80.0f * t) + 0.5f * std::sin(kTwoPi * phase)) * std::exp(-t * 3.0f);
    }
    normalise(s, 0.7f);
    fadeEnds(s);
    return s;
}

std::vector<float> horn() {
    std::vector<float> s = silence(0.7f);
    addTone(s, 370.0f, 0.0f, 0.7f, 1.0f, 0.02f, 0.08f, 5);
    addTone(s, 466.0f, 0.0f, 0.7f, 0.8f, 0.02f, 0.08f, 5);
    normalise(s, 0.8f);
    return s;
}

std::vector<float> indicatorTick() {
    std::vector<float> s = silence(0.05f);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        s[i] = (std::sin(kTwoPi * 2200.0f * t) + 0.5f * noise.next()) * std::exp(-t * 150.0f);
    }
    normalise(s, 0.6f);
    fadeEnds(s, 0.001f);
    return s;
}

std::vector<float> door() {
    std::vector<float> s = silence(0.45f);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        s[i] = std::sin(kTwoPi * 75.0f * t) * std::exp(-t * 12.0f) + 0.4f * noise.next() * std::exp(-t * 40.0f) +
               0.2f * std::sin(kTwoPi * 520.0f * t) * std::exp(-t * 25.0f);
    }
    normalise(s, 0.8f);
    fadeEnds(s, 0.002f);
    return s;
}

std::vector<float> coupling() {
    std::vector<float> s = silence(0.4f);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float ring = std::sin(kTwoPi * 1250.0f * t) + 0.7f * std::sin(kTwoPi * 1870.0f * t) +
                           0.4f * std::sin(kTwoPi * 3100.0f * t);
        s[i] = ring * std::exp(-t * 14.0f) + 0.6f * noise.next() * std::exp(-t * 60.0f) +
               0.5f * std::sin(kTwoPi * 110.0f * t) * std::exp(-t * 20.0f);
    }
    normalise(s, 0.8f);
    fadeEnds(s, 0.002f);
    return s;
}

std::vector<float> suspensionMotor() {
    // Half a second of an electro-hydraulic pump: whole cycles of 2 Hz multiples, seamless.
    std::vector<float> s = silence(0.5f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float wobble = 1.0f + 0.2f * std::sin(kTwoPi * 12.0f * t);
        s[i] = wobble * (std::sin(kTwoPi * 180.0f * t) + 0.5f * std::sin(kTwoPi * 360.0f * t) +
                         0.25f * std::sin(kTwoPi * 540.0f * t) + 0.3f * std::sin(kTwoPi * 60.0f * t));
    }
    normalise(s, 0.6f);
    return s;
}

std::vector<float> suspensionStop() {
    std::vector<float> s = silence(0.35f);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float fall = 180.0f * std::exp(-t * 6.0f) + 40.0f;
        s[i] = std::sin(kTwoPi * fall * t) * std::exp(-t * 8.0f) + 0.3f * noise.next() * std::exp(-t * 30.0f);
    }
    normalise(s, 0.6f);
    fadeEnds(s);
    return s;
}

std::vector<float> alarm() {
    std::vector<float> s = silence(0.8f);
    for (int beep = 0; beep < 3; ++beep) addTone(s, 880.0f, 0.25f * static_cast<float>(beep), 0.15f, 1.0f, 0.005f, 0.01f, 3);
    normalise(s, 0.7f);
    return s;
}

std::vector<float> success() {
    std::vector<float> s = silence(1.1f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C E G C
    for (int i = 0; i < 4; ++i) addTone(s, notes[i], 0.12f * static_cast<float>(i), 1.1f - 0.12f * static_cast<float>(i), 0.6f, 0.01f, 0.5f, 3);
    normalise(s, 0.7f);
    fadeEnds(s);
    return s;
}

std::vector<float> failure() {
    std::vector<float> s = silence(1.1f);
    const float notes[] = {392.0f, 369.99f, 349.23f, 293.66f};  // G F# F D, falling
    for (int i = 0; i < 4; ++i) addTone(s, notes[i], 0.22f * static_cast<float>(i), 0.3f + (i == 3 ? 0.2f : 0.0f), 0.7f, 0.01f, 0.1f, 4);
    normalise(s, 0.7f);
    fadeEnds(s);
    return s;
}

std::vector<float> menuMusic() {
    // Eight seconds at 120 beats per minute: four bars of C, A minor, F and G, each a soft pad with
    // a bass note and a simple melody on top. Every note fades out inside its bar, so the loop
    // joins where the sound has died away and does not click.
    constexpr float kBeat = 0.5f;
    std::vector<float> s = silence(8.0f);
    const float chords[4][3] = {{261.63f, 329.63f, 392.0f}, {220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f},
                                {196.0f, 246.94f, 293.66f}};
    const float melody[16] = {659.25f, 783.99f, 659.25f, 523.25f, 659.25f, 523.25f, 440.0f, 523.25f,
                              440.0f,  523.25f, 698.46f, 659.25f, 587.33f, 493.88f, 587.33f, 783.99f};
    for (int bar = 0; bar < 4; ++bar) {
        const float start = static_cast<float>(bar) * 4.0f * kBeat;
        for (float hz : chords[bar]) addTone(s, hz, start + 0.01f, 4.0f * kBeat - 0.03f, 0.25f, 0.3f, 0.6f, 2);
        addTone(s, chords[bar][0] * 0.5f, start + 0.01f, 4.0f * kBeat - 0.03f, 0.3f, 0.05f, 0.5f, 2);
        for (int beat = 0; beat < 4; ++beat)
            addTone(s, melody[bar * 4 + beat], start + static_cast<float>(beat) * kBeat + 0.01f, kBeat * 0.9f, 0.2f,
                    0.01f, 0.3f, 3);
    }
    normalise(s, 0.35f);
    return s;
}

std::vector<float> engineNote(int firingHz, int bodyHz, float roughness, int whistleHz) {
    std::vector<float> s = silence(1.0f);
    Noise noise;
    const float firing = static_cast<float>(firingHz), body = static_cast<float>(bodyHz);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float phase = std::fmod(t * firing, 1.0f);
        // Each firing is a decaying knock at the body resonance; roughness adds combustion noise.
        const float knock = std::exp(-phase * 7.0f);
        const float pulse = knock * (std::sin(kTwoPi * body * t) + roughness * noise.next());
        const float rumble = 0.55f * std::sin(kTwoPi * firing * t) + 0.25f * std::sin(kTwoPi * 2.0f * firing * t + 0.7f) +
                             0.1f * std::sin(kTwoPi * 0.5f * firing * t);
        const float whistle = whistleHz > 0 ? 0.06f * std::sin(kTwoPi * static_cast<float>(whistleHz) * t) : 0.0f;
        s[i] = pulse + rumble + whistle;
    }
    normalise(s, 0.7f);
    return s;
}

namespace {

// Makes a loop of n samples from n + fade: the extra tail is cross-faded into the start, so noise
// (which repeats by itself nowhere) joins without a click.
std::vector<float> loopByCrossfade(const std::vector<float>& raw, std::size_t fade) {
    const std::size_t n = raw.size() - fade;
    std::vector<float> s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = raw[i] * g + raw[n + i] * (1.0f - g);
    }
    return s;
}

}  // namespace

std::vector<float> hydraulicWhine() {
    const std::size_t fade = static_cast<std::size_t>(0.05f * kRate);
    std::vector<float> raw(static_cast<std::size_t>(kRate) + fade);
    Noise noise;
    float hiss = 0.0f;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float t = timeOf(i);
        // Gear pump: a tooth tone with harmonics, its level trembling 6 times a second; oil hiss low-passed.
        const float tremble = 0.85f + 0.15f * std::sin(kTwoPi * 6.0f * t);
        const float pump = 0.5f * std::sin(kTwoPi * 310.0f * t) + 0.25f * std::sin(kTwoPi * 620.0f * t + 0.4f) +
                           0.12f * std::sin(kTwoPi * 930.0f * t + 1.1f);
        hiss += (noise.next() - hiss) * 0.25f;
        raw[i] = pump * tremble + 0.5f * hiss;
    }
    std::vector<float> s = loopByCrossfade(raw, fade);
    normalise(s, 0.5f);
    return s;
}

std::vector<float> winchWhine() {
    std::vector<float> s = silence(1.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float gear = 0.5f * std::sin(kTwoPi * 180.0f * t) + 0.3f * std::sin(kTwoPi * 540.0f * t) + 0.15f * std::sin(kTwoPi * 1080.0f * t);
        const float ratchet = std::exp(-std::fmod(t * 12.0f, 1.0f) * 30.0f) * std::sin(kTwoPi * 2400.0f * t);
        s[i] = gear + 0.4f * ratchet;
    }
    normalise(s, 0.5f);
    return s;
}

std::vector<float> tyresOnGravel() {
    const std::size_t fade = static_cast<std::size_t>(0.08f * kRate);
    std::vector<float> raw(static_cast<std::size_t>(kRate) + fade);
    Noise noise;
    float rumble = 0.0f, grain = 0.0f;
    for (float& v : raw) {
        // A low road rumble plus stones cracking under the tread at random.
        rumble += (noise.next() - rumble) * 0.03f;
        const float crack = noise.next();
        grain = crack > 0.985f ? crack : grain * 0.8f;
        v = 2.0f * rumble + 0.6f * grain * noise.next();
    }
    std::vector<float> s = loopByCrossfade(raw, fade);
    normalise(s, 0.5f);
    return s;
}

std::vector<float> siteAmbience() {
    // Eight seconds of open air: wind that swells and drops, a far-off machine droning, and now and
    // then a bird; looped by a crossfade.
    constexpr float kSeconds = 8.0f;
    const std::size_t fade = static_cast<std::size_t>(0.5f * kRate);
    std::vector<float> raw(static_cast<std::size_t>(kSeconds * kRate) + fade);
    Noise noise;
    float wind = 0.0f, windLow = 0.0f;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float t = timeOf(i);
        wind += (noise.next() - wind) * 0.05f;
        windLow += (wind - windLow) * 0.02f;
        const float gust = 0.55f + 0.45f * std::sin(kTwoPi * t / kSeconds * 2.0f) * std::sin(kTwoPi * t / kSeconds * 3.0f + 1.0f);
        const float drone = 0.08f * std::sin(kTwoPi * 48.0f * t) * (0.7f + 0.3f * std::sin(kTwoPi * 0.25f * t));
        raw[i] = 3.0f * windLow * gust + drone;
    }
    std::vector<float> s = loopByCrossfade(raw, fade);
    // Birds: two short falling chirps at fixed moments, clear of the crossfade.
    for (float at : {1.3f, 1.45f, 5.2f}) {
        const auto first = static_cast<std::size_t>(at * kRate);
        const auto count = static_cast<std::size_t>(0.09f * kRate);
        for (std::size_t k = 0; k < count && first + k < s.size(); ++k) {
            const float t = timeOf(k);
            const float env = std::sin(std::numbers::pi_v<float> * t / 0.09f);
            s[first + k] += 0.12f * env * std::sin(kTwoPi * (3400.0f - 9000.0f * t) * t);
        }
    }
    normalise(s, 0.45f);
    return s;
}

std::vector<float> reverseBeep() {
    std::vector<float> s = silence(1.0f);
    addTone(s, 1100.0f, 0.0f, 0.45f, 0.5f, 0.005f, 0.01f, 2);
    normalise(s, 0.6f);
    return s;
}

std::vector<float> click() {
    std::vector<float> s = silence(0.04f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        s[i] = std::exp(-t * 180.0f) * std::sin(kTwoPi * 1800.0f * t) + 0.5f * std::exp(-t * 400.0f) * std::sin(kTwoPi * 4200.0f * t);
    }
    normalise(s, 0.5f);
    fadeEnds(s, 0.002f);
    return s;
}

}  // namespace sw::clipsynth

namespace sw {

void addDefaultClips(ResourceLibrary& library) {
    using namespace clipsynth;
    const std::pair<std::string_view, std::vector<float> (*)()> clips[] = {
        {kEngine, engineLoop}, {kStarter, starter}, {kStop, engineStop}, {kHorn, horn},
        {kIndicator, indicatorTick}, {kDoor, door}, {kCoupling, coupling}, {kSuspension, suspensionMotor},
        {kSuspensionStop, suspensionStop}, {kAlarm, alarm}, {kSuccess, success}, {kFailure, failure},
        {kMusic, menuMusic}, {kHydraulic, hydraulicWhine}, {kWinch, winchWhine}, {kTyres, tyresOnGravel},
        {kReverseBeep, reverseBeep}, {kClick, click}, {kAmbience, siteAmbience},
        {kEngineDiesel, [] { return engineNote(25, 70, 0.35f, 0); }},
        {kEngineSmall, [] { return engineNote(42, 130, 0.2f, 0); }},
        {kEngineTractor, [] { return engineNote(18, 55, 0.5f, 0); }},
        {kEngineLoader, [] { return engineNote(32, 95, 0.3f, 2600); }},
    };
    // Made on first use: a run synthesises only the clips its scenes refer to.
    for (const auto& [name, make] : clips)
        library.addLazy<AudioClip>(std::string(name), [name = std::string(name), make = make] {
            return std::make_unique<AudioClip>(name, make(), kSampleRate);
        });
}

}  // namespace sw
