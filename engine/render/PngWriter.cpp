/*
 * Checks that the buffer holds a full picture, then hands it to stb_image_write, whose
 * implementation is compiled privately here.
 */
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace sw {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error) {
    // Widened before multiplying, so the pixel count is not computed in int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return (error = "no picture to write to " + path), false;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        return (error = "cannot write " + path), false;
    return true;
}

}  // namespace sw
