/*
 * Drives a ParkingManager through game time in the LevelFixture world and checks what a parking
 * finish, a delivery finish and a time-out leave in the scene and the store. Tests fill the store
 * and the manager's fields first, run a frame so that start-up sees them, then set the parked
 * flags and let time pass. Flags held for four seconds lead to coins, star, best time and unlock
 * count, while finishx shows the menu without paying or recording a pass. The parameterised suites
 * repeat the parking path over tables of collisions, times, level indexes and modes.
 */
#include <gtest/gtest.h>

#include "engine/core/Sequence.h"
#include "tests/game/levels/LevelFixture.h"

namespace sw::test {
namespace {

using ParkingManagerTest = LevelFixture;

// Start-up runs on the first frame, so timeLimit must be set between makeManager and runFrames to
// decide whether TimeDownMenu shows. The audio source is there even without a limit.
TEST_F(ParkingManagerTest, StartShowsTheCountdownHolderOnlyWithATimeLimitAndAddsAFlatSource) {
    ParkingManager& plain = makeManager();
    runFrames(1);
    EXPECT_FALSE(plain.TimeDownMenu->activeSelf());
    EXPECT_EQ(plain.CountDownText->text, "3");
    AudioSource* source = managerSource(plain);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->spatialBlend, 0.0f);
    EXPECT_FALSE(source->loop);
    EXPECT_FALSE(source->isPlaying());

