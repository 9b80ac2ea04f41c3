#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/DataAssets.h"
#include "game/levels/ProgressKeys.h"
#include "game/loading/vo_SceneLoaderManager.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

std::unique_ptr<vo_SceneLoaderManager> parse(const std::string& fields, std::string& error) {
    DataAsset asset;
    asset.name = "SceneLoaderManager";
    asset.type = "vo_SceneLoaderManager";
    asset.fields = Json::parse(fields);
    return vo_SceneLoaderManager::fromData(asset, error);
}

TEST(vo_SceneLoaderManager, ReadsEntriesWithTheirDefaultsAndTips) {
    std::string error;
    auto m = parse(R"({"List": [{"SceneName": "vinc", "SkipType": "AnyKey", "LoadingType": 1, "Backgrounds": ["a", "b"]},
                                 {"SceneName": "dozer"}, {"SceneName": "vinc", "DisplayName": "second"}],
                       "TipList": ["one", "two"]})",
                   error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->List.size(), 3u);
    EXPECT_EQ(m->List[0].SkipType, SceneSkipType::AnyKey);
    EXPECT_EQ(m->List[0].LoadingType, LoadingType::Fake);
    EXPECT_EQ(m->List[0].Backgrounds, (std::vector<std::string>{"a", "b"}));
    const vo_SceneLoaderInfo& d = m->List[1];
    EXPECT_EQ(d.DisplayName, "Display Name");
    EXPECT_EQ(d.Description, "");
    EXPECT_EQ(d.SkipType, SceneSkipType::InstantComplete);
    EXPECT_EQ(d.LoadingType, LoadingType::Async);
    EXPECT_EQ(d.FakeLoadingTime, 2.0f);
    EXPECT_TRUE(m->HasTips());

    Log log;
    log.setEcho(false);
    EXPECT_EQ(m->GetSceneInfo("vinc", log), &m->List[0]) << "the first entry of that name";
    EXPECT_EQ(m->GetSceneInfo("Vinc", log), nullptr) << "names compare case-sensitively";
    EXPECT_TRUE(log.contains("Not found any scene with this name: Vinc"));
}

TEST(vo_SceneLoaderManager, BadDataNamesThePathAndWhatWasExpected) {
    struct Case {
        const char* fields;
        const char* error;
    };
    const Case cases[] = {
        {R"({"List": {}})", "at /fields/List: expected a list of entries"},
        {R"({"List": [{"SkipType": "Later"}]})", "at /fields/List/0/SkipType: expected one of None, Button, Instant, InstantComplete, AnyKey"},
        {R"({"List": [{}, {"LoadingType": 2}]})", "at /fields/List/1/LoadingType: expected one of Async, Fake"},
        {R"({"List": [{"FakeLoadingTime": 0}]})", "at /fields/List/0/FakeLoadingTime: expected a positive number of seconds"},
        {R"({"List": [{"SceneName": 3}]})", "at /fields/List/0/SceneName: expected a string, got an integer"},
        {R"({"List": [{"Scene": "vinc"}]})", "at /fields/List/0/Scene: unknown key"},
        {R"({"TipList": ["ok", 1]})", "at /fields/TipList/1: expected a string"},
        {R"({"Tips": []})", "at /fields/Tips: unknown key (expected List, TipList)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.fields, error)) << c.fields;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.fields << " -> " << error;
    }
}

TEST(vo_SceneLoaderManager, TheGamesAssetHasEveryModeAndTheMenu) {
    Log log;
    log.setEcho(false);
    DataAssets assets(std::filesystem::path(SITEWORK_CONTENT_DIR) / "resources", log);
    const vo_SceneLoaderManager* m = assets.get<vo_SceneLoaderManager>(vo_SceneLoaderManager::kResourceName);
    ASSERT_TRUE(m) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_TRUE(m->GetSceneInfo(kMenuSceneName, log));
    for (const ModeKeys& k : kModeKeys) {
        const vo_SceneLoaderInfo* info = m->GetSceneInfo(k.sceneName, log);
        ASSERT_TRUE(info) << k.sceneName;
        EXPECT_FALSE(info->Description.empty());
        EXPECT_NE(info->DisplayName, "Display Name");
        EXPECT_EQ(info->Levels.size(), 8u) << k.sceneName << ": every mode names its eight levels";
        EXPECT_GE(info->Tips.size(), 5u) << k.sceneName << ": every mode has tips of its own";
    }
    EXPECT_FALSE(m->TipList.empty());
    // A machine's tips speak of that machine only: no crane gear on the forklift, tractor or dozer.
    for (const char* scene : {"forklift", "traktor", "dozer"})
        for (const std::string& tip : m->GetSceneInfo(scene, log)->Tips)
            for (const char* craneWord : {"crane", "hook", "outrigger", "telescope", "sling", "Tab"})
                EXPECT_EQ(tip.find(craneWord), std::string::npos) << scene << ": " << tip;
}

TEST(vo_SceneLoaderManager, EntriesMayNameTheirLevelsAndTips) {
    std::string error;
    auto m = parse(R"({"List": [{"SceneName": "forklift", "Levels": ["First pallet", "Stacking"], "Tips": ["R lifts"]}]})",
                   error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->List[0].Levels, (std::vector<std::string>{"First pallet", "Stacking"}));
    EXPECT_EQ(m->List[0].Tips, (std::vector<std::string>{"R lifts"}));
    EXPECT_FALSE(parse(R"({"List": [{"SceneName": "dozer", "Levels": "Ramp"}]})", error));
    EXPECT_EQ(error, "at /fields/List/0/Levels: expected a list of strings");
    EXPECT_FALSE(parse(R"({"List": [{"SceneName": "dozer", "Tips": ["ok", 3]}]})", error));
    EXPECT_EQ(error, "at /fields/List/0/Tips/1: expected a tip");
}

}  // namespace
}  // namespace sw::test
