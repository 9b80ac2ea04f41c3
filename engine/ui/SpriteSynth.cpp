/*
 * Draws shapes into RGBA canvases and registers each picture with the resource library as a
 * deferred draw function. Every shape reduces to an inside test that fill samples across the
 * canvas, blending the result over what is already there. Holes are made by drawing a second
 * canvas as a mask and subtracting its alpha, so they must be cut after the shapes they go
 * through. The icon functions use pixel coordinates on a 64 by 64 canvas.
 */
#include "engine/ui/SpriteSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Sprite.h"

namespace sw {

namespace {

constexpr int kSamples = 4;  // per pixel side
constexpr float kPi = std::numbers::pi_v<float>;

// Projects p onto the segment and clamps to its ends, which is what gives thick lines round caps.
// For a segment from (0,0) to (10,0) and p at (13,4), t clamps to 1 and the distance is 5. A
// segment of no length measures from a.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = ap - ab * t;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

// All bytes start at zero, so a new canvas is fully transparent.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

template <class Inside>
void PixelCanvas::fill(Inside inside, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Samples sit at the centres of a 4 by 4 grid, at offsets 0.125, 0.375, 0.625 and
            // 0.875 within the pixel.
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                               static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples))
                        ++hits;
            if (hits == 0) continue;
            // Coverage scales the requested alpha: 8 hits of 16 at alpha 255 give 0.5.
            const float cover = static_cast<float>(hits) / (kSamples * kSamples) * (static_cast<float>(a) / 255.0f);
            std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
            // "Over" compositing of straight-alpha colour.
            const float dstA = static_cast<float>(p[3]) / 255.0f;
            // Covering half of a pixel that is already half opaque gives 0.5 + 0.5 * 0.5 = 0.75.
            const float outA = cover + dstA * (1.0f - cover);
            const std::uint8_t src[3] = {r, g, b};
            for (int c = 0; c < 3; ++c) {
                // Colours are stored without alpha multiplied in, so the weighted sum is divided
                // by the resulting alpha. The small floor avoids dividing by zero when both alphas
                // are zero.
                const float v = (static_cast<float>(src[c]) * cover + static_cast<float>(p[c]) * dstA * (1.0f - cover)) /
                                std::max(outA, 1e-6f);
                p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
        }
}

void PixelCanvas::circle(Vec2 c, float radius, std::uint8_t alpha) {
    fill([&](float x, float y) { return length(Vec2{x, y} - c) <= radius; }, 255, 255, 255, alpha);
}

void PixelCanvas::ring(Vec2 c, float outer, float inner, std::uint8_t alpha) {
    fill([&](float x, float y) {
        const float d = length(Vec2{x, y} - c);
        return d <= outer && d >= inner;
    }, 255, 255, 255, alpha);
}

void PixelCanvas::roundRect(float x0, float y0, float x1, float y1, float radius, std::uint8_t alpha) {
    fill([&](float x, float y) {
        // The nearest point of the rectangle inset by radius; only near corners do both
        // coordinates differ from the sample. For a 64 by 32 box with radius 8, sample (1,1) is
        // about 9.9 from (8,8), so it falls outside. Each side must be at least twice the radius,
        // or the clamp bounds would cross.
        const float cx = std::clamp(x, x0 + radius, x1 - radius);
        const float cy = std::clamp(y, y0 + radius, y1 - radius);
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && length(Vec2{x - cx, y - cy}) <= radius;
    }, 255, 255, 255, alpha);
}

void PixelCanvas::line(Vec2 a, Vec2 b, float halfWidth, std::uint8_t alpha) {
    fill([&](float x, float y) { return segmentDistance({x, y}, a, b) <= halfWidth; }, 255, 255, 255, alpha);
}

// Casts a ray towards larger x and flips the state at each edge it crosses. The strict comparison
// on both ends counts a shared vertex once and skips horizontal edges, so the division never meets
// a zero height.
void PixelCanvas::polygon(const std::vector<Vec2>& pts, std::uint8_t alpha) {
    fill([&](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                in = !in;
        return in;
    }, 255, 255, 255, alpha);
}

// Going through a mask gives the hole the same smooth edge as a drawn disc.
void PixelCanvas::cutCircle(Vec2 c, float radius) {
    PixelCanvas mask(width_, height_);
    mask.circle(c, radius);
    subtract(mask);
}

