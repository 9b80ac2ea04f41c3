#include "app/ResourcePrefetch.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"

namespace sw {
namespace {

class Sound : public Resource {
public:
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

class ResourcePrefetchTest : public ::testing::Test {
protected:
    ResourcePrefetchTest() : loader(types) {
        types.add<Poster>();
        loader.setResources(&library);
        loader.addPrefabText("Stand", R"({"name": "Stand", "components": [{"type": "Poster"}]})");
        Material* brick = library.add<Material>("brick");
        brick->textureName = "bricks";
        brick->normalMapName = "brickBumps";
        library.add<Material>("plain");
        for (const char* name : {"bricks", "brickBumps", "sky", "logo", "unused"})
            library.addLazy<Sprite>(name, [this, name = std::string(name)] {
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
        prefetch.wait();
        EXPECT_EQ(made.load(), 4);
    }
    EXPECT_NE(library.find<Sprite>("sky"), nullptr);
    EXPECT_EQ(made.load(), 4) << "a prefetched resource is made again";
    EXPECT_NE(library.find<Sprite>("unused"), nullptr);
    EXPECT_EQ(made.load(), 5);
}

}  // namespace
}  // namespace sw
