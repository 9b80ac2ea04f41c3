/*
 * Checks how an engine's running sound gets its volume from how hard the machine works. The
 * fixture puts an AudioSource and an EngineLoad on one object. Each test then sets the source's
 * pitch or moves the object, runs frames and reads the volume back from the same source. Pitch is
 * an input only, while volume is the output.
 */
#include "engine/audio/EngineLoad.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

struct EngineFixture : WorldFixture {
    Object& machine = scene.createObject("machine");
    AudioSource& note = machine.addComponent<AudioSource>();
    EngineLoad& load = machine.addComponent<EngineLoad>();
    EngineFixture() {
        load.idlePitch = 1.0f;
        load.fullPitch = 2.0f;
        load.fullSpeed = 10.0f;
        load.idleVolume = 0.4f;
        load.fullVolume = 0.8f;
        load.response = 1000.0f;  // no smoothing: each frame shows its own load
    }
};

TEST(EngineLoad, VolumeFollowsThePitchAndTheSpeedWhicheverIsHigher) {
    EngineFixture f;
    f.frames(1);
    EXPECT_FLOAT_EQ(f.note.volume, 0.4f) << "idle";
    struct Case {
        float pitch, stepPerFrame, volume;
    };
    // At 60 frames a second a step of 1/12 m is 5 m/s, half of full speed.
    for (const Case& c : {Case{1.5f, 0.0f, 0.6f}, Case{3.0f, 0.0f, 0.8f}, Case{0.75f, 0.0f, 0.4f},
                          Case{1.0f, 1.0f / 12.0f, 0.6f}, Case{1.8f, 1.0f / 12.0f, 0.72f}}) {
        SCOPED_TRACE(c.pitch);
        // Load is the larger of the pitch share and the speed share, held between 0 and 1. Pitch
        // 1.8 gives 0.8 and 5 m/s gives 0.5, so volume is 0.4 + 0.8 * 0.4 = 0.72. Pitch 0.75 lies
        // below idle and stays at 0.4.
        f.note.pitch = c.pitch;
        f.machine.transform().setPosition(f.machine.transform().position() + Vec3{0, 0, c.stepPerFrame});
        f.frames(1);
        EXPECT_NEAR(f.note.volume, c.volume, 1e-3f);
        EXPECT_FLOAT_EQ(f.note.pitch, c.pitch) << "the pitch is not its to set";
    }
}

TEST(EngineLoad, ASmoothedLoadRisesOverTimeAndAPauseChangesNothing) {
    EngineFixture f;
    f.load.response = 2.0f;
    f.frames(1);
    f.note.pitch = 2.0f;
    f.frames(1);
    const float early = f.note.volume;
    EXPECT_GT(early, 0.4f);
    EXPECT_LT(early, 0.5f);
    f.frames(120);
    EXPECT_NEAR(f.note.volume, 0.8f, 0.01f);
    // A value the component would not produce itself, so any write during the paused frames would
    // show.
    f.note.volume = 0.1f;
    f.world.time().setTimeScale(0.0f);
    f.frames(5);
    EXPECT_EQ(f.note.volume, 0.1f);
}

}  // namespace
}  // namespace sw::test
