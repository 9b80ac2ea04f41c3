/*
 * Plays streams of made-up frame times into a QualityGovernor and watches which preset the
 * GraphicsSettings end up with. No clock is read, so the results depend only on the durations
 * passed in. The last test looks at the settings alone, at their clamping and at the change
 * counter.
 */
#include <gtest/gtest.h>

#include "engine/render/GraphicsSettings.h"
#include "engine/render/QualityGovernor.h"

namespace sw {
namespace {

// Feeds seconds' worth of frames of one duration.
void run(QualityGovernor& g, GraphicsSettings& s, double frameSeconds, double seconds) {
    for (double t = 0.0; t < seconds; t += frameSeconds) g.addFrame(frameSeconds, s);
}

TEST(QualityGovernor, StepsDownOnePresetAfterAFewSlowSecondsWhileTheGameChooses) {
    GraphicsSettings s;
    s.setAutomaticLevel(2);
    QualityGovernor g;
    run(g, s, 1.0 / 30.0, 2.5);
    EXPECT_EQ(s.qualityLevel(), 2) << "too soon";
    // Brings the slow time to 3.5 s in all, enough for one step; the next step takes a slow
    // stretch of its own.
    run(g, s, 1.0 / 30.0, 1.0);
    EXPECT_EQ(s.qualityLevel(), 1);
    EXPECT_TRUE(s.automatic());
    run(g, s, 1.0 / 30.0, 3.5);
    EXPECT_EQ(s.qualityLevel(), 0);
    run(g, s, 1.0 / 30.0, 10.0);
    EXPECT_EQ(s.qualityLevel(), 0) << "there is nothing below the lowest preset";
}

TEST(QualityGovernor, StepsDownWhenFramesRunClearlyShortOfSixty) {
    GraphicsSettings s;
    s.setAutomaticLevel(1);
    QualityGovernor g;
    // 1/52 s is about 19.2 ms, against 16.7 ms at sixty frames a second.
    run(g, s, 1.0 / 52.0, 3.5);
    EXPECT_EQ(s.qualityLevel(), 0);
}

TEST(QualityGovernor, KeepsThePresetWhenFramesAreFastOrThePlayerChoseIt) {
    struct Case {
        const char* what;
        bool playerChose;
        double frameSeconds;
    };
    // The last row is 40 frames of 0.5 s each: pauses that long are not taken as a sign of slow
    // drawing.
    for (const Case& c : {Case{"fast frames", false, 1.0 / 60.0}, Case{"the player's choice", true, 1.0 / 20.0},
                          Case{"hitches only", false, 0.5}}) {
        GraphicsSettings s;
        if (c.playerChose)
            s.setQualityLevel(2);
        else
            s.setAutomaticLevel(2);
        QualityGovernor g;
        run(g, s, c.frameSeconds, 20.0);
        EXPECT_EQ(s.qualityLevel(), 2) << c.what;
    }
}

TEST(QualityGovernor, AFewSlowFramesAmongFastOnesDoNotCount) {
    GraphicsSettings s;
    s.setAutomaticLevel(1);
    QualityGovernor g;
    // 200 frames of 33.3 ms and 400 of 14.3 ms last about 12.4 s. Their mean, 20.6 ms, is slower
    // than the 19.2 ms that steps down above, so the mean alone must not decide.
    for (int i = 0; i < 600; ++i) g.addFrame(i % 3 == 0 ? 1.0 / 30.0 : 1.0 / 70.0, s);
    EXPECT_EQ(s.qualityLevel(), 1);
}

TEST(GraphicsSettings, ChangesAreCountedOnlyWhenThePresetOrItsChooserChanges) {
    GraphicsSettings s;
    const int start = s.changeCount();
    s.setAutomaticLevel(s.qualityLevel());
    EXPECT_EQ(s.changeCount(), start + 1) << "the game now chooses";
    s.setAutomaticLevel(s.qualityLevel());
    EXPECT_EQ(s.changeCount(), start + 1);
    s.setQualityLevel(s.qualityLevel());
    EXPECT_EQ(s.changeCount(), start + 2) << "the player took over";
    EXPECT_FALSE(s.automatic());
    s.setQualityLevel(7);
    EXPECT_EQ(s.qualityLevel(), 2);
    s.setQualityLevel(-3);
    EXPECT_EQ(s.qualityLevel(), 0);
    // Only one more than before: 7 was clamped to 2, the level already set, so just the move from
    // 2 to 0 counted.
    EXPECT_EQ(s.changeCount(), start + 3);
}

}  // namespace
}  // namespace sw
