#include "engine/render/TextureSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

#include "engine/core/DiskCache.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/render/Sprite.h"

namespace sw {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr int kLarge = 512;  // ground pictures, seen over wide areas
constexpr int kSmall = 256;  // props and machine details
// How deep the reliefs of the normal maps are, in texels of their pictures: tread grooves a little
// deeper than mortar joints.
constexpr float kTreadDepthTexels = 2.0f;
constexpr float kBrickDepthTexels = 1.5f;

struct Rgb {
    float r = 0.0f, g = 0.0f, b = 0.0f;
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
};

Rgb mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (1.0f - t) + b * t;
}

// Perlin noise in -1..1 that repeats every unit of u and v, with `cells` lattice cells to a side
// (a power of two up to 256). seed picks an independent slice.
float noise(float u, float v, int cells, float seed) {
    return stb_perlin_noise3(u * static_cast<float>(cells), v * static_cast<float>(cells), seed, cells, cells, 0);
}

// Tiling fractal noise: octaves of noise, each twice as fine and half as strong, in about -1..1.
float fbm(float u, float v, int cells, int octaves, float seed) {
    float sum = 0.0f, amplitude = 0.5f;
    for (int o = 0; o < octaves && cells <= 256; ++o, cells *= 2, amplitude *= 0.5f) sum += noise(u, v, cells, seed + static_cast<float>(o) * 7.31f) * amplitude * 2.0f;
    return sum;
}

// A repeatable pseudo-random value in 0..1 for integer cell coordinates.
float hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Distance to the nearest and second-nearest jittered point of a tiling cell grid, in cell units, and that point's cell hash.
struct Cells {
    float nearest = 1.0f;
    float second = 1.0f;
    float id = 0.0f;
};

Cells worley(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Cells out{9.0f, 9.0f, 0.0f};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            const int wx = ((gx % cells) + cells) % cells, wy = ((gy % cells) + cells) % cells;
            const float px = static_cast<float>(gx) + hash(wx, wy, seed), py = static_cast<float>(gy) + hash(wx, wy, seed + 1);
            const float d = std::hypot(px - x, py - y);
            if (d < out.nearest) {
                out.second = out.nearest;
                out.nearest = d;
                out.id = hash(wx, wy, seed + 2);
            } else if (d < out.second) {
                out.second = d;
            }
        }
    return out;
}

float fract(float x) { return x - std::floor(x); }
Rgb rgb8(int r, int g, int b) { return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)}; }

template <class Shade>
TexturePixels paint(int width, int height, Shade shade) {
    TexturePixels t{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            const Rgb c = shade(u, v, x, y);
            std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 255.0f));
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 255.0f));
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 255.0f));
            p[3] = 255;
        }
    return t;
}

Rgb asphalt(float u, float v, int x, int y) {
    const float patches = fbm(u, v, 4, 4, 1.0f);
    const float grain = noise(u, v, 128, 2.0f) * 0.5f + noise(u, v, 256, 3.0f) * 0.5f;
    Rgb c = rgb8(60, 63, 68) * (1.0f + patches * 0.12f + grain * 0.10f);
    const float stone = hash(x, y, 11);
    if (stone > 0.985f) c = c * 1.45f;
    else if (stone < 0.01f) c = c * 0.7f;
    // Cracks run only through worn stretches (a quarter of the surface or so), thin and fading out
    // toward their ends, so a wide yard reads as laid asphalt rather than a net of crazing.
    const float wear = fbm(u, v, 2, 2, 7.0f);
    const float crack = std::abs(fbm(u, v, 4, 3, 5.0f));
    const float width = 0.012f * std::clamp((wear - 0.15f) * 4.0f, 0.0f, 1.0f);
    if (crack < width) c = c * (0.65f + 0.35f * crack / width);
    return c;
}

Rgb road(float u, float v, int x, int y) {
    Rgb c = asphalt(u, v, x, y);
    const bool line = std::abs(u - 0.5f) < 0.03f && std::abs(v - 0.5f) < 0.28f;
    if (line) c = mix(c, rgb8(232, 232, 225), 0.85f + 0.15f * noise(u, v, 64, 9.0f));
    return c;
}

Rgb concrete(float u, float v, int x, int y) {
    const float mottle = fbm(u, v, 8, 5, 21.0f);
    const float stain = std::max(0.0f, fbm(u, v, 2, 3, 23.0f));
    Rgb c = rgb8(167, 165, 158) * (1.0f + mottle * 0.08f - stain * 0.18f);
    if (hash(x, y, 27) > 0.992f) c = c * 0.75f;  // pores
    const float ju = std::abs(fract(u * 4.0f + 0.5f) - 0.5f), jv = std::abs(fract(v * 4.0f + 0.5f) - 0.5f);
    const float joint = std::min(ju, jv);
    if (joint < 0.006f) c = c * 0.62f;
    else if (joint < 0.012f) c = c * 0.9f;
    return c;
}

