/*
 * Turns UTF-8 text into positioned glyph rectangles inside a box. The text is decoded, split at
 * newlines and wrapped into lines, and only then is the block measured, because alignment needs
 * the total height and each line's width before a glyph can be placed. Lines are index ranges into
 * the decoded text kept in the result, and y grows upwards, so later lines have smaller y.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontAtlas.h"

namespace sw {

namespace {

float advanceOf(const FontAtlas& font, char32_t cp, float scale) { return font.glyph(cp).advance * scale; }

// Splits one paragraph [begin, end) of text into lines no wider than maxWidth where spaces allow.
void wrapParagraph(const FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end, float scale,
                   float maxWidth, bool wrap, std::vector<TextLine>& out) {
    std::size_t lineStart = begin;
    float width = 0.0f;
    // The value end means that the current line has no space to break at.
    std::size_t lastSpace = end;  // index of the last space on the current line
    float widthAtSpace = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        const float adv = advanceOf(font, text[i], scale);
        if (text[i] == U' ') {
            lastSpace = i;
            // Taken before the space is added, so a broken line's width leaves out its trailing
            // space.
            widthAtSpace = width;
        } else if (wrap && width + adv > maxWidth && lastSpace != end && lastSpace >= lineStart) {
            // With every advance 10 and a limit of 50, "abc def" overflows at e: the line "abc" is
            // stored with width 30, and the new line starts at d with width 50 - (30 + 10) = 10. A
            // word wider than the box has no space to break at and stays whole.
            out.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            width -= widthAtSpace + advanceOf(font, U' ', scale);
            lastSpace = end;
        }
        width += adv;
    }
    // Runs for an empty paragraph too, so a blank line still takes up height.
    out.push_back({lineStart, end, width});
}

}  // namespace

TextLayoutResult layoutText(const FontAtlas& font, std::string_view utf8, float fontSize, const Rect& box,
                            TextAnchor alignment, bool wrap) {
    TextLayoutResult result;
    layoutTextInto(result, font, utf8, fontSize, box, alignment, wrap);
    return result;
}

void layoutTextInto(TextLayoutResult& result, const FontAtlas& font, std::string_view utf8, float fontSize,
                    const Rect& box, TextAnchor alignment, bool wrap) {
    // Everything is reset before the early return, so an unloaded font or a size of zero or less
    // gives an empty result. Clearing keeps the vectors' capacity for reuse.
    result.glyphs.clear();
    result.lines.clear();
    result.lineCount = 0;
    result.width = 0.0f;
    result.height = 0.0f;
    if (!font.loaded() || fontSize <= 0.0f) return;
    std::u32string& text = result.codePoints;
    decodeUtf8(utf8, text);
    const float scale = fontSize / FontAtlas::kBakedPixelHeight;

    std::vector<TextLine>& lines = result.lines;
    std::size_t start = 0;
    // Runs one step past the text to close the last paragraph, so "a" followed by a newline makes
    // two lines.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == U'\n') {
            wrapParagraph(font, text, start, i, scale, box.width, wrap, lines);
            start = i + 1;
        }

    const float lineHeight = font.lineHeight() * scale;
    result.lineCount = static_cast<int>(lines.size());
    result.height = lineHeight * static_cast<float>(lines.size());
    for (const TextLine& l : lines) result.width = std::max(result.width, l.width);

    // Relies on the anchors being numbered row by row, three to a row: value 5 is column 2, row 1,
    // so right and middle.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // The top edge of the text block. Centring a block 40 high in a box from 0 to 100 gives 50 +
    // 20 = 70.
    const float top = row == 0 ? box.y + box.height
                    : row == 1 ? box.y + box.height * 0.5f + result.height * 0.5f
                               : box.y + result.height;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float pen = column == 0 ? box.x : column == 1 ? box.x + (box.width - line.width) * 0.5f : box.x + box.width - line.width;
        const float baseline = top - font.ascent() * scale - lineHeight * static_cast<float>(li);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = font.glyph(text[i]);
            // A glyph with no area, such as a typical space, adds no rectangle but still moves the
            // pen.
            if (g.x1 > g.x0 && g.y1 > g.y0)
                result.glyphs.push_back({text[i],
                                         Rect{pen + g.x0 * scale, baseline - g.y1 * scale, (g.x1 - g.x0) * scale,
                                              (g.y1 - g.y0) * scale},
                                         g.u0, g.v0, g.u1, g.v1});
            pen += g.advance * scale;
        }
    }
}

}  // namespace sw