// Changes alpha only, leaving the colour bytes alone. An opaque pixel under mask alpha 128 keeps
// 127, and under 255 it becomes 0.
void PixelCanvas::subtract(const PixelCanvas& mask) {
    const auto& m = mask.pixels();
    for (std::size_t i = 3; i < pixels_.size() && i < m.size(); i += 4)
        pixels_[i] = static_cast<std::uint8_t>(pixels_[i] * (255 - m[i]) / 255);
}

namespace {

constexpr int kIcon = 64;
constexpr float kMid = kIcon / 2.0f;

// Ten points, 36 degrees apart, alternate between the two radii, starting with the top tip. The
// shift of 2 down balances the shape, since a star reaches further up than down: with outer radius
// 30 it spans y from 4 to about 58.
std::vector<Vec2> star(float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi * static_cast<float>(i) / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({kMid + r * std::sin(a), kMid + 2.0f - r * std::cos(a)});
    }
    return pts;
}

// An arrow pointing up, turned by quarter turns (0 up, 1 right, 2 down, 3 left).
std::vector<Vec2> arrow(int quarterTurns) {
    // The turn below maps (x, y) to (64 - y, x), so the tip at (32,6) moves to (58,32) and points
    // right.
    std::vector<Vec2> pts{{32, 6}, {58, 34}, {42, 34}, {42, 58}, {22, 58}, {22, 34}, {6, 34}};
    for (Vec2& p : pts)
        for (int i = 0; i < quarterTurns; ++i) p = {kIcon - p.y, p.x};
    return pts;
}

PixelCanvas drawHeadlights() {
    PixelCanvas c(kIcon, kIcon);
    c.fill([](float x, float y) {  // the lamp: a half disc facing right
        const float dx = x - 26.0f, dy = y - 32.0f;
        return x <= 26.0f && x >= 8.0f && dx * dx / (18.0f * 18.0f) + dy * dy / (18.0f * 18.0f) <= 1.0f;
    }, 255, 255, 255);
    c.roundRect(24, 14, 30, 50, 2);
    // The beams start at y 18, 27.5, 37 and 46.5, and each drops 2 pixels towards its far end.
    for (int i = 0; i < 4; ++i) {
        const float y = 18.0f + 9.5f * static_cast<float>(i);
        c.line({36, y}, {58, y + 2.0f}, 2.5f);
    }
    return c;
}

PixelCanvas drawIndicator() {
    PixelCanvas c(kIcon, kIcon);
    c.polygon({{2, 32}, {22, 14}, {22, 26}, {29, 26}, {29, 38}, {22, 38}, {22, 50}});
    // The first arrow mirrored across the middle: each x becomes 64 - x.
    c.polygon({{62, 32}, {42, 14}, {42, 26}, {35, 26}, {35, 38}, {42, 38}, {42, 50}});
    return c;
}

PixelCanvas drawHook() {
    PixelCanvas c(kIcon, kIcon);
    c.ring({32, 10}, 7, 3);
    c.line({32, 16}, {32, 34}, 4);
    c.fill([](float x, float y) {  // the hook's bowl: the lower part of a thick ring, open at the upper left
        const float d = length(Vec2{x - 30.0f, y - 42.0f});
        const bool bowl = d <= 15.0f && d >= 8.0f && (y >= 40.0f || x >= 34.0f);
        return bowl;
    }, 255, 255, 255);
    // Rounds off the left end of the bowl, which the test above cuts flat at y 40.
    c.circle({16.5f, 39.0f}, 3.5f);
    return c;
}

PixelCanvas drawTrailer() {
    PixelCanvas c(kIcon, kIcon);
    c.roundRect(4, 14, 60, 40, 3);
    c.roundRect(4, 40, 16, 46, 1);  // kingpin plate at the front
    c.circle({40, 48}, 7);
    c.circle({54, 48}, 7);
    // The hubs are cut after both wheels are drawn, since a later fill would cover them again.
    c.cutCircle({40, 48}, 2.5f);
    c.cutCircle({54, 48}, 2.5f);
    return c;
}