Rgb gravel(float u, float v, int, int) {
    const Cells w = worley(u, v, 32, 31);
    const Rgb stone = mix(rgb8(120, 116, 108), rgb8(176, 168, 152), w.id);
    const float edge = std::clamp((w.second - w.nearest) * 4.0f, 0.0f, 1.0f);
    const float rounded = 1.0f - w.nearest * 0.45f;
    return mix(rgb8(70, 64, 56), stone * rounded, edge) * (1.0f + noise(u, v, 64, 33.0f) * 0.08f);
}

Rgb grass(float u, float v, int x, int y) {
    const float tone = fbm(u, v, 4, 4, 41.0f);
    const float blades = noise(u, v * 0.25f, 256, 43.0f) * 0.6f + noise(u, v, 128, 44.0f) * 0.4f;
    Rgb c = mix(rgb8(92, 138, 60), rgb8(128, 146, 62), tone * 0.8f + 0.2f) * (1.0f + blades * 0.22f);
    if (hash(x, y, 47) > 0.993f) c = rgb8(150, 160, 90);
    return c;
}

Rgb dirt(float u, float v, int x, int y) {
    const float tone = fbm(u, v, 8, 5, 51.0f);
    Rgb c = rgb8(112, 88, 62) * (1.0f + tone * 0.2f);
    if (hash(x, y, 53) > 0.985f) c = c * 1.3f;
    return c;
}

Rgb wood(float u, float v, int, int) {
    constexpr int kPlanks = 4;
    const float pv = v * kPlanks;
    const int plank = static_cast<int>(pv);
    const float across = fract(pv);
    const float warp = fbm(u, v, 4, 3, 61.0f + static_cast<float>(plank));
    const float grain = 0.5f + 0.5f * std::sin((across * 3.0f + warp * 2.5f) * kTau * 3.0f);
    Rgb c = mix(rgb8(196, 160, 112), rgb8(150, 112, 70), grain * 0.6f + hash(plank, 0, 63) * 0.4f);
    c = c * (1.0f + noise(u, v, 128, 65.0f) * 0.06f);
    if (across < 0.03f || across > 0.97f) c = c * 0.45f;  // gaps between planks
    return c;
}

Rgb hazard(float u, float v, int, int) {
    const bool yellow = fract((u + v) * 4.0f) < 0.5f;
    const float wear = std::max(0.0f, fbm(u, v, 8, 4, 71.0f)) * 0.35f;
    return yellow ? mix(rgb8(242, 185, 0), rgb8(150, 130, 90), wear) : mix(rgb8(24, 24, 24), rgb8(90, 85, 75), wear);
}

// The parts of the tread picture, across and round the tyre.
enum class TreadPart { Sidewall, Shoulder, Groove, Lug };
TreadPart treadPart(float u, float v) {
    // The lathe's v runs sidewall, shoulder, tread, shoulder, sidewall: the middle carries the blocks.
    const float across = (v - 0.5f) / 0.22f;
    if (std::abs(across) > 1.0f) return std::abs(across) < 1.12f ? TreadPart::Shoulder : TreadPart::Sidewall;
    // Chevron lugs: eight to the picture's width, slanting away from the centre line.
    const float lug = fract(u * 8.0f + std::abs(across) * 0.35f);
    return lug < 0.34f || std::abs(across) < 0.06f ? TreadPart::Groove : TreadPart::Lug;
}

// The tread's relief: lugs stand highest, grooves lowest, the sidewall between with a step down at the shoulder.
float tyreTreadHeight(float u, float v) {
    switch (treadPart(u, v)) {
        case TreadPart::Sidewall: return 0.6f;
        case TreadPart::Shoulder: return 0.3f;
        case TreadPart::Groove: return 0.0f;
        case TreadPart::Lug: return 1.0f;
    }
    return 0.0f;
}

Rgb tyreTread(float u, float v, int, int) {
    const Rgb rubber = rgb8(34, 34, 36) * (1.0f + noise(u, v, 64, 81.0f) * 0.08f);
    switch (treadPart(u, v)) {
        case TreadPart::Sidewall: return rubber;
        case TreadPart::Shoulder: return rubber * 0.75f;
        case TreadPart::Groove: return rubber * 0.45f;
        case TreadPart::Lug: return rubber * 1.35f;
    }
    return rubber;
}

