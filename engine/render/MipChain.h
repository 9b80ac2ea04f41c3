// MipChain: the smaller copies of a picture a texture samples from far away, made on the processor.
// A software rasteriser's own mipmap generation compiles a drawing program per texture format on
// first use (about a tenth of a second each), which held up the first frame; a box filter here
// costs a millisecond or two for a 512-pixel texture.
#pragma once

#include <cstdint>
#include <vector>

namespace sw {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * channels bytes, rows in the source's order
};

enum class MipColour {
    Plain,  // every channel averaged as stored (coverage, interface pictures)
    Srgb,   // the first three channels are sRGB-encoded: averaged in linear light; the fourth as stored
};

// Fills levels with every level below the source (half the size each, down to 1 x 1; each texel
// the mean of the 2 x 2 texels above it, the last row or column doubled on odd sizes). The source
// itself is not copied. channels is 1 to 4; sRGB colour needs at least 3.
void buildMipChain(const std::uint8_t* pixels, int width, int height, int channels, MipColour colour,
                   std::vector<MipLevel>& levels);

}  // namespace sw
