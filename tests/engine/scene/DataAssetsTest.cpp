/*
 * Checks that data assets are found by name and type in a fixture folder, that a typed asset is
 * built from its fields, and that a scene list keeps its order. Each asset test makes its own
 * DataAssets and silenced Log, so cached results and logged lines don't carry over from one to the
 * next. A typed get hands back what the type's own fromData produced, and asking again must give
 * the same pointer.
 */
#include "engine/scene/DataAssets.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneList.h"

namespace sw {
namespace {

const std::filesystem::path kResources = std::filesystem::path(SITEWORK_TEST_DIR) / "engine/scene/fixtures/resources";

// A data asset type as a subsystem defines one: it reads itself from the asset's fields.
struct TestSceneList {
    static constexpr std::string_view kTypeName = "TestSceneList";
    std::vector<std::string> scenes;

    static std::unique_ptr<TestSceneList> fromData(const DataAsset& asset, std::string& error) {
        // The key is tested first because the asset is const: operator[] on a const JSON object
        // can't insert a missing key, so it may only be asked for one that exists.
        if (!asset.fields.contains("scenes") || !asset.fields["scenes"].is_array())
            return (error = "expected \"scenes\", a list of names"), nullptr;
        auto out = std::make_unique<TestSceneList>();
        for (const Json& s : asset.fields["scenes"]) out->scenes.push_back(s.get<std::string>());
        return out;
    }
};

TEST(DataAssetsTest, FindsAssetsByNameAndTypeOnly) {
    Log log;
    log.setEcho(false);
    DataAssets assets(kResources, log);
    // Broken is listed although its content doesn't parse, so a name in this list is no promise
    // that find succeeds.
    EXPECT_EQ(assets.names(), (std::vector<std::string>{"Broken", "Other", "TestSceneList"}));

    const DataAsset* list = assets.find("TestSceneList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->type, "TestSceneList");
    EXPECT_EQ(list->fields["tips"][0], "Hold Shift to turn faster.");
    EXPECT_EQ(assets.find("TestSceneList", "vo_SceneLoaderManager"), nullptr) << "an asset of another type";
    EXPECT_EQ(assets.find("../resources/TestSceneList"), nullptr) << "a name never becomes a path";
    EXPECT_EQ(assets.find("Missing"), nullptr);

    const TestSceneList* typed = assets.get<TestSceneList>("TestSceneList");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->scenes, (std::vector<std::string>{"vinc", "dozer"}));
    EXPECT_EQ(assets.get<TestSceneList>("TestSceneList"), typed) << "built once";
    EXPECT_EQ(assets.get<TestSceneList>("Other"), nullptr);
}

TEST(DataAssetsTest, ABadFileIsLoggedOnceWithItsNameAndFindsNothing) {
    Log log;
    log.setEcho(false);
    DataAssets assets(kResources, log);
    EXPECT_EQ(assets.find("Broken"), nullptr);
    // The repeated find must give null again without a second log line; the count of 1 below also
    // shows that constructing DataAssets logged nothing.
    EXPECT_EQ(assets.find("Broken"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Broken.json: not valid JSON"), std::string::npos) << log.lines()[0].text;
}

TEST(SceneListTest, TheBuildListsTheGivenScenesInOrder) {
    const SceneList list = SceneList::build("/content", {"giris", "vinc", "forklift", "traktor", "dozer"});
    ASSERT_EQ(list.entries().size(), 5u);
    EXPECT_EQ(list.at(0)->name, "giris");
    EXPECT_EQ(list.find("dozer")->file, std::filesystem::path("/content/scenes/dozer.json"));
    EXPECT_EQ(list.indexOf("vinc"), 1);
    EXPECT_EQ(list.find("Vinc"), nullptr) << "names are case-sensitive";
    // Five entries give the valid indices 0 to 4, so 5 and -1 lie just past either end.
    EXPECT_EQ(list.at(5), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
}

}  // namespace
}  // namespace sw