// 5 x 7 glyphs for the plate, one row per byte, high bit on the left.
const std::uint8_t* glyph(char ch) {
    static constexpr std::uint8_t kDigits[10][7] = {
        {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
        {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
        {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
        {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
        {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
    static constexpr std::uint8_t kS[7] = {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E};
    static constexpr std::uint8_t kW[7] = {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A};
    static constexpr std::uint8_t kT[7] = {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};
    static constexpr std::uint8_t kR[7] = {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11};
    if (ch >= '0' && ch <= '9') return kDigits[ch - '0'];
    if (ch == 'S') return kS;
    if (ch == 'W') return kW;
    if (ch == 'T') return kT;
    if (ch == 'R') return kR;
    return nullptr;
}

// Whether pixel (x, y) falls on text drawn from (left, top) with square dots of `dot` pixels.
bool onText(std::string_view text, int left, int top, int dot, int x, int y) {
    const int gx = x - left, gy = y - top;
    if (gx < 0 || gy < 0 || gy >= 7 * dot) return false;
    const int advance = 6 * dot;
    const std::size_t index = static_cast<std::size_t>(gx / advance);
    if (index >= text.size()) return false;
    const std::uint8_t* g = glyph(text[index]);
    const int col = (gx % advance) / dot, row = gy / dot;
    return g && col < 5 && (g[row] & (0x10 >> col)) != 0;
}

TexturePixels numberPlate() {
    constexpr int kWidth = 512, kHeight = 128;
    return paint(kWidth, kHeight, [](float u, float v, int x, int y) {
        const bool border = x < 6 || x >= kWidth - 6 || y < 6 || y >= kHeight - 6;
        if (border) return rgb8(20, 20, 20);
        if (x < 60) return onText("TR", 12, 70, 3, x, y) ? rgb8(240, 240, 240) : rgb8(20, 60, 170);
        const Rgb paper = rgb8(238, 238, 232) * (1.0f + noise(u, v, 32, 91.0f) * 0.03f);
        return onText("34 SW 023", 78, 22, 12, x, y) ? rgb8(18, 18, 18) : paper;
    });
}

Rgb corrugated(float u, float v, int, int) {
    const float rib = 0.86f + 0.14f * std::sin(u * kTau * 16.0f);
    const float weather = fbm(u, v, 4, 4, 101.0f);
    const float streak = noise(u * 8.0f, v * 0.125f, 16, 103.0f);
    return rgb8(230, 230, 228) * (rib * (1.0f + weather * 0.06f + streak * 0.05f));
}

Rgb foliage(float u, float v, int, int) {
    const Cells w = worley(u, v, 16, 111);
    const float leaf = std::clamp(1.0f - w.nearest * 1.3f, 0.0f, 1.0f);
    const Rgb c = mix(rgb8(38, 62, 28), mix(rgb8(72, 112, 46), rgb8(110, 140, 60), w.id), leaf);
    return c * (1.0f + noise(u, v, 64, 113.0f) * 0.1f);
}

Rgb steelWorn(float u, float v, int x, int y) {
    const float streak = noise(u * 16.0f, v * 0.5f, 256, 121.0f);
    const float blotch = fbm(u, v, 4, 4, 123.0f);
    Rgb c = rgb8(238, 238, 238) * (1.0f + streak * 0.035f + blotch * 0.05f);
    if (hash(x, y, 125) > 0.997f) c = c * 0.8f;
    return c;
}

// Bricks of a wall: eight courses, four to a course, every other course shifted by half a brick.
struct BrickCell {
    int row = 0, column = 0;
    bool mortar = false;
};
BrickCell brickAt(float u, float v) {
    constexpr int kRows = 8, kColumns = 4;
    const float row = v * kRows;
    const int r = static_cast<int>(row);
    const float col = u * kColumns + (r % 2 ? 0.5f : 0.0f);
    const int c = static_cast<int>(std::floor(col)) % kColumns;
    return {r, c, std::abs(fract(row) - 0.5f) > 0.46f || std::abs(fract(col) - 0.5f) > 0.48f};
}

// The wall's relief: bricks stand out of the mortar.
float brickHeight(float u, float v) { return brickAt(u, v).mortar ? 0.0f : 1.0f; }

Rgb brick(float u, float v, int, int) {
    const BrickCell cell = brickAt(u, v);
    const int r = cell.row, c = cell.column;
    if (cell.mortar) return rgb8(180, 175, 165) * (1.0f + noise(u, v, 64, 131.0f) * 0.05f);
    const Rgb tone = mix(rgb8(150, 70, 50), rgb8(120, 50, 40), hash(c, r, 133));
    return tone * (1.0f + fbm(u, v, 16, 3, 135.0f) * 0.1f);
}

// A tangent-space normal map of a relief (heights 0..1 at texture coordinates), wrapping at the
// edges like the picture it goes with: x along u, y along v, z out of the surface, each 0..255 for
// -1..1. depth is the relief's height in texels of the picture.
template <class Height>
TexturePixels paintNormals(int width, int height, float depth, Height relief) {
    std::vector<float> h(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            h[static_cast<std::size_t>(y * width + x)] = relief((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                                               (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
    auto at = [&](int x, int y) { return h[static_cast<std::size_t>(((y + height) % height) * width + (x + width) % width)]; };
    return paint(width, height, [&](float, float, int x, int y) {
        const float du = (at(x + 1, y) - at(x - 1, y)) * 0.5f * depth;
        const float dv = (at(x, y + 1) - at(x, y - 1)) * 0.5f * depth;
        const float len = std::sqrt(du * du + dv * dv + 1.0f);
        auto encode = [](float c) { return (c * 0.5f + 0.5f) * 255.0f + 0.5f; };
        return Rgb{encode(-du / len), encode(-dv / len), encode(1.0f / len)};
    });
}

}  // namespace

TexturePixels synthesizeTexture(std::string_view name) {
    namespace ts = texturesynth;
    if (name == ts::kAsphalt) return paint(kLarge, kLarge, asphalt);
    if (name == ts::kRoad) return paint(kLarge, kLarge, road);
    if (name == ts::kConcrete) return paint(kLarge, kLarge, concrete);
    if (name == ts::kGravel) return paint(kSmall, kSmall, gravel);
    if (name == ts::kGrass) return paint(kLarge, kLarge, grass);
    if (name == ts::kDirt) return paint(kSmall, kSmall, dirt);
    if (name == ts::kWood) return paint(kSmall, kSmall, wood);
    if (name == ts::kHazard) return paint(kSmall, kSmall, hazard);
    if (name == ts::kTyreTread) return paint(kSmall, kSmall, tyreTread);
    if (name == ts::kNumberPlate) return numberPlate();
    if (name == ts::kCorrugated) return paint(kSmall, kSmall, corrugated);
    if (name == ts::kFoliage) return paint(kSmall, kSmall, foliage);
    if (name == ts::kSteelWorn) return paint(kSmall, kSmall, steelWorn);
    if (name == ts::kBrick) return paint(kSmall, kSmall, brick);
    if (name == ts::kTyreTreadNormal) return paintNormals(kSmall, kSmall, kTreadDepthTexels, tyreTreadHeight);
    if (name == ts::kBrickNormal) return paintNormals(kSmall, kSmall, kBrickDepthTexels, brickHeight);
    return {};
}

namespace {

// A cached texture: width and height (4 bytes each, little end first), then the RGBA bytes.
constexpr std::size_t kCacheHeader = 8;

std::vector<std::uint8_t> packTexture(const TexturePixels& t) {
    std::vector<std::uint8_t> out(kCacheHeader);
    for (int i = 0; i < 4; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(t.width) >> (8 * i));
        out[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(t.height) >> (8 * i));
    }
    out.insert(out.end(), t.rgba.begin(), t.rgba.end());
    return out;
}

// The texture in a cached blob, or nothing when the blob is not a whole one.
std::optional<TexturePixels> unpackTexture(std::vector<std::uint8_t> bytes) {
    if (bytes.size() < kCacheHeader) return std::nullopt;
    std::uint32_t w = 0, h = 0;
    for (int i = 0; i < 4; ++i) {
        w |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
        h |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(4 + i)]) << (8 * i);
    }
    constexpr std::uint32_t kMaxSide = 4096;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    if (bytes.size() != kCacheHeader + std::size_t{w} * h * 4) return std::nullopt;
    bytes.erase(bytes.begin(), bytes.begin() + kCacheHeader);
    return TexturePixels{static_cast<int>(w), static_cast<int>(h), std::move(bytes)};
}

}  // namespace

void addDefaultTextures(ResourceLibrary& library) {
    // Painting the textures is the costliest part of start-up: each is painted on its first lookup,
    // once per build of the program, and read from the cache folder on later runs.
    auto cache = std::make_shared<const DiskCache>(DiskCache::defaultFolder());
    for (std::string_view name : texturesynth::kAll)
        library.addLazy<Sprite>(std::string(name), [cache, name = std::string(name)] {
            const std::string key = "texture-" + name;
            std::optional<TexturePixels> t;
            if (auto bytes = cache->read(key)) t = unpackTexture(std::move(*bytes));
            if (!t) {
                t = synthesizeTexture(name);
                cache->write(key, packTexture(*t));
            }
            return std::make_unique<Sprite>(name, t->width, t->height, std::move(t->rgba));
        });
}

}  // namespace sw
