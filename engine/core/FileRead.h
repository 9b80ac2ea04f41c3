// Reading a whole input file with a size cap that holds for devices and pipes too, whose size the
// file system does not know (`/dev/zero` must not be read to the end).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace sw {

// Reads file into out. False with error ("is a folder", "cannot open the file (...)", "the file is
// larger than N bytes") when it cannot be read or holds more than maxBytes; at most maxBytes + 1
// bytes are ever read.
bool readFileCapped(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace sw