    world.unloadAllScenes();
    ParkingManager& timed = makeManager();
    timed.timeLimit = true;
    timed.minutes = 5;
    runFrames(1);
    EXPECT_TRUE(timed.TimeDownMenu->activeSelf());
}

// Leaving the bay must drop the elapsed time, not pause it. The text counts down from 3, reads 2
// after one second and 0 during the last one, and the finish comes when that fourth second is
// over.
TEST_F(ParkingManagerTest, LeavingTheBayBeforeFourSecondsStartsAFullNewConfirmation) {
    ParkingManager& m = makeManager();
    runFrames(2);
    setParked(m, true);
    runFrames(1);
    EXPECT_TRUE(m.finishPending());
    EXPECT_EQ(m.CountDownText->text, "3");
    EXPECT_TRUE(m.TimerCountMen->activeSelf());
    EXPECT_EQ(m.ParkRenderer->color, Color(0.0f, 1.0f, 0.0f, 1.0f));
    runSeconds(1.0);
    EXPECT_EQ(m.CountDownText->text, "2");
    // The parking frame already counted kDt, so it is taken off here: kDt + 1.0 + (2.9 - kDt) =
    // 3.9.
    runSeconds(2.9 - kDt);  // 3.9 s parked in all

    m.t2 = false;  // one wheel leaves the bay
    runFrames(1);
    EXPECT_FALSE(m.finishPending());
    EXPECT_EQ(m.CountDownText->text, "3");
    EXPECT_EQ(m.ParkRenderer->color, Color::white());
    EXPECT_FALSE(m.TimerCountMen->activeSelf());
    // The first confirmation had 0.1 s to go, so any leftover of it would show up as a finish
    // within this second.
    runSeconds(1.0);
    EXPECT_FALSE(m.finished());
    EXPECT_FALSE(m.FinishMenu->activeSelf());

    setParked(m, true);
    runFrames(1);
    runSeconds(3.9);
    EXPECT_FALSE(m.finished());
    EXPECT_EQ(m.CountDownText->text, "0");
    runSeconds(0.1);
    EXPECT_TRUE(m.finished());
    EXPECT_TRUE(m.FinishMenu->activeSelf());
    EXPECT_FALSE(m.TimerCountMen->activeSelf());
    EXPECT_FALSE(m.CountDownText->gameObject().activeSelf());
    EXPECT_FALSE(m.Controller->activeSelf());
}

struct AwardCase {
    int collisions;
    int coins;            // added to "Coins" and "LevelXP"
    int star;             // stored "Star" + idx afterwards (old value 7 kept when none is written)
    const char* picture;  // star picture shown, or nullptr
    bool succesClip;
};

class ParkingAwardTest : public LevelFixture, public ::testing::WithParamInterface<AwardCase> {};

// The keys start above zero to tell adding from overwriting: one collision turns 10 coins into 12
// and 20 XP into 22, while the stored star 7 is replaced by 2.
TEST_P(ParkingAwardTest, PaysByTheCollisionCount) {
    const AwardCase c = GetParam();
    store.setInt(dozer.levelIdKey, 4);
    // No row awards 7, so finding it afterwards proves that the key was not written.
    store.setInt(starKey(4), 7);
    store.setInt(kCoinsKey, 10);
    store.setInt(kLevelXPKey, 20);
    ParkingManager& m = makeManager();
    m.CollisionCount = c.collisions;
    runFrames(1);
    setParked(m, true);
    // One frame notices the wheels and starts the confirmation, then four full seconds must
    // follow, hence the extra kDt.
    runSeconds(4.0 + kDt);
    ASSERT_TRUE(m.finished());

    EXPECT_EQ(store.getInt(kCoinsKey), 10 + c.coins);
    EXPECT_EQ(store.getInt(kLevelXPKey), 20 + c.coins);
    EXPECT_EQ(m.FinishScoreText->text, "Awarded Coins : " + std::to_string(c.coins));
    EXPECT_EQ(store.getInt(starKey(4)), c.star);
    // A null picture means that all three stars stay hidden. It is tested first because a
    // std::string must not be built from a null pointer.
    for (const char* name : {"star1", "star2", "star3"})
        EXPECT_EQ(scene().find(name)->activeSelf(), c.picture && std::string(c.picture) == name) << name;
    AudioSource* source = managerSource(m);
    EXPECT_EQ(source->clip, c.succesClip ? &succes : &lost);
    EXPECT_EQ(source->playCount(), 1u);
    EXPECT_EQ(store.getInt(kTotalPassedKey), 1);
    EXPECT_TRUE(m.FinishMenu->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Collisions, ParkingAwardTest,
                         ::testing::Values(AwardCase{0, 3, 3, "star3", true}, AwardCase{1, 2, 2, "star2", true},
                                           AwardCase{2, 1, 1, "star1", true}, AwardCase{3, 0, 7, nullptr, false}));

// The award comes from the manager's field: with CollisionScore1 at 25, one collision pays 25
// instead of the default 2.
TEST_F(ParkingManagerTest, SceneAwardsReplaceTheDefaults) {
    ParkingManager& m = makeManager();
    m.CollisionScore1 = 25;
    m.CollisionCount = 1;
    runFrames(1);
    setParked(m, true);
    runSeconds(4.0 + kDt);
    EXPECT_EQ(store.getInt(kCoinsKey), 25);
    EXPECT_EQ(store.getInt(kLevelXPKey), 25);
}

// Unlike the best time, the star follows the latest result even when it is worse: two collisions
// earn 1, which replaces the 3.
TEST_F(ParkingManagerTest, StarsAreWrittenNotMaximised) {
    store.setInt(starKey(0), 3);
    ParkingManager& m = makeManager();
    m.CollisionCount = 2;
    runFrames(1);
    setParked(m, true);
    runSeconds(4.0 + kDt);
    EXPECT_EQ(store.getInt(starKey(0)), 1);
}

// Twelve seconds span several confirmation periods, so a manager that started over while still
// parked would end above 3 coins and one pass.
TEST_F(ParkingManagerTest, TheAwardIsGivenOnceEvenWhenParkedOn) {
    ParkingManager& m = makeManager();
    runFrames(1);
    setParked(m, true);
    runSeconds(12.0);
    EXPECT_EQ(store.getInt(kCoinsKey), 3);
    EXPECT_EQ(store.getInt(kTotalPassedKey), 1);
}

// Seconds are cut, not rounded: 7.6 reads 07 and 5.9 reads 05. The stored 2:07.6 beats this
// attempt's 1:05.9, so the two lines differ.
TEST_F(ParkingManagerTest, TheFinishMenuLinesShowTheBestAndThisAttemptsTime) {
    store.setInt(dozer.levelIdKey, 2);
    store.setFloat(minutesKey(2), 2.0f);
    store.setFloat(secondsKey(2), 7.6f);
    ParkingManager& m = makeManager();
    m.minutes = 1.0f;
    m.seconds = 5.9f;
    runFrames(1);
    setParked(m, true);
    runSeconds(4.0 + kDt);
    EXPECT_EQ(m.bestTime->text, "Best Time : 02:07");
    EXPECT_EQ(m.currentTime->text, "CurrentTime : 01:05");
}

struct BestTimeCase {
    float storedMinutes, storedSeconds;
    float minutes, seconds;
    float expectMinutes, expectSeconds;
    const char* bestLine;
};

class BestTimeTest : public LevelFixture, public ::testing::WithParamInterface<BestTimeCase> {};

// The times are what was left on the clock, so more is better, and minutes decide before seconds:
// 0:50 loses to a stored 1:30 although 50 is more than 30, and 2:10 beats it although 10 is less.
// The best line already includes a new record.
TEST_P(BestTimeTest, KeepsTheLargerRemainingTime) {
    const BestTimeCase c = GetParam();
    store.setInt(dozer.levelIdKey, 12);
    store.setFloat(minutesKey(12), c.storedMinutes);
    store.setFloat(secondsKey(12), c.storedSeconds);
    ParkingManager& m = makeManager();
    m.minutes = c.minutes;
    m.seconds = c.seconds;
    runFrames(1);
    setParked(m, true);
    runSeconds(4.0 + kDt);
    EXPECT_EQ(store.getFloat(minutesKey(12)), c.expectMinutes);
    EXPECT_EQ(store.getFloat(secondsKey(12)), c.expectSeconds);
    EXPECT_EQ(m.bestTime->text, c.bestLine);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BestTimeTest,
    ::testing::Values(BestTimeCase{1, 30, 1, 45, 1, 45, "Best Time : 01:45"},   // same minute, more seconds
                      BestTimeCase{1, 30, 0, 50, 1, 30, "Best Time : 01:30"},   // less time left: kept
                      BestTimeCase{1, 30, 2, 10, 2, 10, "Best Time : 02:10"},   // more minutes
                      BestTimeCase{1, 45, 1, 30, 1, 45, "Best Time : 01:45"},   // same minute, fewer seconds
                      BestTimeCase{0, 0, 0, 59, 0, 59, "Best Time : 00:59"},    // first record
                      BestTimeCase{12, 3, 12, 3, 12, 3, "Best Time : 12:03"}));  // equal: nothing written

// With timeLimit off the clock fields stay as the scene set them, even over eight seconds, so 3:20
// is stored unchanged.
TEST_F(ParkingManagerTest, WithoutATimeLimitEveryFinishRecordsTheSceneTime) {
    ParkingManager& m = makeManager();
    m.minutes = 3.0f;
    m.seconds = 20.0f;
    runFrames(1);
    setParked(m, true);
    runSeconds(8.0);
    EXPECT_EQ(m.minutes, 3.0f);
    EXPECT_EQ(m.seconds, 20.0f);
    EXPECT_EQ(store.getFloat(minutesKey(0)), 3.0f);
    EXPECT_EQ(store.getFloat(secondsKey(0)), 20.0f);
}

struct UnlockCase {
    int index, count;
    int expectCount, expectPassedLevels;
};

class UnlockTest : public LevelFixture, public ::testing::WithParamInterface<UnlockCase> {};

// The count rises only when index + 1 equals it: index 2 with a count of 3 gives 4. Index 4 gives
// 5, which is not 3, and on a fresh store 0 + 1 is not 0, so both counts stay. The finish leaves
// the current index alone.
TEST_P(UnlockTest, RaisesTheDozerCountOnlyForTheNewestLevel) {
    const UnlockCase c = GetParam();
    store.setInt(dozer.levelIdKey, c.index);
    store.setInt(dozer.levelNumKey, c.count);
    ParkingManager& m = makeManager();
    m.CollisionCount = 3;  // no stars, yet the level counts as passed
    runFrames(1);
    setParked(m, true);
    runSeconds(4.0 + kDt);
    EXPECT_EQ(store.getInt(dozer.levelNumKey), c.expectCount);
    EXPECT_EQ(store.getInt(kPassedLevelsKey), c.expectPassedLevels);
    EXPECT_EQ(store.getInt(dozer.levelIdKey), c.index);
    EXPECT_EQ(store.getInt(kTotalPassedKey), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlockTest,
                         ::testing::Values(UnlockCase{2, 3, 4, 1},    // newest level
                                           UnlockCase{0, 5, 5, 0},    // replay of an earlier level
                                           UnlockCase{0, 0, 0, 0},    // fresh store
                                           UnlockCase{4, 3, 3, 0}));  // beyond the count

// Seconds are cut for display, so one frame after 1:02 the text reads 01:01. When they run out, a
// minute is taken and they restart at 59, not 60, so 1:02 lasts 2 + 59 = 61 s. About 58.5 s remain
// before the 59.0 s run, which therefore passes the end.
TEST_F(ParkingManagerTest, CountdownShowsMinutesAndSecondsAndFailsWhenBothRunOut) {
    ParkingManager& m = makeManager();
    m.timeLimit = true;
    m.minutes = 1.0f;
    m.seconds = 2.0f;
    runFrames(1);
    EXPECT_EQ(m._text->text, "01:01");
    runSeconds(1.5);
    EXPECT_EQ(m._text->text, "01:00");
    runSeconds(1.0);  // seconds ran out: a new minute starts at 59
    EXPECT_EQ(m.minutes, 0.0f);
    EXPECT_EQ(m._text->text, "00:58");
    EXPECT_FALSE(m.FailedMenu->activeSelf());
    runSeconds(59.0);
    EXPECT_TRUE(m.FailedMenu->activeSelf());
    EXPECT_EQ(m._text->text, "00:00");
    EXPECT_EQ(store.getInt(kTotalFailedKey), 1);
    EXPECT_FALSE(m.enabled());
    EXPECT_EQ(managerSource(m)->clip, &lost);
    EXPECT_EQ(managerSource(m)->playCount(), 1u);
    runSeconds(5.0);
    EXPECT_EQ(store.getInt(kTotalFailedKey), 1);
}

TEST_F(ParkingManagerTest, MinutesOfTenAndMoreHaveNoLeadingZero) {
    ParkingManager& m = makeManager();
    m.timeLimit = true;
    m.minutes = 12.0f;
    m.seconds = 30.0f;
    runFrames(1);
    EXPECT_EQ(m._text->text, "12:29");
}

// minutes keeps its default of 0, so there is no minute to take and the first frame fails, with
// the text at zero and not below.
TEST_F(ParkingManagerTest, ACountdownStartingAtZeroFailsAtOnceAndReadsZero) {
    ParkingManager& m = makeManager();
    m.timeLimit = true;
    m.seconds = 0.0f;
    runFrames(1);
    EXPECT_TRUE(m.FailedMenu->activeSelf());
    EXPECT_EQ(m._text->text, "00:00");
}

// The clock ends after two seconds, halfway through the confirmation. Failure must win: the
// pending finish is dropped, its countdown holder is hidden, and nothing is paid in the remaining
// time.
TEST_F(ParkingManagerTest, TimeOutWhileParkedStandsAndTheConfirmationNeverCompletes) {
    ParkingManager& m = makeManager();
    m.timeLimit = true;
    m.seconds = 2.0f;
    runFrames(1);
    setParked(m, true);
    runSeconds(10.0);
    EXPECT_TRUE(m.FailedMenu->activeSelf());
    EXPECT_FALSE(m.FinishMenu->activeSelf());
    EXPECT_FALSE(m.finished());
    EXPECT_EQ(store.getInt(kTotalPassedKey), 0);
    EXPECT_EQ(store.getInt(kCoinsKey), 0);
    EXPECT_FALSE(m.TimerCountMen->activeSelf());
}

// After finishx, finished() stays false and the clock keeps running. Its three seconds outlast the
// first 1.0 s but not the further 2.5 s, so FailedMenu comes up after FinishMenu.
TEST_F(ParkingManagerTest, ADeliveryFinishShowsTheMenuAndTheCountdownCanStillFail) {
    ParkingManager& m = makeManager();
    m.timeLimit = true;
    m.seconds = 3.0f;
    runFrames(1);
    m.finishx();
    EXPECT_TRUE(m.FinishMenu->activeSelf());
    EXPECT_FALSE(m.TimerCountMen->activeSelf());
    EXPECT_FALSE(m.CountDownText->gameObject().activeSelf());
    EXPECT_FALSE(m.finished());
    EXPECT_EQ(store.getInt(kCoinsKey), 0);
    EXPECT_EQ(store.getInt(kTotalPassedKey), 0);
    runSeconds(1.0);
    EXPECT_FALSE(m.FailedMenu->activeSelf());
    runSeconds(2.5);
    EXPECT_TRUE(m.FailedMenu->activeSelf());
    EXPECT_EQ(store.getInt(kTotalFailedKey), 1);
}

// The score line is reused for the time since the start, 75 s reading 01:15. The zeros in the
// store show that no best time and no star were written.
TEST_F(ParkingManagerTest, ADeliveryFinishShowsTheTimeItTookAndHidesTheParkingLines) {
    ParkingManager& m = makeManager();
    m.FinishScoreText->text = "Awarded Coins : 0";
    runFrames(1);
    runSeconds(75.0);
    m.finishx();
    EXPECT_EQ(m.FinishScoreText->text, "Delivered in 01:15");
    EXPECT_FALSE(m.bestTime->gameObject().activeSelf());
    EXPECT_FALSE(m.currentTime->gameObject().activeSelf());
    EXPECT_EQ(store.getFloat(minutesKey(0)), 0.0f);
    EXPECT_EQ(store.getInt(starKey(0)), 0);
}

// A parking finish keeps its records under the played mode's own keys and index, and raises the
// dozer's unlocked count by the dozer's rule only.
struct ModeRecordCase {
    const char* scene;
    Mode mode;
};

class ModeRecordTest : public LevelFixture, public ::testing::WithParamInterface<ModeRecordCase> {};

// The played mode gets index 5 and the others index 1, so a record written under a wrong mode or a
// wrong mode's index lands on a key that the loop below expects to be 0.
TEST_P(ModeRecordTest, AParkingFinishRecordsUnderItsOwnModeAndLevel) {
    const ModeRecordCase c = GetParam();
    // The scene must exist before makeManager, since its name is what ties the manager to a mode
    // here.
    world.createScene(c.scene);
    for (const ModeKeys& k : kModeKeys) store.setInt(k.levelIdKey, k.mode == c.mode ? 5 : 1);
    store.setInt(dozer.levelNumKey, 2);
    ParkingManager& m = makeManager();
    m.minutes = 1.0f;
    m.seconds = 30.0f;
    runFrames(1);
    setParked(m, true);
    runSeconds(4.0 + kDt);
    ASSERT_TRUE(m.finished());
    EXPECT_EQ(store.getInt(starKey(c.mode, 5)), 3);
    EXPECT_EQ(store.getFloat(minutesKey(c.mode, 5)), 1.0f);
    EXPECT_EQ(store.getFloat(secondsKey(c.mode, 5)), 30.0f);
    EXPECT_EQ(m.bestTime->text, "Best Time : 01:30");
    for (const ModeKeys& k : kModeKeys) {
        for (int index : {1, 5}) {
            if (k.mode == c.mode && index == 5) continue;
            EXPECT_EQ(store.getInt(starKey(k.mode, index)), 0) << k.sceneName << " " << index;
            EXPECT_EQ(store.getFloat(minutesKey(k.mode, index)), 0.0f) << k.sceneName << " " << index;
        }
    }
    // The dozer rule applies whichever mode is played. In another mode the dozer index is 1, and 1
    // + 1 equals the count of 2, which becomes 3. In dozer mode the index is 5, and 6 is not 2, so
    // the count stays.
    const int dozerIndex = store.getInt(dozer.levelIdKey);
    EXPECT_EQ(store.getInt(dozer.levelNumKey), dozerIndex + 1 == 2 ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeRecordTest,
                         ::testing::Values(ModeRecordCase{"vinc", Mode::Crane}, ModeRecordCase{"forklift", Mode::Forklift},
                                           ModeRecordCase{"traktor", Mode::Tractor}, ModeRecordCase{"dozer", Mode::Dozer}),
                         [](const auto& test) { return std::string(test.param.scene); });

// The confirmation runs on game time: two seconds before the pause and two after it make four, and
// the ten at scale 0 add nothing.
TEST_F(ParkingManagerTest, APausedGameHoldsTheConfirmation) {
    ParkingManager& m = makeManager();
    runFrames(1);
    setParked(m, true);
    runSeconds(2.0);
    world.time().setTimeScale(0.0f);
    runSeconds(10.0);
    EXPECT_FALSE(m.finished());
    world.time().setTimeScale(1.0f);
    runSeconds(2.0 + kDt);
    EXPECT_TRUE(m.finished());
}

}  // namespace
}  // namespace sw::test
