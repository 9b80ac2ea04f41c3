/*
 * Draws a number plate in memory and caches it as a sprite named after its text. The pixel buffer
 * is filled with an ink-coloured frame and a plate-coloured inside, then the quads that
 * stb_easy_font makes for the text are scaled, centred and painted as ink rectangles. All painting
 * goes through fill, which clamps to the plate size, so rounding at the edges cannot write outside
 * the buffer.
 */
#include "game/garage/PlateText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Sprite.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace sw::garage {

namespace {

constexpr std::array<std::uint8_t, 4> kPlateColour{246, 240, 214, 255};
constexpr std::array<std::uint8_t, 4> kInkColour{24, 24, 28, 255};
constexpr int kBorderPx = 4;
// Kept free on all four sides, which leaves 228 by 36 pixels for the letters.
constexpr int kMarginPx = 14;
// The vertex layout stb_easy_font writes: x, y, z as floats and 4 colour bytes per vertex.
struct FontVertex {
    // Three floats and four bytes make 16 bytes without padding; the font writes raw bytes into
    // this layout, so order and types must stay.
    float x, y, z;
    std::uint8_t colour[4];
};

// Paints the half-open rectangle from (x0, y0) up to but not including (x1, y1); an empty or
// reversed one paints nothing.
void fill(std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1, const std::array<std::uint8_t, 4>& c) {
    x0 = std::clamp(x0, 0, kPlateWidthPx);
    x1 = std::clamp(x1, 0, kPlateWidthPx);
    y0 = std::clamp(y0, 0, kPlateHeightPx);
    y1 = std::clamp(y1, 0, kPlateHeightPx);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            std::copy(c.begin(), c.end(), px.begin() + (static_cast<std::ptrdiff_t>(y) * kPlateWidthPx + x) * 4);
}

}  // namespace

Sprite* plateTextSprite(ResourceLibrary& resources, std::string_view text) {
    if (text.empty()) return nullptr;
    const std::string name = "garage.plateText:" + std::string(text);
    if (Sprite* made = resources.find<Sprite>(name)) return made;

    std::vector<std::uint8_t> px(static_cast<std::size_t>(kPlateWidthPx * kPlateHeightPx * 4));
    fill(px, 0, 0, kPlateWidthPx, kPlateHeightPx, kInkColour);
    fill(px, kBorderPx, kBorderPx, kPlateWidthPx - kBorderPx, kPlateHeightPx - kBorderPx, kPlateColour);

    // stb_easy_font reads up to a terminating zero, which a string_view need not have, hence the
    // copy.
    std::string line(text);
    // At least 1, as the width is a divisor below.
    const float width = static_cast<float>(std::max(1, stb_easy_font_width(line.data())));
    const float height = 7.0f;  // the font's capital height in its own units
    // The tighter direction decides. A text 40 units wide gives min(228 / 40, 36 / 7) = 5.14, so
    // it is drawn about 206 by 36 pixels with left near 25 and top at 14.
    const float scale = std::min((kPlateWidthPx - 2.0f * kMarginPx) / width, (kPlateHeightPx - 2.0f * kMarginPx) / height);
    const float left = (kPlateWidthPx - width * scale) / 2.0f;
    const float top = (kPlateHeightPx - height * scale) / 2.0f;
    std::vector<FontVertex> quads(line.size() * 4 * 16);  // at most a few quads per letter
    const int count = stb_easy_font_print(0.0f, 0.0f, line.data(), nullptr, quads.data(),
                                          static_cast<int>(quads.size() * sizeof(FontVertex)));
    for (int q = 0; q < count; ++q) {
        // Vertices 0 and 2 of a quad are opposite corners, enough for an upright rectangle.
        const FontVertex& a = quads[static_cast<std::size_t>(q) * 4];
        const FontVertex& c = quads[static_cast<std::size_t>(q) * 4 + 2];
        fill(px, static_cast<int>(left + a.x * scale), static_cast<int>(top + a.y * scale),
             static_cast<int>(left + c.x * scale + 0.5f), static_cast<int>(top + c.y * scale + 0.5f), kInkColour);
    }
    return resources.add<Sprite>(name, kPlateWidthPx, kPlateHeightPx, std::move(px));
}

}  // namespace sw::garage
