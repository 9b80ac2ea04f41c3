// PictureImport: takes a picture the player chose from their own files (number plate, avatar) into
// the game's data folder. The file is read once, checked (a PNG or JPEG by its signature, at most
// kMaxFileBytes, at most kMaxSide pixels a side, decoded with the decoder's size guard), scaled
// to fit kStoredMaxSide and written as our own PNG; the chosen path is never read again. A file
// that fails any check leaves the data folder and the store as they were.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sw::garage {

inline constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;  // 8 MiB
inline constexpr int kMaxSide = 4096;       // pixels, either side of the chosen picture
inline constexpr int kMinSide = 8;          // pixels: smaller is no picture to show
inline constexpr int kStoredMaxSide = 512;  // pixels, the longer side of the stored copy

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// Reads, checks and decodes a picture file; false with a message for the player naming the file
// and what was wrong.
bool decodePictureFile(const std::filesystem::path& file, Picture& out, std::string& message);
// Decodes picture bytes (PNG or JPEG) with the same checks; what names the file in messages.
bool decodePictureBytes(const std::string& bytes, const std::string& what, Picture& out, std::string& message);
// The picture scaled down (box filter) so that neither side exceeds maxSide; smaller ones are kept.
[[nodiscard]] Picture fitted(const Picture& picture, int maxSide);
// Imports source as dest (a PNG in the data folder): decode, fit, write to a temporary file and
// rename it over dest. False with a message; dest is then untouched.
bool importPicture(const std::filesystem::path& source, const std::filesystem::path& dest, std::string& message);

}  // namespace sw::garage
