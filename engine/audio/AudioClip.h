// AudioClip: mono samples in [-1, 1] at a sample rate; clips are synthesised at start-up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resource.h"

namespace sw {

class AudioClip : public Resource {
public:
    static constexpr std::string_view kTypeName = "AudioClip";

    AudioClip(std::string name, std::vector<float> samples, int sampleRate)
        : Resource(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}
    [[nodiscard]] std::string_view resourceType() const override { return kTypeName; }

    [[nodiscard]] const std::vector<float>& samples() const { return samples_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    // Length in seconds at pitch 1.
    [[nodiscard]] float length() const {
        return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_) : 0.0f;
    }

private:
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace sw
