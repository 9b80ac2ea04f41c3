/*
 * Plays the loading screen frame by frame and checks what the player sees and hears: tips,
 * background pictures, spinner, music and fades, along with the two small components that scroll
 * an image and start a load from a trigger. Most tests select a level on a LoaderRig whose entry
 * waits for a button, which keeps the screen open while the timings are measured. Frames last 1/60
 * s unless a test says otherwise, so expected times turn into frame counts by multiplying by 60.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/loading/vo_ImageClamp.h"
#include "game/loading/vo_SceneLoaderUtils.h"
#include "game/loading/vo_TriggerLoad.h"
#include "engine/math/Scalar.h"
#include "tests/game/loading/LoaderRig.h"

namespace sw::test {
namespace {

// Three different texts, so that a wrap from the last tip to the first can be told from a step
// back.
const std::string kTips = R"(["A", "B", "C"])";

// The tip texts in the order they were shown, each with the highest alpha it reached.
struct TipTrace {
    std::vector<std::string> texts;
    std::vector<float> peak;
    // To be called once per frame. Frames showing the same text share one entry: A at 1, A at 0.5,
    // B at 0, B at 1 gives the texts A, B and the peaks 1, 1.
    void note(const Text& t) {
        if (texts.empty() || texts.back() != t.text) {
            texts.push_back(t.text);
            peak.push_back(t.color.a);
        }
        peak.back() = std::max(peak.back(), t.color.a);
    }
};

TEST(vo_SceneLoaderTips, SequentialTipsFadeOutAndInInOrderAndWrap) {
    LoaderRig rig(sceneListJson("Button", "Async", "", kTips));
    rig.frames(1);
    rig.loader->SelectLevel(0);
    EXPECT_EQ(rig.tip->text, "A");
    TipTrace trace;
    std::vector<int> changes;
    // 21 s cover four changes, at about 0.5, 7.25, 14 and 20.75 s, which is why the trace reads A,
    // B, C, A, B.
    for (int frame = 0; frame < 60 * 21; ++frame) {
        const std::string before = rig.tip->text;
        rig.frames(1);
        trace.note(*rig.tip);
        // Stored as the number of frames run since the dispatch, hence the plus one.
        if (rig.tip->text != before) changes.push_back(frame + 1);
    }
    EXPECT_EQ(trace.texts, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
    ASSERT_GE(changes.size(), 2u);
    EXPECT_NEAR(changes[0], 30, 2) << "the first tip fades out over 0.5 s";
    // After a change: hidden 0.75 s, fade in 0.5 s, shown 5 s, fade out 0.5 s.
    EXPECT_NEAR(changes[1] - changes[0], 60 * 6.75, 3);
    // Entry 1 is the first B, which went through a complete fade-in.
    EXPECT_EQ(trace.peak[1], 1.0f);
}

TEST(vo_SceneLoaderTips, ATransparentTipTextReplacesTheFirstTipBeforeItIsSeen) {
    LoaderRig rig(sceneListJson("Button", "Async", "", kTips), [](LoaderRig& r) { r.tip->color.a = 0.0f; });
    rig.frames(1);
    rig.loader->SelectLevel(0);
    EXPECT_EQ(rig.tip->text, "B") << "the first pass has nothing to fade out";
    EXPECT_TRUE(rig.loader->isTipFadeOut);
    // The pause lasts 45 frames, so after 44 the tip is still hidden; 20 more take it well into
    // the fade-in.
    rig.frames(44);
    EXPECT_EQ(rig.tip->color.a, 0.0f) << "hidden for 0.75 s";
    rig.frames(20);
    EXPECT_GT(rig.tip->color.a, 0.0f);
    EXPECT_EQ(rig.tip->text, "B");
}

TEST(vo_SceneLoaderTips, RandomTipsNeverRepeatTheTipBefore) {
    LoaderRig rig(sceneListJson("Button", "Async", "", kTips), [](LoaderRig& r) {
        r.loader->RandomTips = true;
        // A tip's cycle shrinks to 0.75 + 0.5 + 0.1 + 0.5 = 1.85 s, so 40 s hold about 21 tips,
        // comfortably over the 15 asked for below.
        r.loader->TimePerTip = 0.1f;
    });
    rig.frames(1);
    rig.loader->SelectLevel(0);
    TipTrace trace;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        rig.frames(1);
        trace.note(*rig.tip);
    }
    EXPECT_GT(trace.texts.size(), 15u);
    for (std::size_t i = 1; i < trace.texts.size(); ++i) EXPECT_NE(trace.texts[i], trace.texts[i - 1]);
}

TEST(vo_SceneLoaderTips, NoTipsMeansNoTipCycle) {
    LoaderRig rig(sceneListJson("Button", "Async"), [](LoaderRig& r) { r.tip->text = "as in the scene"; });
    rig.frames(1);
    rig.loader->SelectLevel(0);
    // Two seconds are far longer than the 0.5 s fade-out a tip cycle would begin with, so a cycle
    // would have shown by now.
    rig.frames(120);
    EXPECT_EQ(rig.tip->text, "as in the scene");
    EXPECT_EQ(rig.tip->color.a, Color::rgba8(50, 50, 50).a);
}

TEST(vo_SceneLoaderSlideshow, OnePictureIsShownWithoutAnyFade) {
    LoaderRig rig(sceneListJson("Button", "Async", R"(, "Backgrounds": ["p1"])"), [](LoaderRig& r) {
        // Neither value is one the loader would set itself: the colour must turn white, while the
        // alpha must stay at 0.4 because a single picture starts no slideshow.
        r.backgroundAlpha->alpha = 0.4f;
        r.background->color = Color::rgba8(10, 10, 10, 100);
    });
    rig.frames(1);
    rig.loader->SelectLevel(0);
    EXPECT_EQ(rig.background->sprite, rig.resources.find<Sprite>("p1"));
    EXPECT_EQ(rig.background->color, Color::white());
    rig.frames(120);
    EXPECT_EQ(rig.backgroundAlpha->alpha, 0.4f);
    EXPECT_TRUE(rig.loader->cacheBackgrounds.empty());
}

TEST(vo_SceneLoaderSlideshow, TwoPicturesAlternateWithTheFullFadePattern) {
    LoaderRig rig(sceneListJson("Button", "Async", R"(, "Backgrounds": ["p1", "p2"])"),
                  [](LoaderRig& r) { r.backgroundAlpha->alpha = 0.0f; });
    Sprite* p1 = rig.resources.find<Sprite>("p1");
    Sprite* p2 = rig.resources.find<Sprite>("p2");
    rig.frames(1);
    rig.loader->SelectLevel(0);
    struct Probe {
        float at;  // seconds after the dispatch
        Sprite* sprite;
        float alpha;
    };
    // In 0.625 s, shown 5 s, out in 0.5 s, empty 0.5 s: one cycle takes 6.625 s.
    const Probe probes[] = {{0.3f, p1, 0.48f}, {1.0f, p1, 1.0f}, {5.5f, p1, 1.0f}, {5.875f, p1, 0.5f},
                            {6.3f, p1, 0.0f},  {6.8f, p2, 0.27f}, {8.0f, p2, 1.0f}, {13.5f, p1, 0.53f}};
    // Frames run since the dispatch. Each probe runs only the difference to its own target, so
    // rounding does not add up: 0.3 s is frame 18, then 1.0 s takes 42 more.
    int done = 0;
    for (const Probe& p : probes) {
        const int target = static_cast<int>(std::lround(p.at * 60.0f));
        rig.frames(target - done);
        done = target;
        EXPECT_EQ(rig.background->sprite, p.sprite) << "at " << p.at << " s";
        // Within two frames of fading: each fade's first step is taken in the frame its wait ends.
        EXPECT_NEAR(rig.backgroundAlpha->alpha, p.alpha, 0.08f) << "at " << p.at << " s";
    }
}

TEST(vo_SceneLoaderScreen, TheSpinnerTurnsClockwiseAndTheMusicFadesIn) {
    LoaderRig rig(sceneListJson("Button", "Async"), [](LoaderRig& r) {
        Object& spinner = r.menu->createObject("Spinner", r.root);
        r.loader->LoadingCircle = &spinner.transform();
        r.loader->BackgroundAudio = r.resources.find<AudioClip>("music");
    });
    // Silent, looping and with its clip set while still in the menu; playing starts with the
    // dispatch.
    EXPECT_EQ(rig.music->volume, 0.0f);
    EXPECT_TRUE(rig.music->loop);
    EXPECT_EQ(rig.music->clip, rig.resources.find<AudioClip>("music"));
    rig.frames(1);
    rig.loader->SelectLevel(0);
    EXPECT_TRUE(rig.music->isPlaying());
    rig.frames(60);
    EXPECT_NEAR(rig.music->volume, 0.5f, 0.02f) << "0.5 volume per second";
    rig.framesUntil([&] { return rig.loader->isOperationStarted; });
    const float before = rig.loader->LoadingCircle->localEulerAngles().z;
    rig.frames(6);
    // 6 frames are 0.1 s, which at 300 degrees per second makes 30. The wrap is needed because the
    // angle may pass zero in between: from 10 to 340 the plain difference is 330, wrapped it is
    // -30.
    const float turned = wrapAngle180(rig.loader->LoadingCircle->localEulerAngles().z - before);
    EXPECT_NEAR(turned, -30.0f, 0.5f) << "300 degrees per second, clockwise";
}

// Continuing while the music still fades in: the fade-out brings it to 0 and ends there, whatever
// the fade speeds, and nothing raises it again before the scene changes.
TEST(vo_SceneLoaderScreen, TheMusicFadeOutReachesSilenceAndEndsWhileTheFadeInRuns) {
    // A fast and a slow fade, so that the result does not hang on one pair of speeds.
    for (const float fadeSpeed : {0.5f, 0.05f}) {
        SCOPED_TRACE(fadeSpeed);
        LoaderRig rig(sceneListJson("Button", "Async"), [&](LoaderRig& r) {
            r.loader->BackgroundAudio = r.resources.find<AudioClip>("music");
            r.loader->FadeAudioSpeed = fadeSpeed;
        });
        rig.frames(1);
        rig.loader->SelectLevel(0);
        rig.frames(20);
        ASSERT_GT(rig.music->volume, 0.0f);
        ASSERT_LT(rig.music->volume, rig.loader->AudioVolume) << "the fade-in is still under way";
        rig.loader->FadeImageCanvas = nullptr;  // keeps the scene from changing while the music is watched
        rig.loader->LoadNextScene();
        rig.frames(150);
        EXPECT_EQ(rig.music->volume, 0.0f);
        EXPECT_FALSE(rig.loader->isSequenceRunning("FadeAudio")) << "the fade-out ended";
        // Another second, in which a fade-in that was still alive would make itself heard.
        rig.frames(60);
        EXPECT_EQ(rig.music->volume, 0.0f) << "nothing raised the music again";
    }
}

TEST(vo_SceneLoaderScreen, UnscaledFadesMoveWhileTheGameClockIsStopped) {
    LoaderRig rig(sceneListJson("Button", "Async", "", kTips));
    rig.frames(1);
    // Stopped only after the first frame, so the loader has started normally.
    rig.world.time().setTimeScale(0.0f);
    rig.loader->SelectLevel(0);
    // One frame more than the 0.5 s fades need: the screen is fully in, and the first tip has
    // faded out and given way to the second.
    rig.frames(31);
    EXPECT_EQ(rig.rootAlpha->alpha, 1.0f) << "the screen fades in on unscaled time";
    EXPECT_EQ(rig.tip->text, "B");
    rig.frames(120);
    EXPECT_EQ(rig.tip->color.a, 0.0f) << "the pause between tips counts game time, which is stopped";
}

TEST(vo_ImageClamp, ScrollsTheRawImageByDirection) {
    struct Case {
        vo_ImageClamp::Direction direction;
        Rect expected;
    };
    // 100 frames of 0.02 s are 2 s, which at a speed of 0.25 shifts the image by 0.5. Left and
    // Down raise the offset, Right and Up lower it.
    const Case cases[] = {{vo_ImageClamp::Direction::Left, {0.5f, 0, 1, 1}},
                          {vo_ImageClamp::Direction::Right, {-0.5f, 0, 1, 1}},
                          {vo_ImageClamp::Direction::Up, {0, -0.5f, 1, 1}},
                          {vo_ImageClamp::Direction::Down, {0, 0.5f, 1, 1}}};
    for (const Case& c : cases) {
        WorldFixture f;
        Object& o = f.scene.createObject("bg");
        RawImage& image = o.addComponent<RawImage>();
        vo_ImageClamp& clamp = o.addComponent<vo_ImageClamp>();
        clamp.m_Direction = c.direction;
        clamp.Speed = 0.25f;
        // A frame of zero length starts the component without scrolling, so the 100 frames below
        // account for the whole shift.
        f.frames(1, 0.0f);
        f.frames(100, 0.02f);
        EXPECT_NEAR(image.uvRect.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(image.uvRect.y, c.expected.y, 1e-4f);
        EXPECT_EQ(image.uvRect.width, 1.0f);
        EXPECT_EQ(image.uvRect.height, 1.0f);
    }
}

TEST(vo_TriggerLoad, AnythingEnteringLoadsTheEntryThroughTheSceneLoader) {
    LoaderRig rig(sceneListJson("Button", "Async"));
    Object& gate = rig.menu->createObject("Gate");
    vo_TriggerLoad& trigger = gate.addComponent<vo_TriggerLoad>();
    trigger.SceneName = "forklift";
    // A plain collider with no tag set, as the trigger does not ask who enters.
    BoxCollider& visitor = rig.menu->createObject("Visitor").addComponent<BoxCollider>();
    rig.frames(1);
    EXPECT_EQ(vo_SceneLoaderUtils::GetLoader(rig.world), rig.loader);
    // Called directly, so the test needs no physics step or overlap.
    trigger.OnTriggerEnter(visitor);
    ASSERT_TRUE(rig.loader->loadUnderway());
    EXPECT_EQ(rig.loader->CurrentLoadLevel->SceneName, "forklift");

    // A loader on an inactive object no longer counts: the lookup gives null and logs it.
    rig.loader->gameObject().setActive(false);
    EXPECT_EQ(vo_SceneLoaderUtils::GetLoader(rig.world), nullptr);
    EXPECT_TRUE(rig.log.contains("Don't have any scene loader in this scene."));
}

}  // namespace
}  // namespace sw::test
