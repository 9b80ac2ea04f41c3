/*
 * Turns a PNG or JPEG file chosen by the player into a size-limited PNG at a given destination.
 * importPicture drives the whole path: the file is read under a byte limit, its signature, tables
 * and dimensions are checked, the pixels are decoded to RGBA, shrunk if needed and written out.
 * The cheap checks come before the full decode, so an oversized picture is refused before its
 * pixels are unpacked. Each step that fails returns false and fills message with text built around
 * the file's name.
 */
#include "game/garage/PictureImport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/render/PngWriter.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
// The decoder refuses larger headers outright; pictures are held to kMaxSide before decoding.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace sw::garage {

namespace {

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<unsigned char, 3> kJpegSignature{0xFF, 0xD8, 0xFF};
static_assert(STBI_MAX_DIMENSIONS >= kMaxSide, "the decoder must read the headers of every picture we take");

template <std::size_t N>
bool startsWith(const std::string& bytes, const std::array<unsigned char, N>& signature) {
    // The size test comes first so that memcmp does not read past the end of a short input.
    return bytes.size() >= N && std::memcmp(bytes.data(), signature.data(), N) == 0;
}

std::string tooLargeFile(const std::string& what) {
    return what + " is too large: at most " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB";
}

// Every Huffman table a JPEG defines lists at most 256 codes. The decoder trusts the count, and a
// larger one writes past its tables, so each "define Huffman table" segment (marker FF C4, which
// entropy-coded data cannot contain) is checked before decoding; a table that runs past the end of
// the file is refused too.
bool jpegHuffmanTablesSound(const std::string& bytes) {
    constexpr unsigned char kMarker = 0xFF;
    constexpr unsigned char kDefineHuffman = 0xC4;
    constexpr std::size_t kCounts = 16;     // code counts per bit length
    constexpr std::size_t kMaxCodes = 256;  // symbols a table can hold
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Looks at every offset instead of walking from segment to segment, so the same two bytes
    // inside another segment's payload are checked as a table too. The bound keeps the marker and
    // the length field inside the data.
    for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
        if (byte(at) != kMarker || byte(at + 1) != kDefineHuffman) continue;
        // The length is big-endian and counts its own two bytes but not the marker. Bytes 00 1F
        // give 31: 2 for the length and 29 for the tables.
        const std::size_t length = static_cast<std::size_t>(byte(at + 2)) << 8 | byte(at + 3);
        const std::size_t end = at + 2 + length;
        if (length < 2 || end > bytes.size()) return false;
        // One segment may hold several tables back to back, so this steps through them until the
        // segment's end.
        for (std::size_t table = at + 4; table < end;) {
            // A table starts with one header byte and the 16 counts; they must lie within the
            // segment before they are summed.
            if (table + 1 + kCounts > end) return false;
            std::size_t codes = 0;
            for (std::size_t k = 0; k < kCounts; ++k) codes += byte(table + 1 + k);
            if (codes > kMaxCodes) return false;
            // One symbol byte follows per code, so a table with 12 codes takes 1 + 16 + 12 = 29
            // bytes.
            table += 1 + kCounts + codes;
            if (table > end) return false;
        }
    }
    return true;
}

}  // namespace

