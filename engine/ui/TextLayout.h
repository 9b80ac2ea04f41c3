// Text layout: places the glyphs of a UTF-8 string in a rectangle with a font size and an
// alignment, wrapping at spaces where a line grows wider than the rectangle. Headless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Widgets.h"

namespace sw {

class FontAtlas;

struct PlacedGlyph {
    char32_t codePoint = 0;
    Rect quad;                        // in the box's units, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates of the quad's top-left and bottom-right
};

struct TextLine {
    std::size_t begin;
    std::size_t end;  // one past the last code point drawn on the line
    float width;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (spaces take room but make no quad)
    int lineCount = 0;
    float width = 0.0f;               // widest line, box units
    float height = 0.0f;              // lines times line height, box units
    // Working storage, kept so that laying a changing text out again into the same result allocates nothing.
    std::u32string codePoints;
    std::vector<TextLine> lines;
};

// Lays text out in box at fontSize units per em-height. Lines break at '\n' and, when wrap is set,
// at the last space that keeps a line inside the box (a single word wider than the box overflows).
[[nodiscard]] TextLayoutResult layoutText(const FontAtlas& font, std::string_view utf8, float fontSize, const Rect& box,
                                          TextAnchor alignment, bool wrap = true);
// The same into result, reusing its storage (a text redrawn every frame with new contents).
void layoutTextInto(TextLayoutResult& result, const FontAtlas& font, std::string_view utf8, float fontSize,
                    const Rect& box, TextAnchor alignment, bool wrap = true);

}  // namespace sw
