#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureSynth.h"

namespace sw {
namespace {

// Mean absolute difference of the colour between two columns (or rows) of a picture.
double lineDifference(const TexturePixels& t, bool columns, int a, int b) {
    const int n = columns ? t.height : t.width;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const int pa = columns ? i * t.width + a : a * t.width + i;
        const int pb = columns ? i * t.width + b : b * t.width + i;
        for (int c = 0; c < 3; ++c) sum += std::abs(t.rgba[static_cast<std::size_t>(pa * 4 + c)] - t.rgba[static_cast<std::size_t>(pb * 4 + c)]);
    }
    return sum / (3.0 * n);
}

TEST(TextureSynth, EveryTextureIsAnOpaqueVariedPictureThatTiles) {
    for (std::string_view name : texturesynth::kAll) {
        SCOPED_TRACE(std::string(name));
        const TexturePixels t = synthesizeTexture(name);
        ASSERT_GE(std::min(t.width, t.height), 64);
        ASSERT_LE(std::max(t.width, t.height), 512);
        EXPECT_GE(std::max(t.width, t.height), 256);
        ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(t.width * t.height * 4));
        int lo = 255, hi = 0;
        for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
            EXPECT_EQ(t.rgba[i + 3], 255);
            lo = std::min<int>(lo, t.rgba[i + 1]);
            hi = std::max<int>(hi, t.rgba[i + 1]);
        }
        EXPECT_GT(hi - lo, 8) << "a flat colour, not a texture";
        if (name == texturesynth::kNumberPlate) continue;  // a decal, framed, drawn once
        // A normal map is steepest at its relief's edges, and a brick joint lies across the wrap:
        // its two sides are tilted apart by design (the map's slopes are taken across the wrap).
        if (std::find(texturesynth::kNormalMaps.begin(), texturesynth::kNormalMaps.end(), name) != texturesynth::kNormalMaps.end()) continue;
        // Across the wrap the picture changes no more than between neighbours inside it.
        for (bool columns : {true, false}) {
            const int last = (columns ? t.width : t.height) - 1;
            const double inside = (lineDifference(t, columns, 0, 1) + lineDifference(t, columns, last - 1, last)) * 0.5;
            EXPECT_LT(lineDifference(t, columns, last, 0), inside * 2.0 + 6.0);
        }
    }
    EXPECT_TRUE(synthesizeTexture("noSuchTexture").rgba.empty());
}

// A normal map holds unit vectors out of the surface: flat ground reads (0, 0, 1), and the relief
// tilts some of them.
TEST(TextureSynth, NormalMapsHoldUnitVectorsOutOfTheSurface) {
    for (std::string_view name : texturesynth::kNormalMaps) {
        SCOPED_TRACE(std::string(name));
        const TexturePixels t = synthesizeTexture(name);
        ASSERT_FALSE(t.rgba.empty());
        int tilted = 0, flat = 0;
        for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
            const float x = t.rgba[i] / 127.5f - 1.0f, y = t.rgba[i + 1] / 127.5f - 1.0f, z = t.rgba[i + 2] / 127.5f - 1.0f;
            ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0f, 0.02f);
            ASSERT_GT(z, 0.2f);
            (z > 0.99f ? flat : tilted) += 1;
        }
        EXPECT_GT(flat, tilted) << "most of the picture is flat lug tops, bricks or grooves";
        EXPECT_GT(tilted, static_cast<int>(t.rgba.size() / 4 / 50)) << "the relief's edges tilt the surface";
    }
}

TEST(TextureSynth, EveryMaterialTextureNameResolvesToAPicture) {
    ResourceLibrary library;
    addDefaultTextures(library);
    addDefaultMaterials(library);
    int textured = 0;
    for (const std::string& name : library.names(Material::kTypeName)) {
        const Material& m = *library.find<Material>(name);
        if (m.textureName.empty()) continue;
        ++textured;
        EXPECT_NE(library.find<Sprite>(m.textureName), nullptr) << name << " names " << m.textureName;
        if (!m.normalMapName.empty()) {
            EXPECT_NE(library.find<Sprite>(m.normalMapName), nullptr) << name << " names " << m.normalMapName;
        }
    }
    EXPECT_GE(textured, 10);
}

}  // namespace
}  // namespace sw
