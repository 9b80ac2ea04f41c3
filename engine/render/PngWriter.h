// Writes RGBA pictures to PNG files (screenshots, generated sprites for inspection).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sw {

// Writes width x height RGBA pixels, rows from the top, to path; false (and why in error) on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace sw
