// Pictures taken from the player's files: good PNG and JPEG files are stored as our own PNG; a
// file that is not a picture, too large, damaged or unreadable is refused with a message naming
// it and leaves the stored picture as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <vector>

#include "engine/render/PngWriter.h"
#include "game/garage/PictureImport.h"
#include "tests/engine/store/TempFolder.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace sw::test {
namespace {

using namespace garage;

// Paints 4 x 4 pixel blocks as tightly packed RGBA, four bytes a pixel with no row padding.
// Integer division picks the block and the parity of the sum picks its colour: pixel (3, 0) gives
// 0 and is dark, (4, 0) gives 1 and is light, (4, 4) gives 2 and is dark again.
std::vector<std::uint8_t> checker(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
            auto* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = dark ? 20 : 230;
            p[1] = dark ? 40 : 200;
            p[2] = dark ? 200 : 30;
            p[3] = 255;
        }
    return px;
}

void writePngFile(const std::filesystem::path& file, int w, int h) {
    std::string error;
    ASSERT_TRUE(writePng(file.string(), w, h, checker(w, h), error)) << error;
}

void writeJpegFile(const std::filesystem::path& file, int w, int h) {
    ASSERT_TRUE(stbi_write_jpg(file.string().c_str(), w, h, 4, checker(w, h).data(), 90));
}

struct PictureFiles : ::testing::Test {
    TempFolder folder;
    // Built from folder, so it must stay declared after it. The fixture does not create the
    // pictures subfolder itself.
    std::filesystem::path dest = folder / "pictures/plate0.png";
};

TEST_F(PictureFiles, PngAndJpegAreStoredAsPngFittedToTheStoredSize) {
    const std::pair<std::string, bool> cases[] = {{"small.png", true}, {"photo.jpg", false}};
    for (const auto& [name, png] : cases) {
        SCOPED_TRACE(name);
        const auto source = folder / name;
        // The PNG is small enough to keep its 64 x 32 size; the JPEG is shrunk until its long side
        // is kStoredMaxSide, and its 2:1 shape makes the other side half of that.
        if (png) writePngFile(source, 64, 32);
        else writeJpegFile(source, 1200, 600);
        std::string message;
        ASSERT_TRUE(importPicture(source, dest, message)) << message;
        Picture stored;
        ASSERT_TRUE(decodePictureFile(dest, stored, message)) << message;
        EXPECT_EQ(stored.width, png ? 64 : kStoredMaxSide);
        EXPECT_EQ(stored.height, png ? 32 : kStoredMaxSide / 2);
        // A PNG signature starts with a non-text byte, so the letters stand at offsets 1 to 3.
        EXPECT_EQ(readBytes(dest).substr(1, 3), "PNG");
        EXPECT_FALSE(std::filesystem::exists(dest.string() + ".new"));
    }
}