PixelCanvas drawLock() {
    PixelCanvas c(kIcon, kIcon);
    c.ring({32, 24}, 15, 9);
    c.roundRect(12, 28, 52, 60, 5);
    // The disc and slot are joined on their own canvas, so one subtraction removes them from the
    // finished body as a single shape.
    PixelCanvas keyhole(kIcon, kIcon);
    keyhole.circle({32, 40}, 5);
    keyhole.roundRect(30, 40, 34, 52, 1);
    c.subtract(keyhole);
    return c;
}

PixelCanvas drawPlay() {
    PixelCanvas c(kIcon, kIcon);
    c.ring({kMid, kMid}, 30, 25);
    c.polygon({{25, 18}, {47, 32}, {25, 46}});
    return c;
}

PixelCanvas drawStar(bool full) {
    PixelCanvas c(kIcon, kIcon);
    c.polygon(star(30, 12));
    if (!full) {  // hollow: an outline of the same star
        // The smaller star shares the centre of the large one, so removing it leaves a rim all the
        // way round.
        PixelCanvas inner(kIcon, kIcon);
        inner.polygon(star(23, 8.5f));
        c.subtract(inner);
    }
    return c;
}

PixelCanvas drawSpinner() {
    PixelCanvas c(kIcon, kIcon);
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
        const Vec2 dir{std::sin(a), -std::cos(a)};
        // Alpha climbs clockwise from 40 at the top dash to 255 at the last; with integer
        // division, dash 5 gets 40 + 97 = 137.
        const auto alpha = static_cast<std::uint8_t>(40 + 215 * i / 11);
        c.line(Vec2{kMid, kMid} + dir * 17.0f, Vec2{kMid, kMid} + dir * 27.0f, 3.0f, alpha);
    }
    return c;
}

}  // namespace

void addDefaultSprites(ResourceLibrary& library) {
    using namespace spritesynth;
    // Drawn on first use: a run draws only the pictures its scenes refer to.
    auto add = [&](std::string_view name, std::function<PixelCanvas()> draw) {
        // The closure owns copies of the name and the draw function, because it may run long after
        // this call has returned.
        library.addLazy<Sprite>(std::string(name), [name = std::string(name), draw = std::move(draw)] {
            PixelCanvas canvas = draw();
            const int w = canvas.width(), h = canvas.height();
            return std::make_unique<Sprite>(name, w, h, canvas.take());
        });
    };
    add(kWhite, [] {
        PixelCanvas white(8, 8);
        white.fill([](float, float) { return true; }, 255, 255, 255);
        return white;
    });
    add(kHeadlights, drawHeadlights);
    add(kIndicator, drawIndicator);
    add(kHook, drawHook);
    add(kTrailer, drawTrailer);
    add(kLock, drawLock);
    add(kPlay, drawPlay);
    add(kStarFull, [] { return drawStar(true); });
    add(kStarEmpty, [] { return drawStar(false); });
    add(kSpinner, drawSpinner);
    // The order must match the quarter turns taken by arrow: index 1 is one turn, so it has to be
    // right.
    const std::string_view arrows[] = {kArrowUp, kArrowRight, kArrowDown, kArrowLeft};
    for (int i = 0; i < 4; ++i)
        add(arrows[i], [i] {
            PixelCanvas c(kIcon, kIcon);
            c.polygon(arrow(i));
            return c;
        });
    add(kButton, [] {
        PixelCanvas button(64, 32);
        button.roundRect(0, 0, 64, 32, 8);
        return button;
    });
    add(kButtonRound, [] {
        PixelCanvas round(kIcon, kIcon);
        // Radius 31 on a 64 pixel canvas leaves one pixel clear on each side.
        round.circle({kMid, kMid}, 31);
        return round;
    });
    add(kFrame, [] {
        PixelCanvas frame(kIcon, kIcon);
        frame.roundRect(0, 0, 64, 64, 10);
        // The hole is inset by 5 pixels, which sets the thickness of the frame.
        PixelCanvas hole(kIcon, kIcon);
        hole.roundRect(5, 5, 59, 59, 6);
        frame.subtract(hole);
        return frame;
    });
    add(kPanel, [] {
        PixelCanvas panel(32, 32);
        // Unlike the white icons, this one carries its own dark colour, at about 75 percent
        // opacity (190 of 255).
        panel.fill([](float, float) { return true; }, 20, 24, 30, 190);
        return panel;
    });
}

}  // namespace sw
