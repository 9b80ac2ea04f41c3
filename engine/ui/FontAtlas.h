// FontAtlas: a TrueType font baked once into a one-channel glyph atlas at a fixed pixel size, with
// the metrics text layout needs. Covers Latin-1 and Latin Extended-A, so Turkish letters
// (ç ğ ı İ ö ş ü and their capitals) are drawn. Headless: no GPU is involved in building it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sw {

struct Glyph {
    float advance = 0.0f;           // pixels at the baked size
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y down, pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, 0..1
};

class FontAtlas {
public:
    // Atlas side in texels and the size glyphs are baked at (pixels per em-height).
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakedPixelHeight = 48.0f;

    // Reads and bakes the font file; false (and a reason in error) when the file is missing or unusable.
    bool load(const std::string& path, std::string& error);
    [[nodiscard]] bool loaded() const { return !pixels_.empty(); }

    // The glyph of a code point, or the replacement glyph ('?') when the font lacks it.
    [[nodiscard]] const Glyph& glyph(char32_t codePoint) const;
    [[nodiscard]] bool hasGlyph(char32_t codePoint) const { return glyphs_.count(codePoint) != 0; }
    // Distance from the baseline up to the top of tall letters, and down to the lowest descender (positive).
    [[nodiscard]] float ascent() const { return ascent_; }
    [[nodiscard]] float descent() const { return descent_; }
    // Baseline-to-baseline distance at the baked size.
    [[nodiscard]] float lineHeight() const { return ascent_ + descent_ + lineGap_; }

    // Coverage per texel, kAtlasSize * kAtlasSize bytes, rows from the top.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Grows when the atlas contents change, so a GPU copy knows when to upload again.
    [[nodiscard]] unsigned version() const { return version_; }

private:
    std::vector<unsigned char> fontData_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph missing_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    unsigned version_ = 0;
};

// Decodes UTF-8 into code points; malformed bytes become U+FFFD so bad text never stops layout.
[[nodiscard]] std::u32string decodeUtf8(std::string_view text);
// The same into out (cleared first), reusing its storage.
void decodeUtf8(std::string_view text, std::u32string& out);

}  // namespace sw
