/*
 * Fills a resource library once and checks what the default set contains. The suite shares that
 * one library between its tests, so a test that alters a resource has to put it back. Sprites are
 * judged by their alpha bytes, either averaged over the picture or sampled at chosen pixels, while
 * materials are judged by their emission, shader and colour. The last test fills the library a
 * second time and expects the first entries to survive.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureSynth.h"
#include "engine/ui/DefaultResources.h"

namespace sw {
namespace {

// Averages the alpha channel to a value from 0 to 1. Pixels are four bytes each with alpha last,
// hence the start at 3 and the step of 4: two pixels with alpha 255 and 0 give 0.5. The sprite
// must have a non-zero size, since the sum is divided by its area.
float coverage(const Sprite& s) {
    double sum = 0.0;
    for (std::size_t i = 3; i < s.pixels().size(); i += 4) sum += s.pixels()[i] / 255.0;
    return static_cast<float>(sum / (s.width() * s.height()));
}

class DefaultResources : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the resources are generated a single time
    // rather than per test.
    static void SetUpTestSuite() {
        library = new ResourceLibrary;
        addDefaultResources(*library);
    }
    static void TearDownTestSuite() { delete library; }
    static ResourceLibrary* library;
};
ResourceLibrary* DefaultResources::library = nullptr;

TEST_F(DefaultResources, IconsAreShapesOnTransparentGround) {
    for (const std::string& name : library->names(Sprite::kTypeName)) {
        if (name.starts_with("tex")) continue;  // surface textures are opaque pictures
        SCOPED_TRACE(name);
        const Sprite& s = *library->find<Sprite>(name);
        // Checked before measuring, because coverage divides by width times height and would
        // mislead if the buffer held a different number of pixels.
        ASSERT_EQ(s.pixels().size(), static_cast<std::size_t>(s.width() * s.height() * 4));
        const float c = coverage(s);
        // These three are filled backgrounds, so they get a lower bound and no upper one.
        if (name == "white" || name == "panel" || name == "button") {
            EXPECT_GT(c, 0.7f);
        } else {
            EXPECT_GT(c, 0.05f);  // something is drawn
            EXPECT_LT(c, 0.95f);  // and it is a shape, not a block
        }
    }
    EXPECT_GT(coverage(*library->find<Sprite>("starFull")), coverage(*library->find<Sprite>("starEmpty")) * 1.5f);
}

TEST_F(DefaultResources, ArrowsPointWhereTheirNamesSay) {
    // Rows run from the top: the tip of the up arrow is in the top rows, of the down arrow at the bottom.
    auto alphaAt = [](const Sprite& s, int x, int y) { return s.pixels()[static_cast<std::size_t>((y * s.width() + x) * 4 + 3)]; };
    EXPECT_GT(alphaAt(*library->find<Sprite>("arrowUp"), 32, 9), 128);
    // The empty pixel near the bottom rules out a shape that fills the whole column, which would
    // pass the tip check as well.
    EXPECT_EQ(alphaAt(*library->find<Sprite>("arrowUp"), 32, 61), 0);
    EXPECT_GT(alphaAt(*library->find<Sprite>("arrowDown"), 32, 54), 128);
    EXPECT_GT(alphaAt(*library->find<Sprite>("arrowLeft"), 9, 32), 128);
    EXPECT_GT(alphaAt(*library->find<Sprite>("arrowRight"), 54, 32), 128);
}

TEST_F(DefaultResources, LampsGlowOnlyWithTheEmissionKeywordAndSkiesAreSkies) {
    Material& head = *library->find<Material>("lampHead");
    EXPECT_EQ(head.activeEmission(), Color::black());
    head.enableKeyword(Material::kEmissionKeyword);
    EXPECT_GT(head.activeEmission().r, 0.9f);
    // The material belongs to the shared library, so the keyword is switched off again to leave it
    // as the other tests expect.
    head.disableKeyword(Material::kEmissionKeyword);
    for (const char* sky : {"skyDay", "skyDusk", "skyOvercast"}) EXPECT_EQ(library->find<Material>(sky)->shader, MaterialShader::Sky);
    EXPECT_LT(library->find<Material>("glass")->color.a, 1.0f);
}

TEST_F(DefaultResources, EveryKindIsPresentAndASecondFillChangesNothing) {
    // These are exact totals, so adding or removing a default resource means changing the number
    // here too.
    EXPECT_EQ(library->names(AudioClip::kTypeName).size(), 22u);
    EXPECT_EQ(library->names(Sprite::kTypeName).size(), 18u + texturesynth::kAll.size());
    EXPECT_EQ(library->names(Material::kTypeName).size(), 35u);
    EXPECT_EQ(library->names(Mesh::kTypeName).size(), meshRecipes().size());
    EXPECT_NE(library->find<Font>("default"), nullptr);
    const Sprite* lock = library->find<Sprite>("lock");
    addDefaultResources(*library);  // refused duplicates: the first ones stay
    // Comparing addresses shows that the entry was kept, where an equal replacement would pass a
    // comparison by content.
    EXPECT_EQ(library->find<Sprite>("lock"), lock);
}

}  // namespace
}  // namespace sw
