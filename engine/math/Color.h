// Colours as four floats in [0, 1]; the game states its colours as 8-bit RGBA.
#pragma once

#include <cmath>
#include <cstdint>

namespace sw {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Colour from 8-bit channels, e.g. rgba8(255, 255, 255, 50) for a dimmed icon.
    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // One channel as the nearest 8-bit value.
    [[nodiscard]] static std::uint8_t toByte(float channel) {
        const float c = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
        return static_cast<std::uint8_t>(std::lround(c * 255.0f));
    }
    [[nodiscard]] Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace sw
