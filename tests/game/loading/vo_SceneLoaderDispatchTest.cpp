/*
 * Calls the loader's level selection methods on a menu built by LoaderRig and checks what reaches
 * the progress store, the log and the screen. An index is first held against a limit and against a
 * load already running, then written to the store, and only then is the scene's entry looked up
 * and its load begun. The refusal tests rely on that order: some expect the store untouched,
 * another expects the index to stay although no load followed. Values the loader reads on waking
 * must be set in the configure callback, as later changes to the store go unseen.
 */
#include <gtest/gtest.h>

#include "game/shared/ProgressKeys.h"
#include "tests/game/loading/LoaderRig.h"

namespace sw::test {
namespace {

using Select = void (vo_SceneLoader::*)(int);

// One row per mode and stored count. select points at the loader method under test, and modeKeys
// supplies the store keys that go with mode.
struct ModeCase {
    Mode mode;
    Select select;
    int stored;  // unlocked count in the store before the menu loads
    int limit;   // highest index accepted
};

// In the first row 3 is stored, so index 3 is accepted and 4 refused. In the last row 250 is
// stored, yet 100 is accepted and 101 refused.
const ModeCase kModes[] = {
    {Mode::Crane, &vo_SceneLoader::SelectLevelvinc, 3, 3},
    {Mode::Forklift, &vo_SceneLoader::SelectLevelForklift, 2, 2},
    {Mode::Tractor, &vo_SceneLoader::SelectLevelTraktor, 0, 0},
    {Mode::Dozer, &vo_SceneLoader::SelectLevel, 0, 100},   // dozer: up to 100 whatever is stored
    {Mode::Dozer, &vo_SceneLoader::SelectLevel, 250, 100},
};

TEST(vo_SceneLoaderDispatch, AcceptsUpToTheModeLimitAndRefusesOneMore) {
    for (const ModeCase& c : kModes) {
        const ModeKeys& keys = modeKeys(c.mode);
        // Both sides of the limit get a fresh rig, since a load begun by the accepted index would
        // itself refuse the second call.
        for (int id : {c.limit, c.limit + 1}) {
            SCOPED_TRACE(std::string(keys.sceneName) + " index " + std::to_string(id));
            LoaderRig rig(sceneListJson("Button", "Async"), [&](LoaderRig& r) {
                r.store.setInt(keys.levelNumKey, c.stored);
                // 77 is none of the indices tried, so finding it afterwards proves that a refused
                // call wrote nothing.
                r.store.setInt(keys.levelIdKey, 77);
            });
            rig.frames(1);
            (rig.loader->*c.select)(id);
            const bool accepted = id <= c.limit;
            EXPECT_EQ(rig.store.getInt(keys.levelIdKey), accepted ? id : 77);
            EXPECT_EQ(rig.loader->loadUnderway(), accepted);
            EXPECT_EQ(rig.root->activeSelf(), accepted) << "the screen opens only for an accepted index";
            // 200 frames are over 3 s, enough for the accepted load to get as far as it can
            // without the player.
            rig.frames(200);
            EXPECT_EQ(rig.loader->isOperationStarted, accepted);
            EXPECT_EQ(rig.activeScene(), "giris") << "a Button entry waits for the continue control";
        }
    }
}

TEST(vo_SceneLoaderDispatch, TheCraneEntryLogsSelamEvenWhenRefused) {
    for (int id : {2, 3}) {
        LoaderRig rig(sceneListJson("Button", "Async"), [](LoaderRig& r) { r.store.setInt("TruckLevelNumvinc", 2); });
        // Empties the log of what waking wrote, so that the first line taken below comes from the
        // dispatch.
        rig.frames(1);
        (void)rig.log.take();
        rig.loader->SelectLevelvinc(id);
        const auto lines = rig.log.take();
        ASSERT_FALSE(lines.empty());
        // The line is the index followed by the stored count with nothing between them: index 3
        // with 2 stored reads "selam32".
        EXPECT_EQ(lines.front().text, "selam" + std::to_string(id) + "2");
        EXPECT_EQ(rig.loader->tempIDvinc, id == 2 ? 2 : 0);
    }
}

TEST(vo_SceneLoaderDispatch, ReadsTheUnlockedCountsOnceWhenCreated) {
    LoaderRig rig(sceneListJson("Button", "Async"), [](LoaderRig& r) { r.store.setInt("TruckLevelNumforklift", 1); });
    rig.store.setInt("TruckLevelNumforklift", 5);  // after creation: not seen
    // Index 2 lies above the count of 1 read on waking and is refused, although the store says 5
    // by now.
    rig.loader->SelectLevelForklift(2);
    EXPECT_FALSE(rig.loader->loadUnderway());
    EXPECT_EQ(rig.loader->temp, 100);
    EXPECT_EQ(rig.loader->tempforklift, 1);
}

TEST(vo_SceneLoaderDispatch, ASecondDispatchWhileLoadingIsRefusedBeforeItWritesTheStore) {
    LoaderRig rig(sceneListJson("Button", "Async"), [](LoaderRig& r) { r.store.setInt("TruckLevelNumvinc", 5); });
    rig.frames(1);
    rig.loader->SelectLevelvinc(1);
    rig.frames(10);
    // 4 is within the stored 5 and 7 within the dozer's 100, so the running load is the only
    // ground for refusing these calls.
    rig.loader->SelectLevelvinc(4);
    rig.loader->SelectLevel(7);
    rig.loader->LoadLevel("forklift");
    EXPECT_EQ(rig.store.getInt("TruckLevelIDvinc"), 1);
    EXPECT_EQ(rig.store.getInt("TruckLevelID"), 0);
    EXPECT_EQ(rig.loader->tempIDvinc, 1);
    EXPECT_EQ(rig.loader->CurrentLoadLevel->SceneName, "vinc");
    EXPECT_TRUE(rig.log.contains("SelectLevel refused: the scene \"vinc\" is already loading"));
}

TEST(vo_SceneLoaderDispatch, AnEntryMissingFromTheListLogsAndKeepsTheWrittenIndex) {
    LoaderRig rig(R"({"type": "vo_SceneLoaderManager", "fields": {"List": [{"SceneName": "vinc"}]}})");
    rig.frames(1);
    // The list holds vinc alone. Index 4 passes the dozer's limit and is stored before the lookup
    // by name fails.
    rig.loader->SelectLevel(4);
    EXPECT_EQ(rig.store.getInt("TruckLevelID"), 4);
    EXPECT_TRUE(rig.log.contains("Not found any scene with this name: dozer"));
    EXPECT_FALSE(rig.root->activeSelf());
    EXPECT_FALSE(rig.loader->loadUnderway()) << "nothing started, so the menu may dispatch again";
}

TEST(vo_SceneLoaderDispatch, WithoutTheSceneListAssetNoLoadCanStart) {
    LoaderRig rig("");
    // Already logged when the constructor returns, because the loader looks for the asset while
    // waking.
    EXPECT_TRUE(rig.log.contains("Not found any scene loader manager in resources folder!"));
    rig.loader->SelectLevel(0);
    rig.frames(60);
    EXPECT_EQ(rig.store.getInt("TruckLevelID"), 0);
    EXPECT_FALSE(rig.root->activeSelf());
}

TEST(vo_SceneLoaderDispatch, CreationHidesTheScreenAndRevealsTheMenuFromOpaque) {
    // Each widget starts in a state the loader has to change; an alpha of 0.3 shows that the
    // opaque start is set and not just left over.
    LoaderRig rig(sceneListJson("Button", "Async"), [](LoaderRig& r) {
        r.continueUI->setActive(true);
        r.flash->setActive(true);
        r.fadeImage->alpha = 0.3f;
    });
    EXPECT_FALSE(rig.root->activeSelf());
    EXPECT_FALSE(rig.continueUI->activeSelf());
    EXPECT_FALSE(rig.flash->activeSelf());
    EXPECT_FALSE(rig.skipKeyText->activeSelf());
    EXPECT_EQ(rig.filled->type, ImageType::Filled);
    EXPECT_EQ(rig.filled->fillAmount, 0.0f);
    EXPECT_EQ(rig.fadeImage->alpha, 1.0f) << "the menu is revealed from an opaque screen";
    rig.frames(1);
    const Object& loaderObject = rig.loader->gameObject();
    EXPECT_EQ(loaderObject.siblingIndex(), static_cast<int>(loaderObject.parent()->children().size()) - 1)
        << "drawn above the menu's other widgets";
    // With the frame above this makes 15 frames or 0.25 s, half of a 0.5 s fade, hence an alpha of
    // about 0.5. The 20 frames that follow go past its end.
    rig.frames(14);
    EXPECT_NEAR(rig.fadeImage->alpha, 0.5f, 0.02f);
    rig.frames(20);
    EXPECT_EQ(rig.fadeImage->alpha, 0.0f);
}

TEST(vo_SceneLoaderDispatch, ALoadThatFailsClosesTheScreenAndFreesTheMenu) {
    LoaderRig rig(sceneListJson("Button", "Async"));
    // The scene list and the asset still know dozer, so the dispatch is accepted and the load
    // fails only once the broken file is read.
    writeBytes(rig.folder / "scenes" / "dozer.json", "{ not json");
    rig.frames(1);
    rig.loader->SelectLevel(0);
    rig.framesUntil([&] { return !rig.loader->loadUnderway(); }, 200);
    EXPECT_FALSE(rig.loader->loadUnderway());
    EXPECT_FALSE(rig.root->activeSelf());
    EXPECT_TRUE(rig.log.contains("loading the scene \"dozer\" failed; the loading screen closes"));
    EXPECT_EQ(rig.activeScene(), "giris");
}

}  // namespace
}  // namespace sw::test
