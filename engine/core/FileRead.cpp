/*
 * Loads a file into a string in chunks and checks its size twice: first as the file system reports
 * it, so a large regular file is refused before it is opened, then by the bytes that really
 * arrive, which covers pipes, devices and files that grow meanwhile.
 */
#include "engine/core/FileRead.h"

#include <fstream>

namespace sw {

bool readFileCapped(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec) {
        error = "cannot open the file (" + ec.message() + ")";
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = "it is a folder, not a file";
        return false;
    }
    if (std::filesystem::is_regular_file(status)) {
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > maxBytes) {
            error = "the file is " + std::to_string(size) + " bytes; expected at most " + std::to_string(maxBytes);
            return false;
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    constexpr std::size_t kChunkBytes = 64 * 1024;
    std::string chunk(kChunkBytes, '\0');
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually falls short and fails the stream, but gcount still counts what
        // arrived, so append before the loop tests the stream.
        out.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // With a cap of 100, an endless device is stopped after its first 65536-byte chunk, while
        // a file of exactly 100 bytes passes.
        if (out.size() > maxBytes) {
            out.clear();
            error = "the file is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
    if (in.bad()) {
        out.clear();
        error = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace sw
