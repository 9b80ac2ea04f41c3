/*
 * Feeds JSON to vo_SceneLoaderManager::fromData and checks how entries, defaults and mistakes come
 * out. A mistake in the top-level lists fails the whole asset with a null result and an error
 * text, while a mistake inside one entry drops that entry, or clamps its loading time, and adds a
 * warning. Most tests build the asset in memory; one loads the game's own asset through DataAssets
 * and checks that its content is complete. Lookups by scene name return a pointer into the
 * manager's list.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/DataAssets.h"
#include "game/loading/vo_SceneLoaderManager.h"
#include "game/shared/ProgressKeys.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

// Skips the resources folder by filling a DataAsset directly. It uses the overload without a
// warnings list, so callers see only the result, null on failure, and the error text.
std::unique_ptr<vo_SceneLoaderManager> parse(const std::string& fields, std::string& error) {
    DataAsset asset;
    asset.name = "SceneLoaderManager";
    asset.type = "vo_SceneLoaderManager";
    asset.fields = Json::parse(fields);
    return vo_SceneLoaderManager::fromData(asset, error);
}

TEST(vo_SceneLoaderManager, ReadsEntriesWithTheirDefaultsAndTips) {
    std::string error;
    // The first entry gives SkipType by name and LoadingType by number, where 1 is Fake. The
    // second has only a scene name, which leaves the rest to the defaults, and the third repeats
    // the first one's name.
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
    // Compares addresses, because both vinc entries stay in the list and only the address tells
    // which one was found.
    EXPECT_EQ(m->GetSceneInfo("vinc", log), &m->List[0]) << "the first entry of that name";
    EXPECT_EQ(m->GetSceneInfo("Vinc", log), nullptr) << "names compare case-sensitively";
    EXPECT_TRUE(log.contains("Not found any scene with this name: Vinc"));
}

TEST(vo_SceneLoaderManager, ABadFileNamesThePathAndWhatWasExpected) {
    struct Case {
        const char* fields;
        const char* error;
    };
    // Paths are JSON pointers with zero-based indices, so TipList/1 is the second tip. These
    // mistakes concern the file as a whole, so no manager comes back.
    const Case cases[] = {
        {R"({"List": {}})", "at /fields/List: expected a list of entries"},
        {R"({"TipList": ["ok", 1]})", "at /fields/TipList/1: expected a string"},
        {R"({"Tips": []})", "at /fields/Tips: unknown key (expected List, TipList)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.fields, error)) << c.fields;
        // rfind with start 0 can match only at the beginning, which makes this a prefix test; the
        // message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.fields << " -> " << error;
    }
}

// One bad entry must not take every mode's loading screen with it: it alone is left out, with a
// warning that names the path and what was expected.
TEST(vo_SceneLoaderManager, ABadEntryIsLeftOutAndTheOthersKept) {
    struct Case {
        const char* entry;
        const char* warning;
    };
    // The bad entry is placed second, so the expected paths start with /fields/List/1. A
    // LoadingType of 2 is the first number past the two known values.
    const Case cases[] = {
        {R"({"SceneName": "forklift", "SkipType": "Later"})",
         "at /fields/List/1/SkipType: expected one of None, Button, Instant, InstantComplete, AnyKey"},
        {R"({"SceneName": "forklift", "LoadingType": 2})", "at /fields/List/1/LoadingType: expected one of Async, Fake"},
        {R"({"SceneName": 3})", "at /fields/List/1/SceneName: expected a string, got an integer"},
        {R"({"Scene": "forklift"})", "at /fields/List/1/Scene: unknown key"},
        {R"({"SceneName": "forklift", "FakeLoadingTime": "long"})", "at /fields/List/1/FakeLoadingTime: expected a number"},
        {R"({"SceneName": "forklift", "Levels": "Ramp"})", "at /fields/List/1/Levels: expected a list of strings"},
        {R"({"SceneName": "forklift", "Tips": ["ok", 3]})", "at /fields/List/1/Tips/1: expected a tip"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::vector<std::string> warnings;
        DataAsset asset;
        // Good entries stand on both sides, which shows that reading goes on after the bad one and
        // that the order is kept.
        asset.fields = Json::parse(std::string(R"({"List": [{"SceneName": "vinc"}, )") + c.entry +
                                   R"(, {"SceneName": "dozer"}]})");
        auto m = vo_SceneLoaderManager::fromData(asset, error, warnings);
        ASSERT_TRUE(m) << c.entry << " -> " << error;
        ASSERT_EQ(m->List.size(), 2u) << c.entry;
        EXPECT_EQ(m->List[0].SceneName, "vinc");
        EXPECT_EQ(m->List[1].SceneName, "dozer");
        // Exactly one warning: the mistake is reported once and the neighbours cause none.
        ASSERT_EQ(warnings.size(), 1u) << c.entry;
        EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << c.entry << " -> " << warnings[0];
        EXPECT_NE(warnings[0].find("left out"), std::string::npos) << warnings[0];
    }
}

// FakeLoadingTime of 0 or less has nothing to wait for; a time beyond a minute (or beyond a float)
// would hold the loading screen for ever. Each is brought into range with a warning naming the entry.
TEST(vo_SceneLoaderManager, FakeLoadingTimeIsBroughtIntoRangeForThatEntryOnly) {
    struct Case {
        const char* time;
        float expected;
        const char* warning;  // nullptr: none
    };
    // 1e30 still fits a float but is far over the limit; 1e300 fits only a double, so the range
    // has to be applied before narrowing. 60 passes unchanged and without a warning, which puts a
    // full minute inside the range.
    const Case cases[] = {
        {"0", 0.0f, "not a positive time"},
        {"-3", 0.0f, "not a positive time"},
        {"1e30", vo_SceneLoaderManager::kMaxFakeLoadingSeconds, "longer than a loading screen may take"},
        {"1e300", vo_SceneLoaderManager::kMaxFakeLoadingSeconds, "longer than a loading screen may take"},
        {"0.25", 0.25f, nullptr},
        {"60", 60.0f, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        std::vector<std::string> warnings;
        DataAsset asset;
        asset.fields = Json::parse(std::string(R"({"List": [{"SceneName": "vinc", "FakeLoadingTime": )") + c.time +
                                   R"(}, {"SceneName": "dozer", "FakeLoadingTime": 2}]})");
        auto m = vo_SceneLoaderManager::fromData(asset, error, warnings);
        ASSERT_TRUE(m) << c.time << " -> " << error;
        ASSERT_EQ(m->List.size(), 2u);
        EXPECT_EQ(m->List[0].FakeLoadingTime, c.expected) << c.time;
        // The second entry's ordinary 2 s must come through whatever happened to the first.
        EXPECT_EQ(m->List[1].FakeLoadingTime, 2.0f);
        if (!c.warning) {
            // The streamed text is evaluated only when the expectation fails, and then there is a
            // first warning to print.
            EXPECT_TRUE(warnings.empty()) << c.time << " -> " << warnings[0];
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.time;
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("\"vinc\""), std::string::npos) << "names the entry: " << warnings[0];
        EXPECT_EQ(warnings[0].rfind("at /fields/List/0/FakeLoadingTime: ", 0), 0u) << warnings[0];
    }
}

// Guards the content rather than the code: adding a mode to kModeKeys makes this fail until the
// asset has an entry for it with a title, a description, levels and tips.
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
        // "Display Name" is the default for a missing title, so finding it would mean that the
        // asset gives none.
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
    // Both lists keep the order of the file, which matters for Levels because the stored level
    // index picks the name.
    EXPECT_EQ(m->List[0].Levels, (std::vector<std::string>{"First pallet", "Stacking"}));
    EXPECT_EQ(m->List[0].Tips, (std::vector<std::string>{"R lifts"}));
}

}  // namespace
}  // namespace sw::test
