// Sprite: an RGBA picture for UI images (icons, backgrounds, the spinner), generated at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resource.h"

namespace sw {

class Sprite : public Resource {
public:
    static constexpr std::string_view kTypeName = "Sprite";

    // pixels: width * height * 4 bytes, rows from the top.
    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
        : Resource(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}
    [[nodiscard]] std::string_view resourceType() const override { return kTypeName; }

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Font: a TrueType file the UI draws text with.
class Font : public Resource {
public:
    static constexpr std::string_view kTypeName = "Font";

    Font(std::string name, std::string filePath) : Resource(std::move(name)), path_(std::move(filePath)) {}
    [[nodiscard]] std::string_view resourceType() const override { return kTypeName; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace sw
