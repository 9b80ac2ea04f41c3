/*
 * Holds the engine to a frame that allocates nothing once it is warmed up, by counting allocations
 * over 120 frames of ticking components, a looping sequence and input events. The first test shows
 * that the counter does count, without which a result of zero would prove nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Sequence.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/AllocationCounter.h"

namespace sw::test {
namespace {

class Ticker : public Component {
    SW_COMPONENT(Ticker)
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    void FixedUpdate() override { ++ticks; }
};

class Blinker : public Component {
    SW_COMPONENT(Blinker)
public:
    bool lit = false;
    void Start() override { startSequence("blink", blink()); }

private:
    Sequence blink() {
        // Goes round three kinds of wait, so the measured frames cover resuming from each. 0.35 s
        // is about 21 frames at 60 Hz, which gives several rounds within 120 frames.
        for (;;) {
            lit = !lit;
            co_await seconds(0.35);
            co_await nextFrame();
            co_await endOfFrame();
        }
    }
};

TEST(SteadyState, TheCounterSeesAllocations) {
    AllocationCounter counter;
    auto held = std::make_unique<int>(7);
    EXPECT_EQ(counter.count(), 1u);
}

TEST(SteadyState, AFrameOfTenThousandComponentsAllocatesNothing) {
    WorldFixture f;
    for (int i = 0; i < 10000; ++i) f.scene.createObject("o").addComponent<Ticker>();
    f.scene.createObject("blinker").addComponent<Blinker>();
    // 30 frames are 0.5 s, enough to take the blinker past its first 0.35 s wait and the two waits
    // after it.
    f.frames(30);  // warm up: starts, sequence frames, list capacities

    AllocationCounter counter;
    for (int i = 0; i < 120; ++i) {
        // Space goes down on even frames and up on odd ones, so each frame has a key change to
        // process.
        f.world.input().keyEvent(KeyCode::Space, i % 2 == 0);
        f.world.input().mouseMotion(1, 1);
        f.world.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace sw::test
