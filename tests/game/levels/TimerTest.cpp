/*
 * Checks the two clock components on game time: Timer counts up and TimeDown counts down and
 * reports the end to a ParkingManager. Fields are set before the first frame, which starts the
 * clocks, and the label texts are then read after known spans. A TimeDown that has run out
 * disables itself, so a failure is counted once.
 */
#include <gtest/gtest.h>

#include "game/levels/TimeDown.h"
#include "game/levels/Timer.h"
#include "tests/game/levels/LevelFixture.h"

namespace sw::test {
namespace {

using TimerTest = LevelFixture;

struct StopwatchCase {
    double elapsed;
    const char* label;
};

class StopwatchTest : public LevelFixture, public ::testing::WithParamInterface<StopwatchCase> {};

// The parts are cut, not rounded: 59.984375 s shows 98 hundredths, not 100. Minutes do not roll
// over into hours, so 6000.25 s reads 100 minutes.
TEST_P(StopwatchTest, ShowsMinutesSecondsAndHundredths) {
    Timer& timer = make("Stopwatch").addComponent<Timer>();
    timer.timerLabel = makeText("Label");
    runFrames(1);  // starts the stopwatch
    runSeconds(GetParam().elapsed);
    EXPECT_EQ(timer.timerLabel->text, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Times, StopwatchTest,
                         ::testing::Values(StopwatchCase{0.0, "00 : 00 : 00"}, StopwatchCase{75.5, "01 : 15 : 50"},
                                           StopwatchCase{59.984375, "00 : 59 : 98"},
                                           StopwatchCase{60.0, "01 : 00 : 00"},
                                           StopwatchCase{6000.25, "100 : 00 : 25"}));

TEST_F(TimerTest, TheStopwatchStandsStillWhilePaused) {
    Timer& timer = make("Stopwatch").addComponent<Timer>();
    timer.timerLabel = makeText("Label");
    runFrames(1);
    runSeconds(2.0);
    world.time().setTimeScale(0.0f);
    runSeconds(5.0);
    EXPECT_EQ(timer.timerLabel->text, "00 : 02 : 00");
}

// One frame after 2:06 the text is 2:5, cut and without padding. Each new minute starts at 59, so
// after the first six seconds 59 + 59 = 118 s remain, which the 120 s run is sure to pass.
TEST_F(TimerTest, TimeDownCountsWithoutLeadingZerosAndFailsTheManagerOnce) {
    ParkingManager& m = makeManager();
    TimeDown& countdown = m.gameObject().addComponent<TimeDown>();
    countdown._text = makeText("Countdown");
    countdown.minutes = 2.0f;
    countdown.seconds = 6.0f;
    runFrames(1);
    EXPECT_EQ(countdown._text->text, "2:5");
    runSeconds(6.0);  // seconds ran out: a new minute starts at 59
    EXPECT_EQ(countdown.minutes, 1.0f);
    runSeconds(1.0);
    EXPECT_EQ(countdown._text->text, "1:58");
    EXPECT_FALSE(m.FailedMenu->activeSelf());
    runSeconds(120.0);
    EXPECT_TRUE(m.FailedMenu->activeSelf());
    EXPECT_EQ(store.getInt(kTotalFailedKey), 1);
    EXPECT_FALSE(countdown.enabled());
    runSeconds(2.0);
    EXPECT_EQ(store.getInt(kTotalFailedKey), 1);
}

// With no manager to notify, reaching zero must still write the text and disable the component.
// Zero reads 0:00, with two digits for the seconds.
TEST_F(TimerTest, TimeDownWithoutAManagerJustStops) {
    TimeDown& countdown = make("Countdown").addComponent<TimeDown>();
    countdown._text = makeText("Label");
    countdown.seconds = 0.0f;
    runFrames(1);
    EXPECT_EQ(countdown._text->text, "0:00");
    EXPECT_FALSE(countdown.enabled());
}

}  // namespace
}  // namespace sw::test
