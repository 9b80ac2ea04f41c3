// The checkpoint course's laps: gates in order only, three laps, the best lap kept in the store
// and shown; and a gate counts a car only while someone drives it.
#include "game/course/LapTimer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/course/Checkpoint.h"
#include "game/course/CourseCar.h"

namespace sw::test {
namespace {

struct CourseRig {
    Log log;
    World world{log};
    ProgressStore store{log};
    Scene& scene;
    LapTimer& timer;
    Text& best;
    Text& message;

    explicit CourseRig(float storedBest = 0.0f)
        : scene(quiet().createScene("Course")),
          timer(scene.createObject("Hud").addComponent<LapTimer>()),
          best(scene.createObject("Best").addComponent<Text>()),
          message(scene.createObject("Message").addComponent<Text>()) {
        world.addService(store);
        if (storedBest > 0.0f) store.setFloat(LapTimer::kBestLapKey, storedBest);
        timer.bestText = &best;
        timer.messageText = &message;
        frames(1);
    }
    ~CourseRig() { world.unloadAllScenes(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.02f);
    }
    // Drives one lap through every gate, taking the given seconds from start line to start line.
    void lap(float seconds) {
        for (int gate = 1; gate < timer.checkpointCount; ++gate) {
            frames(static_cast<int>(seconds / 0.02f / static_cast<float>(timer.checkpointCount) + 0.5f));
            timer.passed(gate);
        }
        frames(static_cast<int>(seconds / 0.02f / static_cast<float>(timer.checkpointCount) + 0.5f));
        timer.passed(0);
    }

private:
    World& quiet() {
        log.setEcho(false);
        return world;
    }
};

TEST(LapTimer, ThreeLapsInOrderKeepTheBestLapInTheStore) {
    CourseRig rig;
    EXPECT_EQ(rig.best.text, "Best --:--.--");
    rig.timer.passed(2);  // out of turn before the start: nothing
    rig.timer.passed(0);  // the start line: lap 1 begins
    rig.lap(40.0f);
    EXPECT_NEAR(rig.store.getFloat(LapTimer::kBestLapKey), 40.0f, 0.03f);
    rig.lap(36.0f);
    EXPECT_NEAR(rig.store.getFloat(LapTimer::kBestLapKey), 36.0f, 0.03f) << "a quicker lap is the new best";
    rig.frames(1);
    EXPECT_EQ(rig.best.text, "Best 00:36.00  new best!");
    rig.lap(50.0f);
    EXPECT_NEAR(rig.store.getFloat(LapTimer::kBestLapKey), 36.0f, 0.03f) << "a slower one is not";
    rig.frames(1);
    EXPECT_EQ(rig.message.text, "Finished: 3 laps in 02:06.02");  // 40 + 36 + 50 s and the frame that looked at the best
    rig.timer.passed(1);
    rig.timer.passed(0);
    rig.frames(1);
    EXPECT_EQ(rig.message.text, "Finished: 3 laps in 02:06.02") << "nothing counts after the last lap";
}

TEST(LapTimer, SkippingAGateDoesNotEndTheLap) {
    CourseRig rig(30.0f);
    EXPECT_EQ(rig.best.text, "Best 00:30.00") << "the stored best shows from the start";
    rig.timer.passed(0);
    rig.frames(100);
    rig.timer.passed(1);
    rig.timer.passed(3);  // gate 2 skipped: 3 is not due
    rig.timer.passed(0);  // nor is the line
    rig.frames(1);
    EXPECT_EQ(rig.message.text, "Next: checkpoint 2");
    EXPECT_EQ(rig.timer.lapClock(0.0f), "--:--.--");
    EXPECT_EQ(LapTimer::lapClock(61.257f), "01:01.26");
    EXPECT_NEAR(rig.store.getFloat(LapTimer::kBestLapKey), 30.0f, 1e-6f);
}

TEST(Checkpoint, CountsADrivenCarOnlyOncePerPass) {
    CourseRig rig;
    Object& ground = rig.scene.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({200, 1, 200});
    Object& gate = rig.scene.createObject("Gate0");
    gate.transform().setPosition({0, 1, 0});
    auto& box = gate.addComponent<BoxCollider>();
    box.setSize({1, 2, 10});
    box.setTrigger(true);
    gate.addComponent<Checkpoint>().timer = &rig.timer;
    // Two sliding boxes with two colliders each: one driven (its car component on), one parked.
    auto car = [&](float z, bool driven) {
        Object& o = rig.scene.createObject("Car");
        o.transform().setPosition({-5, 0.6f, z});
        o.addComponent<BoxCollider>().setSize({1.5f, 0.5f, 1});
        o.addComponent<BoxCollider>().setSize({1, 1, 0.5f});
        auto& rb = o.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity({5, 0, 0});
        o.addComponent<CourseCar>().setEnabled(driven);
    };
    car(2.5f, false);
    rig.frames(150);
    EXPECT_EQ(rig.message.text, "Pick a car and drive through the start gate") << "a parked car pushed through starts nothing";
    car(-2.5f, true);
    rig.frames(150);
    EXPECT_EQ(rig.message.text, "Next: checkpoint 1") << "the driven one starts the lap, both its colliders counting once";
}

}  // namespace
}  // namespace sw::test
