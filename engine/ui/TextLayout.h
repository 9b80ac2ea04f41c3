// Text layout: places the glyphs of a UTF-8 string in a rectangle with a font size and an
// alignment, wrapping at spaces where a line grows wider than the rectangle. Headless.
#pragma once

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

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (spaces take room but make no quad)
    int lineCount = 0;
    float width = 0.0f;               // widest line, box units
    float height = 0.0f;              // lines times line height, box units
};

// Lays text out in box at fontSize units per em-height. Lines break at '\n' and, when wrap is set,
// at the last space that keeps a line inside the box (a single word wider than the box overflows).
[[nodiscard]] TextLayoutResult layoutText(const FontAtlas& font, std::string_view utf8, float fontSize, const Rect& box,
                                          TextAnchor alignment, bool wrap = true);

}  // namespace sw
