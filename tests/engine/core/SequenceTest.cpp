/*
 * Pins down the frame in which a coroutine sequence resumes after each kind of wait, and what ends
 * it early. Waiter's sequences write down a frame number, a step count or an order of events as
 * they resume. A test starts one by name, which runs it up to its first wait at once, then steps
 * the world and compares the record. Sequences run only as frames pass, so a change made between
 * two frames shows in the next one.
 */
#include <gtest/gtest.h>

#include "engine/core/Sequence.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

class Waiter : public Component {
    SW_COMPONENT(Waiter)
public:
    // Stays -1 until a wait has ended, so -1 after some frames means the sequence is still
    // waiting.
    std::int64_t resumedFrame = -1;
    int steps = 0;
    bool flag = false;
    std::vector<std::string> order;

    Sequence waitScaled(double t) {
        co_await seconds(t);
        resumedFrame = time().frameCount();
    }
    Sequence waitReal(double t) {
        co_await realSeconds(t);
        resumedFrame = time().frameCount();
    }
    Sequence counter() {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    }
    Sequence waitFlag() {
        // The condition captures this rather than a copy of the flag, so it sees a value set after
        // the wait began.
        co_await until([this] { return flag; });
        resumedFrame = time().frameCount();
    }
    Sequence child() {
        order.push_back("child start");
        co_await nextFrame();
        order.push_back("child end");
    }
    Sequence parent() {
        order.push_back("parent start");
        // The child runs to its own first wait before control leaves the parent, which gives the
        // order "parent start", "child start" with no frame in between.
        co_await child();
        order.push_back("parent end");
    }
};

struct SequenceFixture : WorldFixture {
    // The base is built before this member, so scene is ready to use in the initializer.
    Waiter& w = scene.createObject("w").addComponent<Waiter>();
};

TEST(Sequences, HalfSecondAtSixtyHertzResumesInTheThirtiethFrame) {
    SequenceFixture f;
    f.frames(1);
    const std::int64_t startFrame = f.world.time().frameCount();
    f.w.startSequence("wait", f.w.waitScaled(0.5));
    f.frames(40);
    // 0.5 s at 1/60 s a frame is 30 frames; the frame already run before the start is taken off by
    // startFrame.
    EXPECT_EQ(f.w.resumedFrame - startFrame, 30);
}

TEST(Sequences, FloatFrameTimesDoNotCostAnExtraFrame) {
    SequenceFixture f;  // 0.02 as a float is a hair below 0.02
    f.frames(1, 0.02f);
    const std::int64_t startFrame = f.world.time().frameCount();
    f.w.startSequence("wait", f.w.waitScaled(0.5));
    f.frames(40, 0.02f);
    // 0.5 / 0.02 is 25 frames, but 25 of these float steps add up to just under 0.5, so an exact
    // comparison would wait for a 26th.
    EXPECT_EQ(f.w.resumedFrame - startFrame, 25);
}

TEST(Sequences, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    SequenceFixture scaled;
    scaled.world.time().setTimeScale(0.0f);
    scaled.w.startSequence("wait", scaled.w.waitScaled(0.1));
    scaled.frames(60);
    EXPECT_EQ(scaled.w.resumedFrame, -1);

    SequenceFixture real;
    real.world.time().setTimeScale(0.0f);
    real.w.startSequence("wait", real.w.waitReal(0.1));
    real.frames(60);
    // The sequence starts before any frame has run, so the frame number is the wait itself: 0.1 s
    // at 1/60 s is 6 frames.
    EXPECT_EQ(real.w.resumedFrame, 6);
}

TEST(Sequences, StopByNameEndsOnlyThatSequence) {
    SequenceFixture f;
    f.w.startSequence("a", f.w.counter());
    // 100 s far outlasts the six frames run here, so this sequence can't finish by itself and blur
    // the check that it still runs.
    f.w.startSequence("b", f.w.waitScaled(100));
    EXPECT_EQ(f.w.steps, 1) << "a sequence runs to its first wait when started";
    f.frames(3);
    // One step at the start and one in each of three frames.
    EXPECT_EQ(f.w.steps, 4);
    f.w.stopSequence("a");
    f.frames(3);
    EXPECT_EQ(f.w.steps, 4);
    EXPECT_FALSE(f.w.isSequenceRunning("a"));
    EXPECT_TRUE(f.w.isSequenceRunning("b"));
}

TEST(Sequences, DeactivatingTheObjectStopsItsSequences) {
    SequenceFixture f;
    f.w.startSequence("a", f.w.counter());
    f.w.gameObject().setActive(false);
    f.w.gameObject().setActive(true);
    f.frames(3);
    // The single step comes from the start; activating the object again does not bring the
    // sequence back.
    EXPECT_EQ(f.w.steps, 1);
    EXPECT_FALSE(f.w.isSequenceRunning("a"));
}

TEST(Sequences, UntilResumesOnTheFirstFrameTheConditionHolds) {
    SequenceFixture f;
    f.w.startSequence("flag", f.w.waitFlag());
    f.frames(5);
    EXPECT_EQ(f.w.resumedFrame, -1);
    f.w.flag = true;
    f.frames(1);
    // The flag is set after frame 5, so frame 6 is the first to find it true.
    EXPECT_EQ(f.w.resumedFrame, 6);
}

TEST(Sequences, AwaitingAChildResumesTheParentWhenTheChildEnds) {
    SequenceFixture f;
    f.w.startSequence("p", f.w.parent());
    EXPECT_EQ(f.w.order, (std::vector<std::string>{"parent start", "child start"}));
    f.frames(1);
    // The parent goes on in the same frame in which the child ends; awaiting a child costs no
    // extra frame.
    EXPECT_EQ(f.w.order, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_FALSE(f.w.isSequenceRunning("p"));
}

TEST(Sequences, DestroyingTheOwnerEndsItsSequences) {
    SequenceFixture f;
    f.w.startSequence("a", f.w.counter());
    f.w.gameObject().destroy();
    f.frames(2);
    EXPECT_EQ(f.world.sequences().runningCount(), 0u);
}

}  // namespace
}  // namespace sw::test
