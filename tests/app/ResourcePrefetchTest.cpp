/*
 * Checks three stages of getting a scene's resources ready early: listing the names a scene plan
 * refers to, having workers make the lazy ones, and baking fonts aside for the interface to adopt.
 * The fixture's library holds lazy entries whose makers add to one shared counter, so a test can
 * tell from the count whether a resource was made early, made twice or left alone. The Poster
 * component supplies the fields from which the plan's names are gathered.
 */
#include "app/ResourcePrefetch.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiSystem.h"

namespace sw {
namespace {

class Sound : public Resource {
public:
    // The listing identifies a resource by this string, so a field of type Sound yields
    // {"AudioClip", "chime"}, whatever the class is called.
    static constexpr std::string_view kTypeName = "AudioClip";
    using Resource::Resource;
    [[nodiscard]] std::string_view resourceType() const override { return kTypeName; }
};

// A component naming resources each way a scene can: one, a list, and a material.
class Poster : public Component {
    SW_COMPONENT(Poster)
public:
    Material* material = nullptr;
    std::vector<Sprite*> pictures;
    Sound* sound = nullptr;
    std::string caption;
    static void reflect(TypeBuilder<Poster>& t) {
        t.field("material", &Poster::material)
            .field("pictures", &Poster::pictures)
            .field("sound", &Poster::sound)
            .field("caption", &Poster::caption);
    }
};

// The member order matters: the loader is constructed from the registry and later given the
// library's address, so both are declared before it and outlive it.
class ResourcePrefetchTest : public ::testing::Test {
protected:
    ResourcePrefetchTest() : loader(types) {
        types.add<Poster>();
        loader.setResources(&library);
        loader.addPrefabText("Stand", R"({"name": "Stand", "components": [{"type": "Poster"}]})");
        Material* brick = library.add<Material>("brick");
        // Material pictures are held as names, not pointers, so finding them takes a look into the
        // library as well as the plan.
        brick->textureName = "bricks";
        brick->normalMapName = "brickBumps";
        library.add<Material>("plain");
        // The init-capture makes each maker own a copy of its name, since a maker runs long after
        // the loop variable is gone.
        for (const char* name : {"bricks", "brickBumps", "sky", "logo", "unused"})
            library.addLazy<Sprite>(name, [this, name = std::string(name)] {
                // Atomic because several workers may run makers at the same time.
                ++made;
                return std::make_unique<Sprite>(name, 1, 1, std::vector<std::uint8_t>(4, 255));
            });
        library.addLazy<Sound>("chime", [this] {
            ++made;
            return std::make_unique<Sound>("chime");
        });
    }

    TypeRegistry types;
    ResourceLibrary library;
    SceneLoader loader;
    std::atomic<int> made{0};
};

// Names come in the order the plan first uses them, and the pictures of its materials follow at
// the end. Object A gives brick, sky, logo and chime, with the null and the second sky dropped; B
// adds only plain, as logo is already listed; C adds only missing. Then brick contributes bricks
// and brickBumps.
TEST_F(ResourcePrefetchTest, NamesEveryResourceOfThePlanOnceWithItsMaterialsPictures) {
    LoadError error;
    auto plan = loader.planText(R"({"objects": [
      {"name": "A", "components": [{"type": "Poster", "fields": {
         "material": "brick", "pictures": ["sky", null, "logo", "sky"], "sound": "chime", "caption": "logo"}}]},
      {"name": "B", "components": [{"type": "Poster", "fields": {"material": "plain", "pictures": ["logo"]}}]},
      {"prefab": "Stand", "name": "C", "overrides": {":Poster.sound": "chime", ":Poster.pictures": ["missing"]}}
    ]})", "s.json", error);
    ASSERT_NE(plan, nullptr) << error.text();
    using app::ResourceName;
    const std::vector<ResourceName> expected{{"Material", "brick"}, {"Sprite", "sky"},       {"Sprite", "logo"},
                                             {"AudioClip", "chime"}, {"Material", "plain"}, {"Sprite", "missing"},
                                             {"Sprite", "bricks"},  {"Sprite", "brickBumps"}};
    EXPECT_EQ(app::resourcesNamedBy(*plan, library), expected);
}

// The workers make each named lazy resource once, leave the rest, and an unknown name is no error.
TEST_F(ResourcePrefetchTest, WorkersMakeTheNamedResourcesOnly) {
    const std::vector<app::ResourceName> names{{"Sprite", "sky"}, {"Sprite", "logo"}, {"AudioClip", "chime"},
                                               {"Sprite", "missing"}, {"Sprite", "bricks"}};
    {
        app::ResourcePrefetch prefetch(library, names, 3);
        // Without this wait the count below would race with the workers. Four of the five names
        // have a maker, so it must read 4.
        prefetch.wait();
        EXPECT_EQ(made.load(), 4);
    }
    EXPECT_NE(library.find<Sprite>("sky"), nullptr);
    EXPECT_EQ(made.load(), 4) << "a prefetched resource is made again";
    // This lookup runs the maker itself, which shows that the prefetch had left the unnamed sprite
    // unmade and raises the count to 5.
    EXPECT_NE(library.find<Sprite>("unused"), nullptr);
    EXPECT_EQ(made.load(), 5);
}

// Fonts named by the scene and the default are baked aside and adopted by the interface in place of
// loading them when first drawn; a font whose file does not load is left to that first use.
TEST_F(ResourcePrefetchTest, FontsAreBakedAsideAndAdoptedUnlessTheyFailed) {
    Font* plain = library.add<Font>("plain", std::string(UiSystem::kDefaultFontPath));
    const Font* broken = library.add<Font>("broken", std::string("/nonexistent/font.ttf"));
    // The default font comes first although it is named last, and naming it again adds no second
    // entry. The sprite is passed over, so two entries remain of the three names and the default.
    std::vector<app::BakingFont> baking =
        app::bakeFonts({{"Font", "broken"}, {"Sprite", "sky"}, {"Font", "plain"}}, library, plain);
    ASSERT_EQ(baking.size(), 2u);
    EXPECT_EQ(baking[0].font, plain);
    EXPECT_EQ(baking[1].font, broken);

    UiSystem ui;
    ui.setDefaultFont(plain);
    std::unique_ptr<FontAtlas> baked = baking[0].atlas.get();
    // The address is kept because the move below empties the owning pointer, and later checks
    // compare against it.
    const FontAtlas* bakedAtlas = baked.get();
    // A null font stands for the default one, so the atlas is then found under plain as well.
    ui.adoptFontAtlas(nullptr, std::move(baked));
    EXPECT_EQ(ui.fontAtlas(plain), bakedAtlas);
    auto another = std::make_unique<FontAtlas>();
    std::string error;
    ASSERT_TRUE(another->load(UiSystem::kDefaultFontPath, error)) << error;
    // The first atlas adopted for a font stays; a later one is not taken, so pointers already
    // handed out keep their meaning.
    ui.adoptFontAtlas(plain, std::move(another));
    EXPECT_EQ(ui.fontAtlas(nullptr), bakedAtlas) << "a font's atlas was replaced";
    ui.adoptFontAtlas(broken, baking[1].atlas.get());
    EXPECT_EQ(ui.fontAtlas(broken), nullptr);
}

}  // namespace
}  // namespace sw
