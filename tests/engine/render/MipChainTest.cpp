/*
 * Feeds tiny hand-made pictures to buildMipChain and compares the levels it returns byte for byte.
 * The first test fixes the sizes of the chain, the second the averaging and its rounding, the
 * third the difference between sRGB colour and plain data. The levels vector is used again for a
 * second picture in two tests, so a call has to replace the earlier chain instead of adding to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/MipChain.h"

namespace sw {
namespace {

TEST(MipChain, HalvesEachSideDownToOneTexelWhateverTheShape) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    // Each side is halved rounding down but never below 1, so 5 x 3 gives 2 x 1 and then 1 x 1.
    // The full picture is not part of the list, which leaves 1 x 1 with no levels.
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width * c.height), 7);
        std::vector<MipLevel> levels;
        buildMipChain(pixels.data(), c.width, c.height, 1, MipColour::Plain, levels);
        ASSERT_EQ(levels.size(), c.sizes.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first);
            EXPECT_EQ(levels[i].height, c.sizes[i].second);
            EXPECT_EQ(levels[i].pixels.size(), static_cast<std::size_t>(levels[i].width * levels[i].height));
            for (std::uint8_t v : levels[i].pixels) EXPECT_EQ(v, 7);  // a flat picture stays flat
        }
    }
}

TEST(MipChain, EachTexelIsTheMeanOfTheFourAboveIt) {
    // Two channels, 2 x 2: the one texel below averages each channel, rounded to nearest.
    const std::vector<std::uint8_t> pixels{0, 10, 255, 11, 1, 12, 2, 14};
    std::vector<MipLevel> levels;
    // First channel: (0 + 255 + 1 + 2) / 4 = 64.5, rounded up to 65. Second: (10 + 11 + 12 + 14) /
    // 4 = 11.75, so 12.
    buildMipChain(pixels.data(), 2, 2, 2, MipColour::Plain, levels);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].pixels, (std::vector<std::uint8_t>{65, 12}));

    // Quadrants of a 4 x 4 picture stay in their places at 2 x 2.
    std::vector<std::uint8_t> quads(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) quads[static_cast<std::size_t>(y * 4 + x)] = static_cast<std::uint8_t>((y / 2) * 100 + (x / 2) * 50);
    buildMipChain(quads.data(), 4, 4, 1, MipColour::Plain, levels);
    EXPECT_EQ(levels[0].pixels, (std::vector<std::uint8_t>{0, 50, 100, 150}));
}

TEST(MipChain, SrgbColourIsAveragedInLinearLightAndAlphaAsStored) {
    // Black and white halves: the mean of the light is encoded as 188, not the code mean 128.
    const std::vector<std::uint8_t> pixels{0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255};
    std::vector<MipLevel> levels;
    buildMipChain(pixels.data(), 2, 2, 4, MipColour::Srgb, levels);
    ASSERT_EQ(levels.size(), 1u);
    // Alpha is coverage and not light: its mean, 127.5, is rounded to 128 without decoding.
    EXPECT_EQ(levels[0].pixels, (std::vector<std::uint8_t>{188, 188, 188, 128}));
    buildMipChain(pixels.data(), 2, 2, 4, MipColour::Plain, levels);
    EXPECT_EQ(levels[0].pixels, (std::vector<std::uint8_t>{128, 128, 128, 128}));
}

}  // namespace
}  // namespace sw
