/*
 * Checks a sound that plays only while something moves, with volume and pitch rising with speed.
 * The fixture hangs a rod under a machine. The MotionSound on the machine watches the rod and
 * drives the AudioSource beside it. Tests move a transform a little before each frame, because
 * speed comes from the change in position between frames, and then read the source's state.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MotionSound.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

struct MotionFixture : WorldFixture {
    AudioClip clip{"loop", std::vector<float>(100, 0.1f), 100};
    Object& machine = scene.createObject("machine");
    Object& rod = scene.createObject("rod");
    AudioSource& source = machine.addComponent<AudioSource>();
    MotionSound& sound = machine.addComponent<MotionSound>();

    MotionFixture() {
        // As a child, the rod can move in its parent's space while the machine stands still, which
        // the local measures depend on.
        rod.transform().setParent(&machine.transform());
        source.clip = &clip;
        source.loop = true;
        sound.targets = {Ref<Transform>(&rod.transform())};
        sound.fullSpeed = 0.5f;
        sound.response = 60.0f;
    }
    // Moves the rod by step metres along z each frame for n frames of 1/60 s.
    void slide(int n, float step) {
        for (int i = 0; i < n; ++i) {
            // The move comes before the frame, so each frame sees exactly one step; speed is step
            // * 60, and 0.25 / 60 gives 0.25 m/s.
            rod.transform().setLocalPosition(rod.transform().localPosition() + Vec3{0.0f, 0.0f, step});
            frames(1);
        }
    }
};

TEST(MotionSound, PlaysWhileItsTargetMovesLouderWhenFasterAndStopsWhenItRests) {
    MotionFixture f;
    f.frames(2);
    EXPECT_FALSE(f.source.isPlaying());
    f.slide(20, 0.25f / 60.0f);  // half the full speed
    EXPECT_TRUE(f.source.isPlaying());
    EXPECT_NEAR(f.sound.level(), 0.5f, 0.02f);
    // Kept for comparison: the level goes from about 0.5 to 1.0, so volume should nearly double,
    // and the 1.8 below leaves room for smoothing.
    const float halfVolume = f.source.volume, halfPitch = f.source.pitch;
    f.slide(20, 1.0f / 60.0f);  // past full speed: clamped
    EXPECT_NEAR(f.sound.level(), 1.0f, 0.02f);
    EXPECT_GT(f.source.volume, halfVolume * 1.8f);
    EXPECT_NEAR(f.source.volume, f.sound.maxVolume, 0.02f);
    EXPECT_GT(f.source.pitch, halfPitch);
    // With no further moves the measured speed is zero, and 20 frames are enough for the level to
    // fall until playback stops.
    f.frames(20);
    EXPECT_FALSE(f.source.isPlaying());
}

TEST(MotionSound, MeasuresAsConfigured) {
    struct Case {
        MotionMeasure measure;
        Vec3 step;       // per frame, in the rod's parent space (the machine stays put)
        bool sounds;
    };
    const Case cases[] = {
        {MotionMeasure::Local, {0.01f, 0.0f, 0.0f}, true},
        {MotionMeasure::LocalHeight, {0.01f, 0.0f, 0.0f}, false},  // sideways is not lifting
        {MotionMeasure::LocalHeight, {0.0f, -0.01f, 0.0f}, true},
        {MotionMeasure::World, {0.0f, 0.0f, 0.01f}, true},
        {MotionMeasure::Reversing, {0.0f, 0.0f, 0.01f}, false},     // forwards: no alarm
        {MotionMeasure::Reversing, {0.0f, 0.0f, -0.01f}, true},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the level and playback of one measure from leaking
        // into the next.
        MotionFixture f;
        f.sound.measure = c.measure;
        f.frames(2);
        for (int i = 0; i < 10; ++i) {
            // A step of 0.01 m a frame is 0.6 m/s, above the full speed of 0.5, so a direction
            // that counts is plainly heard.
            f.rod.transform().setLocalPosition(f.rod.transform().localPosition() + c.step);
            f.frames(1);
        }
        EXPECT_EQ(f.source.isPlaying(), c.sounds) << static_cast<int>(c.measure) << " step " << c.step.x << "," << c.step.y << "," << c.step.z;
    }
}

TEST(MotionSound, WithoutTargetsItFollowsItsOwnObjectAndSilencesWhenDisabled) {
    MotionFixture f;
    f.sound.targets.clear();
    f.sound.measure = MotionMeasure::World;
    f.frames(2);
    for (int i = 0; i < 10; ++i) {
        f.machine.transform().setPosition(f.machine.transform().position() + Vec3{0.05f, 0.0f, 0.0f});
        f.frames(1);
    }
    EXPECT_TRUE(f.source.isPlaying());
    f.sound.setEnabled(false);
    // Checked without running another frame: disabling must stop the source itself, since the
    // component gets no more updates to do it.
    EXPECT_FALSE(f.source.isPlaying());
}

}  // namespace
}  // namespace sw::test
