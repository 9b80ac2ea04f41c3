/*
 * Drives the scene loader through a LoaderRig, one simulated frame of 1/60 s at a time, and checks
 * on which frame its screen, progress, finish step and scene change happen. Each test builds a rig
 * from a JSON scene list, selects an entry and steps frames until a state shows. With a Button
 * entry the loading screen fades in, the engine load starts, the shown progress runs up to the
 * finish step, and a continue call raises a fade image before the scene activates. Most expected
 * counts follow from an alpha step of 1/30 a frame, which makes a full fade 30 steps.
 */
#include <gtest/gtest.h>

#include "tests/game/loading/LoaderRig.h"
#include "tests/support/AllocationCounter.h"

namespace sw::test {
namespace {

TEST(vo_SceneLoaderProgress, TheScreenFadesInBeforeTheEngineLoadStarts) {
    LoaderRig rig(sceneListJson("Button", "Async"));
    rig.frames(1);
    rig.loader->SelectLevel(0);
    EXPECT_TRUE(rig.root->activeSelf());
    EXPECT_NEAR(rig.rootAlpha->alpha, 1.0f / 30.0f, 1e-6f) << "from 0, with the first step taken at once";
    EXPECT_EQ(rig.title->text, "Title dozer");
    EXPECT_EQ(rig.description->text, "About dozer");
    EXPECT_EQ(rig.progress->text, "0");
    const int appeared = rig.framesUntil([&] { return rig.loader->isOperationStarted; });
    EXPECT_NEAR(appeared, 31, 1) << "0.5 s at the default fade-in speed";
    // Thirty float steps of 1/30 need not add up to exactly 1, so the exact comparison holds only
    // if the fade ends by landing on 1.
    EXPECT_EQ(rig.rootAlpha->alpha, 1.0f);
    ASSERT_TRUE(rig.loader->async);
    EXPECT_FALSE(rig.loader->async->allowSceneActivation()) << "a Button entry holds activation";
}

TEST(vo_SceneLoaderProgress, AnAsyncEntryHoldsAtNineTenthsAndFinishesOncePastNinetyNine) {
    LoaderRig rig(sceneListJson("Button", "Async"), [](LoaderRig& r) { r.loader->LoadingTextFormat = "{0}%"; });
    rig.frames(1);
    rig.loader->SelectLevel(0);
    // The tests read a positive result of framesUntil as "the condition was met within the frame
    // limit", so the assertion below stops the test when the load never finishes.
    const int finished = rig.framesUntil([&] { return rig.loader->FinishLoad; });
    ASSERT_GT(finished, 0);
    EXPECT_FLOAT_EQ(rig.loader->async->progress(), 0.9f) << "the engine holds the loaded scene";
    EXPECT_FALSE(rig.loader->async->isDone());
    EXPECT_GT(rig.loader->lerpValue, 0.99f);
    EXPECT_LE(rig.loader->lerpValue, 1.0f);
    // Finishing is allowed at any shown progress above 0.99 and up to 1, so the whole-number text
    // may be either of these.
    EXPECT_TRUE(rig.progress->text == "99%" || rig.progress->text == "100%") << rig.progress->text;
    // The filled image and the slider carry the unrounded progress, so they must equal lerpValue
    // while the text shows whole numbers.
    EXPECT_FLOAT_EQ(rig.filled->fillAmount, rig.loader->lerpValue);
    EXPECT_FLOAT_EQ(rig.bar->value(), rig.loader->lerpValue);
    EXPECT_TRUE(rig.continueUI->activeSelf());
    EXPECT_TRUE(rig.flash->activeSelf());
    EXPECT_FALSE(rig.skipKeyText->activeSelf());

    // 300 frames are 5 s, far more than the roughly 31 frames of a fade, so a screen that went on
    // by itself would have changed the scene by now.
    rig.frames(300);
    EXPECT_EQ(rig.activeScene(), "giris") << "only the continue control goes on";
    EXPECT_FALSE(rig.loader->async->allowSceneActivation());
    rig.loader->LoadNextScene();
    EXPECT_NEAR(rig.fadeImage->alpha, 1.0f / 30.0f, 1e-6f) << "from transparent, with the first step taken at once";
    // LoadNextScene has already taken one of the 30 steps, so 29 are left; the tolerance leaves
    // room for the frames around the activation.
    const int switched = rig.framesUntil([&] { return rig.activeScene() == "dozer"; });
    EXPECT_NEAR(switched, 31, 2) << "the fade image turns opaque in 0.5 s, then the scene activates";
}

TEST(vo_SceneLoaderProgress, InstantCompleteLetsTheEngineActivateTheMomentItIsLoaded) {
    LoaderRig rig(sceneListJson("InstantComplete", "Async"));
    rig.frames(1);
    rig.loader->SelectLevelvinc(0);
    rig.framesUntil([&] { return rig.loader->isOperationStarted; });
    ASSERT_TRUE(rig.loader->async);
    EXPECT_TRUE(rig.loader->async->allowSceneActivation());
    // The limit of 20 frames is shorter than the 30-step fade, so a loader that still ran the fade
    // image would fail here.
    const int switched = rig.framesUntil([&] { return rig.activeScene() == "vinc"; }, 20);
    EXPECT_GT(switched, 0) << "no fade, no wait for the shown progress";
}

TEST(vo_SceneLoaderProgress, AFakeEntryFinishesAfterItsTimeThenWaitsForTheRealLoad) {
    LoaderRig rig(sceneListJson("Instant", "Fake"));
    rig.frames(1);
    rig.loader->SelectLevelTraktor(0);
    // The entry lasts 1 s, and selecting it already counts one frame: (1/60) / 1 = 1/60.
    EXPECT_EQ(rig.loader->lerpValue, 1.0f / 60.0f) << "the timer runs from the dispatch";
    int frame = 0;
    // The bound of 200 keeps a load that never finishes from looping forever. The fade-in takes
    // only about 31 frames, so the engine load has started well before the timer ends, and the
    // timer alone decides the count: 60 steps less the one taken at selection leave 59.
    while (!rig.loader->FinishLoad && frame < 200) {
        rig.frames(1);
        ++frame;
    }
    EXPECT_NEAR(frame, 59, 2) << "FakeLoadingTime 1 s of scaled time";
    EXPECT_GE(rig.loader->lerpValue, 1.0f);
    EXPECT_FALSE(rig.loader->async->allowSceneActivation()) << "a Fake entry never activates at once";
    const int switched = rig.framesUntil([&] { return rig.activeScene() == "traktor"; });
    EXPECT_NEAR(switched, 31, 2) << "Instant continues at the finish: the fade image, then activation";
}

// The entry's time is a frame and a half, so its last step carries the progress well past 1; the
// screen still shows a whole bar and 100.
TEST(vo_SceneLoaderProgress, AFakeEntryWhoseTimeEndsDuringTheFadeInFinishesOnTheFirstStepAfterTheLoadStarts) {
    LoaderRig rig(sceneListJson("Button", "Fake", "", "[]", 0.025f), [](LoaderRig& r) {
        r.loader->LoadingTextFormat = "{0} of 100";
    });
    rig.frames(1);
    rig.loader->SelectLevel(3);
    // Ten frames lie well inside the 30-step fade-in, so the timer is already full while the
    // engine load has not started.
    rig.frames(10);
    EXPECT_GE(rig.loader->lerpValue, 1.0f);
    EXPECT_FALSE(rig.loader->FinishLoad) << "no per-frame step before the engine load has started";
    rig.framesUntil([&] { return rig.loader->isOperationStarted; });
    rig.frames(1);
    EXPECT_TRUE(rig.loader->FinishLoad);
    // A frame adds (1/60) / 0.025, about 0.667, so the second step takes the progress from 0.667
    // to 1.333. The text and the fill below must be limited separately, or they would show 133 and
    // overfill the bar.
    EXPECT_GT(rig.loader->lerpValue, 1.2f);
    EXPECT_EQ(rig.progress->text, "100 of 100");
    EXPECT_EQ(rig.filled->fillAmount, 1.0f);
}

TEST(vo_SceneLoaderProgress, AFakeEntryOfNoTimeFinishesOnTheFirstStepAndShowsAHundred) {
    LoaderRig rig(sceneListJson("Button", "Fake", "", "[]", 0.0f), [](LoaderRig& r) {
        r.loader->LoadingTextFormat = "{0} %";
    });
    rig.frames(1);
    rig.loader->SelectLevelForklift(0);
    ASSERT_TRUE(rig.loader->CurrentLoadLevel) << "an entry of no time is still an entry";
    rig.framesUntil([&] { return rig.loader->isOperationStarted; });
    rig.frames(1);
    EXPECT_TRUE(rig.loader->FinishLoad);
    // Dividing a frame by a time of 0 would give infinity, so the exact 1 requires an entry of no
    // time to count as complete without that division.
    EXPECT_EQ(rig.loader->lerpValue, 1.0f);
    EXPECT_EQ(rig.progress->text, "100 %");
}

// One row of the precedence table: the skip type as written in the JSON entry, the one set on the
// loader, and the one that must win.
struct SkipCase {
    const char* entry;
    SceneSkipType loaderSkip;
    SceneSkipType effective;
};

TEST(vo_SceneLoaderProgress, TheSkipTypeComesFromTheEntryThenTheLoaderThenAnyKey) {
    const SkipCase cases[] = {
        {"None", SceneSkipType::None, SceneSkipType::AnyKey},
        {"None", SceneSkipType::Button, SceneSkipType::Button},
        {"None", SceneSkipType::Instant, SceneSkipType::Instant},
        {"AnyKey", SceneSkipType::Button, SceneSkipType::AnyKey},
        {"Button", SceneSkipType::AnyKey, SceneSkipType::Button},
        {"Instant", SceneSkipType::None, SceneSkipType::Instant},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " / loader " + std::to_string(static_cast<int>(c.loaderSkip)));
        // A new rig for each row keeps the finish state and active scene of one row out of the
        // next.
        LoaderRig rig(sceneListJson(c.entry, "Async"), [&](LoaderRig& r) { r.loader->SkipType = c.loaderSkip; });
        rig.frames(1);
        rig.loader->SelectLevelvinc(0);
        EXPECT_EQ(rig.loader->effectiveSkipType(), c.effective);
        ASSERT_GT(rig.framesUntil([&] { return rig.loader->FinishLoad; }), 0);
        // Instant shows neither the continue control nor the key hint, so both comparisons expect
        // false for it.
        EXPECT_EQ(rig.continueUI->activeSelf(), c.effective == SceneSkipType::Button);
        EXPECT_EQ(rig.skipKeyText->activeSelf(), c.effective == SceneSkipType::AnyKey);
        EXPECT_EQ(rig.loader->canSkipWithKey, c.effective == SceneSkipType::AnyKey);
        // A row that waits for the player runs into the limit of 300 frames and gives no positive
        // count. Comparing the two conditions therefore checks both directions: Instant must
        // switch and the others must not.
        const int switched = rig.framesUntil([&] { return rig.activeScene() == "vinc"; }, 300);
        EXPECT_EQ(switched > 0, c.effective == SceneSkipType::Instant) << "only Instant goes on by itself";
    }
}

TEST(vo_SceneLoaderProgress, AnyKeyContinuesAndASecondKeyStartsTheContinueStepAgain) {
    LoaderRig rig(sceneListJson("AnyKey", "Async"), [](LoaderRig& r) { r.loader->BackgroundAudio = r.resources.find<AudioClip>("music"); });
    rig.frames(1);
    rig.loader->SelectLevelForklift(0);
    ASSERT_GT(rig.framesUntil([&] { return rig.loader->FinishLoad; }), 0);
    EXPECT_NEAR(rig.music->volume, 1.0f, 1e-6f) << "the music has faded in fully by now";
    rig.frames(30);
    EXPECT_EQ(rig.activeScene(), "giris") << "waits for a key";

    rig.tapKey();
    // The tap accounts for one fade step and these frames for nine more, giving 10/30. The
    // tolerance of 0.04 is just over one step of 0.033.
    rig.frames(9);
    EXPECT_NEAR(rig.fadeImage->alpha, 10.0f / 30.0f, 0.04f);
    EXPECT_LT(rig.music->volume, 0.9f) << "the music fades out at three times the fade-in rate";

    // The first activation sequence is still running at this point; the second continue resets the
    // image but does not stop that sequence.
    rig.tapKey();
    EXPECT_LT(rig.fadeImage->alpha, 0.1f) << "the second continue drops the fade image back to transparent";
    EXPECT_EQ(rig.activeScene(), "giris");
    const int switched = rig.framesUntil([&] { return rig.activeScene() == "forklift"; });
    // Two sequences each add 1/30 a frame, so the image rises by 2/30 and is opaque after about 15
    // frames instead of 30. The upper bound of 20 would fail if the first sequence had been
    // stopped.
    EXPECT_GT(switched, 5);
    EXPECT_LT(switched, 20) << "two activation sequences raise the fade image together";
}

TEST(vo_SceneLoaderProgress, TheFinishStepRunsOnceAndPlaysItsSoundAtTheLoader) {
    LoaderRig rig(sceneListJson("Button", "Async"), [](LoaderRig& r) {
        // The silent clip has 480000 samples at 48000 a second, so it far outlasts the 115 frames
        // stepped after the finish.
        r.loader->FinishSound = r.resources.add<AudioClip>("ding", std::vector<float>(480000, 0.0f), 48000);
        r.loader->FinishSoundVolume = 0.25f;
        r.loader->gameObject().transform().setPosition({1, 2, 3});
        r.loader->FadeLoadingBarOnFinish = true;
        // The bar's fade works on a CanvasGroup of the bar's own object, so the setup adds one.
        r.bar->gameObject().addComponent<CanvasGroup>();
    });
    rig.frames(1);
    rig.loader->SelectLevel(0);
    ASSERT_GT(rig.framesUntil([&] { return rig.loader->FinishLoad; }), 0);
    rig.frames(5);
    ASSERT_EQ(rig.audio.positionalOneShots().size(), 1u);
    EXPECT_EQ(rig.audio.positionalOneShots()[0].volume, 0.25f);
    EXPECT_EQ(rig.audio.positionalOneShots()[0].position, (Vec3{1, 2, 3}));
    CanvasGroup* barAlpha = rig.bar->gameObject().getComponent<CanvasGroup>();
    EXPECT_EQ(barAlpha->alpha, 1.0f) << "the bar's fade-out waits 1 s";
    // 5 + 70 frames are 1.25 s after the finish, so the 1 s wait is over and the fade has begun.
    rig.frames(70);
    EXPECT_LT(barAlpha->alpha, 1.0f);
    // At 115 frames, about 1.9 s after the finish, the fade must have reached exactly 0.
    rig.frames(40);
    EXPECT_EQ(barAlpha->alpha, 0.0f);
    EXPECT_EQ(rig.audio.positionalOneShots().size(), 1u) << "the finish step ran once";
}

TEST(vo_SceneLoaderProgress, AWaitingLoadingScreenAllocatesNothingPerFrame) {
    // Two backgrounds, two tips, a spinner and music give the waiting screen its recurring work,
    // so the count covers more than an idle loader.
    LoaderRig rig(sceneListJson("Button", "Async", R"(, "Backgrounds": ["p1", "p2"])", R"(["one tip", "two tips"])"),
                  [](LoaderRig& r) {
                      Object& spinner = r.menu->createObject("Spinner", r.root);
                      r.loader->LoadingCircle = &spinner.transform();
                      r.loader->BackgroundAudio = r.resources.find<AudioClip>("music");
                  });
    rig.frames(1);
    rig.loader->SelectLevel(0);
    ASSERT_GT(rig.framesUntil([&] { return rig.loader->FinishLoad; }), 0);
    rig.frames(60 * 15);  // every sequence has run a full cycle: texts and buffers have their sizes
    // The counter has to be created after the warm-up, or buffers growing during the first cycle
    // would be counted as well. The second run is equally long, 900 frames or 15 s, so it passes
    // through the same sequences.
    AllocationCounter counter;
    rig.frames(60 * 15);
    EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace sw::test