// Leaves out untouched unless the whole decode succeeds; message is set only on failure.
bool decodePictureBytes(const std::string& bytes, const std::string& what, Picture& out, std::string& message) {
    if (bytes.size() > kMaxFileBytes) {
        message = tooLargeFile(what);
        return false;
    }
    if (!startsWith(bytes, kPngSignature) && !startsWith(bytes, kJpegSignature)) {
        message = what + " is not a PNG or JPEG picture";
        return false;
    }
    if (startsWith(bytes, kJpegSignature) && !jpegHuffmanTablesSound(bytes)) {
        message = what + " cannot be read as a picture (a damaged Huffman table)";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    // Reads only the header, so the side limits below are applied before memory for the pixels is
    // allocated.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        message = what + " cannot be read as a picture (" + std::string(stbi_failure_reason()) + ")";
        return false;
    }
    if (w > kMaxSide || h > kMaxSide) {
        message = what + " is too large: " + std::to_string(w) + " x " + std::to_string(h) + " pixels, at most " +
                  std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
        return false;
    }
    if (w < kMinSide || h < kMinSide) {
        message = what + " is too small: " + std::to_string(w) + " x " + std::to_string(h) + " pixels, at least " +
                  std::to_string(kMinSide) + " x " + std::to_string(kMinSide);
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count, so the buffer size must be worked out with 4.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        message = what + " cannot be read as a picture (" + std::string(stbi_failure_reason()) + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    // The sides are widened before multiplying so the byte count is not computed in int. The
    // pixels are copied because the decoder's buffer has to be released with stbi_image_free.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    stbi_image_free(pixels);
    return true;
}

bool decodePictureFile(const std::filesystem::path& file, Picture& out, std::string& message) {
    const std::string what = "The file " + file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        message = what + (std::filesystem::exists(file, ec) ? " is not a regular file" : " does not exist");
        return false;
    }
    // On failure file_size returns the largest possible value, which would look like a huge file.
    // Testing ec afterwards lets that case go on to the read, which reports the actual error.
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes && !ec) {
        message = tooLargeFile(what);
        return false;
    }
    std::string bytes;
    std::string error;
    // The limit is applied again here, since the file may have changed after its size was taken.
    if (!readFileCapped(file, kMaxFileBytes, bytes, error)) {
        message = what + " cannot be read: " + error;
        return false;
    }
    return decodePictureBytes(bytes, what, out, message);
}

// Shrinks by averaging blocks of source pixels and never enlarges. With maxSide 512, a 2000 x 1000
// picture becomes 512 x 256. The rgba data must hold width x height x 4 bytes.
Picture fitted(const Picture& picture, int maxSide) {
    const int longer = std::max(picture.width, picture.height);
    if (longer <= maxSide) return picture;
    Picture out;
    out.width = std::max(1, picture.width * maxSide / longer);
    // A very flat picture would otherwise lose a side: 3000 x 2 at 512 gives 2 * 512 / 3000 = 0,
    // raised to 1.
    out.height = std::max(1, picture.height * maxSide / longer);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4u);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The source pixels this one covers, averaged.
            const int x0 = x * picture.width / out.width;
            // Each block ends where the next begins, so no source column is skipped or counted
            // twice: 5 columns shrunk to 2 give 0-1 and 2-4. The minimum of one column keeps count
            // above zero for the division below.
            const int x1 = std::max(x0 + 1, (x + 1) * picture.width / out.width);
            const int y0 = y * picture.height / out.height;
            const int y1 = std::max(y0 + 1, (y + 1) * picture.height / out.height);
            // Each channel is averaged on its own, alpha included, and the division rounds down.
            std::array<unsigned, 4> sum{};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (std::size_t c = 0; c < 4; ++c)
                        sum[c] += picture.rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture.width) +
                                                static_cast<std::size_t>(sx)) * 4u + c];
            const auto count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            for (std::size_t c = 0; c < 4; ++c)
                out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) *
                             4u + c] = static_cast<std::uint8_t>(sum[c] / count);
        }
    return out;
}

bool importPicture(const std::filesystem::path& source, const std::filesystem::path& dest, std::string& message) {
    Picture picture;
    if (!decodePictureFile(source, picture, message)) return false;
    const Picture stored = fitted(picture, kStoredMaxSide);
    std::error_code ec;
    // The error code is not looked at here; if the folder is still missing, writing the file below
    // fails and reports it.
    std::filesystem::create_directories(dest.parent_path(), ec);
    // The temporary file sits beside dest, so the rename stays within one folder and an existing
    // picture remains in place until the new one is completely written.
    const std::filesystem::path temporary = dest.string() + ".new";
    std::string error;
    if (!writePng(temporary.string(), stored.width, stored.height, stored.rgba, error)) {
        std::filesystem::remove(temporary, ec);
        message = "The picture could not be stored in " + dest.parent_path().string() + ": " + error;
        return false;
    }
    std::filesystem::rename(temporary, dest, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        message = "The picture could not be stored as " + dest.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace sw::garage
