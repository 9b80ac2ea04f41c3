// SpriteSynth: the interface pictures (icons, stars, spinner, arrows, button faces), drawn in code
// from simple shapes with anti-aliased edges, so the repository carries no image files. Icons are
// white on transparent so an Image's colour tints them (lit 255, dim alpha 50).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace sw {

class ResourceLibrary;

// An RGBA canvas with shape filling by coverage (4 x 4 samples per pixel), y down from the top row.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);
    // Fills every pixel whose samples fall inside(x, y) (pixel units, 0..width) with the colour, by coverage.
    template <class Inside>
    void fill(Inside inside, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    void circle(Vec2 centre, float radius, std::uint8_t alpha = 255);
    void ring(Vec2 centre, float outer, float inner, std::uint8_t alpha = 255);
    void roundRect(float x0, float y0, float x1, float y1, float radius, std::uint8_t alpha = 255);
    // A thick segment with round ends.
    void line(Vec2 a, Vec2 b, float halfWidth, std::uint8_t alpha = 255);
    // A polygon (any shape; even-odd rule).
    void polygon(const std::vector<Vec2>& points, std::uint8_t alpha = 255);
    // Clears a disc back to transparent (by coverage).
    void cutCircle(Vec2 centre, float radius);
    // Makes pixels transparent as far as the mask covers them (mask of the same size).
    void subtract(const PixelCanvas& mask);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] std::vector<std::uint8_t> take() { return std::move(pixels_); }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

namespace spritesynth {
// Names under which addDefaultSprites registers the pictures.
inline constexpr std::string_view kWhite = "white";            // plain white square
inline constexpr std::string_view kHeadlights = "headlights";  // lamp with beams
inline constexpr std::string_view kIndicator = "indicator";    // left and right arrows
inline constexpr std::string_view kHook = "hook";
inline constexpr std::string_view kTrailer = "trailer";
inline constexpr std::string_view kLock = "lock";
inline constexpr std::string_view kPlay = "play";            // a ring round a triangle pointing right: an open level
inline constexpr std::string_view kStarFull = "starFull";
inline constexpr std::string_view kStarEmpty = "starEmpty";
inline constexpr std::string_view kSpinner = "spinner";        // a ring fading round, for the loading screen
inline constexpr std::string_view kArrowUp = "arrowUp";
inline constexpr std::string_view kArrowDown = "arrowDown";
inline constexpr std::string_view kArrowLeft = "arrowLeft";
inline constexpr std::string_view kArrowRight = "arrowRight";
inline constexpr std::string_view kButton = "button";          // rounded rectangle face
inline constexpr std::string_view kButtonRound = "buttonRound";
inline constexpr std::string_view kFrame = "frame";            // rounded outline, for icon frames
inline constexpr std::string_view kPanel = "panel";            // translucent dark panel
}  // namespace spritesynth

// Draws every picture above into the library under its name.
void addDefaultSprites(ResourceLibrary& library);

}  // namespace sw