TEST_F(PictureFiles, BadFilesAreRefusedWithAMessageAndChangeNothing) {
    writePngFile(folder / "before.png", 16, 16);
    std::string message;
    ASSERT_TRUE(importPicture(folder / "before.png", dest, message)) << message;
    const std::string before = readBytes(dest);

    writeBytes(folder / "notes.png", "these are my notes, not a picture\n");
    // 40 bytes hold the 8-byte signature, the 25-byte header chunk and 7 bytes of what follows, so
    // the file begins as a PNG but has no complete picture data.
    std::string truncated = readBytes(dest).substr(0, 40);
    writeBytes(folder / "cut.png", truncated);
    writePngFile(folder / "huge.png", 4100, 10);
    writePngFile(folder / "tiny.png", 4, 4);
    // One byte over the limit, with a JPEG start so that its size and not its type gets it
    // refused.
    std::string big(kMaxFileBytes + 1, '\0');
    big.replace(0, 3, "\xFF\xD8\xFF");
    writeBytes(folder / "big.jpg", big);
    std::filesystem::create_directory(folder / "folder.png");
    writePngFile(folder / "locked.png", 16, 16);
    ::chmod((folder / "locked.png").c_str(), 0);
    // Root may read a file whatever its mode bits say, so the locked case is added only where
    // access really is denied.
    const bool rootCanReadAnything = ::access((folder / "locked.png").c_str(), R_OK) == 0;

    struct Case {
        std::string file;
        std::string says;
    };
    std::vector<Case> cases{
        {"notes.png", "is not a PNG or JPEG picture"},
        {"cut.png", "cannot be read as a picture"},
        {"huge.png", "is too large: 4100 x 10 pixels"},
        {"tiny.png", "is too small"},
        {"big.jpg", "is too large"},
        {"folder.png", "is not a regular file"},
        {"missing.png", "does not exist"},
    };
    if (!rootCanReadAnything) cases.push_back({"locked.png", "cannot be read"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string why;
        EXPECT_FALSE(importPicture(folder / c.file, dest, why));
        EXPECT_NE(why.find((folder / c.file).string()), std::string::npos) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(readBytes(dest), before);
    }
}

TEST_F(PictureFiles, DamagedPicturesDecodeOrFailCleanly) {
    // Bytes flipped across a good PNG and a good JPEG (the sanitizer build checks the decoder's reads).
    writePngFile(folder / "a.png", 40, 30);
    writeJpegFile(folder / "a.jpg", 40, 30);
    // A fixed seed gives the same damage on each run, so a failing trial can be repeated.
    std::mt19937 random(7);
    for (const char* name : {"a.png", "a.jpg"}) {
        const std::string good = readBytes(folder / name);
        int refused = 0;
        for (int trial = 0; trial < 300; ++trial) {
            std::string bad = good;
            // Cycles from 1 to 8 overwritten bytes: trial 0 gives 1, trial 7 gives 8, trial 8
            // gives 1 again. A random byte may equal the one it replaces, so a copy can stay
            // undamaged.
            const int flips = 1 + trial % 8;
            for (int f = 0; f < flips; ++f)
                bad[random() % bad.size()] = static_cast<char>(random() & 0xFF);
            // Every fifth trial is also cut to a random length below the full one, possibly down
            // to nothing.
            if (trial % 5 == 0) bad.resize(random() % bad.size());
            Picture out;
            std::string message;
            if (!decodePictureBytes(bad, name, out, message)) {
                ++refused;
                EXPECT_FALSE(message.empty());
            } else {
                EXPECT_EQ(out.rgba.size(), static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4u);
                EXPECT_LE(out.width, kMaxSide);
            }
        }
        EXPECT_GT(refused, 0) << name;
    }
}

TEST_F(PictureFiles, AJpegHuffmanTableWithTooManyCodesIsRefusedBeforeDecoding) {
    // A good JPEG whose first Huffman table claims 16 x 255 codes, more than a table can hold.
    writeJpegFile(folder / "a.jpg", 40, 30);
    std::string bad = readBytes(folder / "a.jpg");
    const std::size_t table = bad.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    // After the marker come 2 length bytes and 1 table id byte, so the 16 code counts start 5
    // bytes from it. Setting each to 255 claims 4080 codes, where a table has at most 256.
    for (std::size_t k = 0; k < 16; ++k) bad[table + 5 + k] = static_cast<char>(0xFF);
    Picture out;
    std::string message;
    EXPECT_FALSE(decodePictureBytes(bad, "a.jpg", out, message));
    EXPECT_NE(message.find("a damaged Huffman table"), std::string::npos) << message;
    // The untouched file still decodes, so the refusal came from the changed counts alone.
    EXPECT_TRUE(decodePictureBytes(readBytes(folder / "a.jpg"), "a.jpg", out, message)) << message;
}

TEST(PictureFit, BoxFilterAveragesAndKeepsTheShape) {
    Picture p;
    p.width = 4;
    p.height = 2;
    p.rgba.assign(32, 0);
    // The width is even, so the parity of i is the same in both rows. Each 2 x 2 block then holds
    // reds 0, 200, 0, 200, whose average is 400 / 4 = 100.
    for (std::size_t i = 0; i < 8; ++i) p.rgba[i * 4] = i % 2 == 0 ? 0 : 200;  // alternate black and red columns
    const Picture half = fitted(p, 2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.rgba[0], 100);
    EXPECT_EQ(fitted(p, 8).width, 4) << "a picture that fits is kept";
}

}  // namespace
}  // namespace sw::test
