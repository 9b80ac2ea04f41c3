#include "engine/render/MipChain.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace sw {

namespace {

constexpr int kSrgbChannels = 3;
constexpr float kMaxByte = 255.0f;

// sRGB byte to linear light, once for all 256 values.
const std::array<float, 256>& linearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const float c = static_cast<float>(i) / kMaxByte;
            t[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// Linear light back to an sRGB byte through a table (a power per texel made a 512-pixel texture's
// levels cost several milliseconds); its steps are fine enough to land on the nearest byte but in
// the darkest few.
constexpr int kEncodeSteps = 4096;

const std::array<std::uint8_t, kEncodeSteps + 1>& encodeTable() {
    static const std::array<std::uint8_t, kEncodeSteps + 1> table = [] {
        std::array<std::uint8_t, kEncodeSteps + 1> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const float linear = static_cast<float>(i) / kEncodeSteps;
            const float c = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
            t[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * kMaxByte));
        }
        return t;
    }();
    return table;
}

std::uint8_t toSrgbByte(float linear) {
    const float at = std::clamp(linear, 0.0f, 1.0f) * kEncodeSteps;
    return encodeTable()[static_cast<std::size_t>(at + 0.5f)];
}

void halve(const MipLevel& from, int channels, MipColour colour, MipLevel& to) {
    to.width = std::max(1, from.width / 2);
    to.height = std::max(1, from.height / 2);
    to.pixels.resize(static_cast<std::size_t>(to.width) * static_cast<std::size_t>(to.height) * static_cast<std::size_t>(channels));
    const auto& linear = linearTable();
    const auto at = [&](int x, int y, int c) {
        const std::size_t i = (static_cast<std::size_t>(std::min(y, from.height - 1)) * static_cast<std::size_t>(from.width) +
                               static_cast<std::size_t>(std::min(x, from.width - 1))) *
                                  static_cast<std::size_t>(channels) +
                              static_cast<std::size_t>(c);
        return from.pixels[i];
    };
    std::size_t out = 0;
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x)
            for (int c = 0; c < channels; ++c) {
                const std::uint8_t a = at(2 * x, 2 * y, c), b = at(2 * x + 1, 2 * y, c);
                const std::uint8_t d = at(2 * x, 2 * y + 1, c), e = at(2 * x + 1, 2 * y + 1, c);
                if (colour == MipColour::Srgb && c < kSrgbChannels) {
                    to.pixels[out++] = toSrgbByte((linear[a] + linear[b] + linear[d] + linear[e]) * 0.25f);
                } else {
                    // Rounded to nearest: the sum of four bytes plus half of four, over four.
                    to.pixels[out++] = static_cast<std::uint8_t>((a + b + d + e + 2) / 4);
                }
            }
}

}  // namespace

void buildMipChain(const std::uint8_t* pixels, int width, int height, int channels, MipColour colour,
                   std::vector<MipLevel>& levels) {
    assert(channels >= 1 && channels <= 4 && "buildMipChain: 1 to 4 channels");
    assert((colour == MipColour::Plain || channels >= kSrgbChannels) && "buildMipChain: sRGB colour needs three channels");
    levels.clear();
    if (!pixels || width <= 0 || height <= 0 || (width == 1 && height == 1)) return;
    MipLevel source;
    source.width = width;
    source.height = height;
    source.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels));
    const MipLevel* above = &source;
    // Levels are reserved up front, so the pointer to the level above stays valid as they are added.
    int count = 0;
    for (int w = width, h = height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2)) ++count;
    levels.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        levels.emplace_back();
        halve(*above, channels, colour, levels.back());
        above = &levels.back();
    }
}

}  // namespace sw
