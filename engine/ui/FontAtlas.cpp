/*
 * Turns a font file into a coverage bitmap plus a table of glyph quads, and turns UTF-8 text into
 * the code points that table is keyed by. load measures the font, packs every range in one go and
 * only then replaces the glyphs and pixels and raises the version. Lookups after that are plain
 * map searches with a fallback glyph.
 */
#include "engine/ui/FontAtlas.h"

#include <array>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace sw {

namespace {

// Code point ranges baked into the atlas: ASCII, Latin-1, Latin Extended-A (ğ Ğ ı İ ş Ş), general
// punctuation (dashes, quotes, bullet, ellipsis) and the replacement character.
struct Range {
    char32_t first;
    int count;
};
// Each entry is a first code point and a count: 0x20 with 0x5F ends at 0x7E, and 0x2010 with 0x18
// ends at 0x2027. 0x20AC is the euro sign.
constexpr std::array kRanges{Range{0x20, 0x5F}, Range{0xA0, 0x60}, Range{0x100, 0x80}, Range{0x2010, 0x18},
                             Range{0x20AC, 1}, Range{0xFFFD, 1}};
constexpr int kOversample = 1;
constexpr int kPadding = 2;  // texels between glyphs, so mipmapped small text does not bleed

}  // namespace

bool FontAtlas::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return (error = "cannot open the font file " + path), false;
    fontData_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());

    stbtt_fontinfo info;
    if (fontData_.empty() || !stbtt_InitFont(&info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0)))
        return (error = "not a TrueType font: " + path), false;
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale;
    // The font gives the descent as a negative number below the baseline; it is negated because
    // lineHeight() adds it to the ascent.
    descent_ = -static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(lineGap) * scale;

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr))
        return (error = "cannot start baking " + path), false;
    stbtt_PackSetOversampling(&pack, kOversample, kOversample);
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const Range& r : kRanges) {
        packed.emplace_back(static_cast<std::size_t>(r.count));
        stbtt_pack_range pr{};
        pr.font_size = kBakedPixelHeight;
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = r.count;
        // The pointer stays good while packed grows, since moving an inner vector keeps its heap
        // buffer.
        pr.chardata_for_range = packed.back().data();
        ranges.push_back(pr);
    }
    const int ok = stbtt_PackFontRanges(&pack, fontData_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    // Ends the packing before ok is tested, so its working memory is freed on failure too.
    stbtt_PackEnd(&pack);
    if (!ok) return (error = "the glyphs of " + path + " do not fit the atlas"), false;

    glyphs_.clear();
    const float texel = 1.0f / static_cast<float>(kAtlasSize);
    for (std::size_t ri = 0; ri < kRanges.size(); ++ri)
        for (int i = 0; i < kRanges[ri].count; ++i) {
            const char32_t cp = kRanges[ri].first + static_cast<char32_t>(i);
            // Index 0 means the font lacks the character. Space is exempt because text needs its
            // advance even though nothing is drawn.
            if (cp != U' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;  // not in the font
            const stbtt_packedchar& p = packed[ri][static_cast<std::size_t>(i)];
            // Texel corners are scaled to 0..1: x0 = 512 becomes 512 / 1024 = 0.5.
            glyphs_[cp] = Glyph{p.xadvance, p.xoff, p.yoff, p.xoff2, p.yoff2,
                                p.x0 * texel, p.y0 * texel, p.x1 * texel, p.y1 * texel};
        }
    missing_ = glyphs_.count(U'?') ? glyphs_[U'?'] : Glyph{};
    pixels_ = std::move(pixels);
    ++version_;
    return true;
}

// The reference points into the atlas, so don't keep it across another load.
const Glyph& FontAtlas::glyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? missing_ : it->second;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    decodeUtf8(text, out);
    return out;
}

void decodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    // No code point takes less than one byte, so this is room enough for the whole result.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) { cp = b; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1Fu; extra = 1; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0Fu; extra = 2; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07u; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        // A three-byte character cut to two bytes at i = 0 gives 0 + 2 >= 2: one U+FFFD, and
        // decoding ends.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {  // cut off at the end
            out.push_back(0xFFFD);
            break;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) { valid = false; break; }
            // For "ğ" (C4 9F) the lead byte leaves 4, and (4 << 6) | 0x1F is 0x11F.
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Skips just the lead byte, so C4 41 gives U+FFFD and then "A".
        if (!valid) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

}  // namespace sw
