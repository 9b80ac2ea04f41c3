/*
 * Pins down the order of steps within a frame and how many fixed steps a frame runs. Probes and
 * Recorders write a word to a shared Journal from each callback, and the tests compare the joined
 * words with the expected order. The first frame differs from later ones, so tests either check it
 * by itself or run it first and clear the journal. The journal pointer must be set before a
 * StepProbe's first frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Sequence.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

// Records every frame step it can observe: its own callbacks, sequence resumes, the engine phases.
class StepProbe : public Component {
    SW_COMPONENT(StepProbe)
public:
    Journal* journal = nullptr;
    void Start() override {
        journal->add("Start");
        // Both sequences loop for good and wait before they record, so each adds one word per
        // resume and none at the moment it starts.
        startSequence("frames", everyFrame());
        startSequence("ends", everyEndOfFrame());
    }
    void FixedUpdate() override { journal->add("FixedUpdate"); }
    void Update() override { journal->add("Update"); }
    void LateUpdate() override { journal->add("LateUpdate"); }

private:
    Sequence everyFrame() {
        for (;;) {
            co_await nextFrame();
            journal->add("sequence");
        }
    }
    Sequence everyEndOfFrame() {
        for (;;) {
            co_await endOfFrame();
            journal->add("endOfFrame");
        }
    }
};

class PhaseProbe : public WorldService {
public:
    explicit PhaseProbe(Journal& j) : journal(j) {}
    void onFramePhase(FramePhase phase, World& /*world*/) override {
        switch (phase) {
            case FramePhase::Input: journal.add("input"); break;
            case FramePhase::FixedStep: journal.add("physics"); break;
            // Recorded as nothing, so this phase does not appear in the expected order.
            case FramePhase::AfterLate: break;
            case FramePhase::Render: journal.add("render"); break;
            case FramePhase::EndOfFrame: journal.add("endPhase"); break;
        }
    }
    Journal& journal;
};

TEST(FrameOrder, StepsRunInTheirFixedOrder) {
    Journal j;  // outlives the world, which records into it while unloading
    WorldFixture f;
    PhaseProbe phases(j);
    f.world.addService(phases);
    Object& o = f.scene.createObject("probe");
    o.addComponent<StepProbe>().journal = &j;
    // A callback given to atEndOfFrame runs once. This one is used up by the first frame, which is
    // why it is registered again below and the expected order still holds a single swap.
    f.world.atEndOfFrame([&](World&) { j.add("swap"); });
    // A doomed object's OnDestroy shows where destroys happen.
    Object& doomed = f.scene.createObject("doomed");
    Recorder& r = doomed.addComponent<Recorder>();
    // Gets Start and the first frame, which has no fixed step, out of the way, so the next frame
    // shows the steady order.
    f.world.frame(0.02f);
    r.journal = &j;
    r.label = "doomed";
    doomed.destroy();
    f.world.atEndOfFrame([&](World&) { j.add("swap"); });
    j.entries.clear();

    f.world.frame(0.02f);
    // An object marked for destruction keeps running until the frame's destroys.
    EXPECT_EQ(j.joined(),
              "input FixedUpdate doomed.FixedUpdate physics Update doomed.Update sequence LateUpdate "
              "doomed.LateUpdate render endOfFrame endPhase doomed.OnDisable doomed.OnDestroy swap");
}

TEST(FrameOrder, FirstFrameStartsBeforeUpdateAndSkipsFixedUpdate) {
    Journal j;  // outlives the world, which records into it while unloading
    WorldFixture f;
    Recorder& r = f.scene.createObject("a").addComponent<Recorder>();
    r.journal = &j;
    f.world.frame(0.02f);
    // Awake and OnEnable are absent because they ran inside addComponent, before the journal was
    // set.
    EXPECT_EQ(j.joined(), "r.Start r.Update r.LateUpdate");
    j.entries.clear();

    Recorder& late = f.scene.createObject("b").addComponent<Recorder>();
    late.journal = &j;
    late.label = "b";
    f.world.frame(0.02f);
    // The late object starts after the fixed steps of its first frame, so it gets Update and
    // LateUpdate but no FixedUpdate yet.
    EXPECT_EQ(j.joined(), "r.FixedUpdate b.Start r.Update b.Update r.LateUpdate b.LateUpdate");
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    struct Case { float dt; float scale; int frames; int expectedSteps; };
    const Case cases[] = {
        {0.02f, 1.0f, 10, 10},
        {0.01f, 1.0f, 10, 5},
        {0.05f, 1.0f, 4, 10},
        {0.02f, 0.5f, 10, 5},
        {0.02f, 0.0f, 10, 0},
        {1.0f, 1.0f, 1, 16},  // a 1 s frame is clamped to the maximum frame time of 1/3 s
    };
    for (const Case& c : cases) {
        Journal j;  // outlives the world, which records into it while unloading
        WorldFixture f;
        Recorder& r = f.scene.createObject("a").addComponent<Recorder>();
        f.world.frame(0.0f);  // start it
        r.journal = &j;
        f.world.time().setTimeScale(c.scale);
        // Steps are total scaled time over the 0.02 s fixed step: 4 frames of 0.05 s make 0.2 s,
        // so 10 steps. The clamped frame has room for 16 whole steps, since 0.333 / 0.02 is about
        // 16.7.
        f.frames(c.frames, c.dt);
        const auto steps = std::count(j.entries.begin(), j.entries.end(), "r.FixedUpdate");
        EXPECT_EQ(steps, c.expectedSteps) << "dt " << c.dt << " scale " << c.scale;
    }
}

struct DeltaProbe : Component {
    SW_COMPONENT(DeltaProbe)
public:
    // Negative start values cannot be mistaken for a real delta, so a callback that never ran
    // fails the test.
    float seenFixed = -1, seenUpdate = -1;
    void FixedUpdate() override { seenFixed = time().deltaTime(); }
    void Update() override { seenUpdate = time().deltaTime(); }
};

TEST(FrameOrder, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    WorldFixture f;
    DeltaProbe& p = f.scene.createObject("p").addComponent<DeltaProbe>();
    // More than one frame is needed, because the first runs no fixed step and would leave
    // seenFixed at -1.
    f.frames(3, 0.05f);
    EXPECT_FLOAT_EQ(p.seenFixed, 0.02f);
    EXPECT_FLOAT_EQ(p.seenUpdate, 0.05f);
}

}  // namespace
}  // namespace sw::test
