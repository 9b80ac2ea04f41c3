/*
 * Checks a lift that moves a carriage between a lower goal at y = 0 and an upper one at y = 2, by
 * stepping whole frames and reading the carriage's local position. Held keys and latched buttons
 * each ask for one step of speed times kDt, so they add up or cancel, and travel ends exactly on
 * the goal. Every test starts from the same fixture with the carriage at y = 1; tests that loop
 * over cases put it back there and release the controls, because position and input carry over
 * from case to case.
 */
#include "game/forklift/Moveliftcar.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/math/Scalar.h"
#include "game/machines/MachineFixture.h"

namespace sw::test {
namespace {

constexpr KeyCode kLower = KeyCode::PageDown;
constexpr KeyCode kRaise = KeyCode::PageUp;

class MoveliftcarTest : public MachineFixture {
protected:
    // The lift works on the carriage's position relative to the forklift. With a speed of 0.5 and
    // frames of 0.1 seconds, one control moves it 0.05 units a frame. The lower key leads to
    // forwardPos, the raise key to rearPos.
    MoveliftcarTest() {
        Object& forklift = make("Forklift");
        sound = &forklift.addComponent<AudioSource>();
        carriage = &make("Carriage", {0, 1, 0}, &forklift).transform();
        lift = &forklift.addComponent<Moveliftcar>();
        lift->target = carriage;
        lift->speed = 0.5f;
        lift->Key1 = kLower;
        lift->Key2 = kRaise;
        lift->forwardPos = {0, 0, 0};
        lift->rearPos = {0, 2, 0};
    }

    // Plain pointers into objects that the fixture's world holds; nothing here is to be deleted.
    AudioSource* sound = nullptr;
    Transform* carriage = nullptr;
    Moveliftcar* lift = nullptr;
};

TEST_F(MoveliftcarTest, HeldPastAGoalStaysExactlyOnIt) {
    struct Case {
        const char* name;
        KeyCode key;
        Vec3 goal;
    };
    for (const Case& c : {Case{"lower", kLower, {0, 0, 0}}, Case{"raise", kRaise, {0, 2, 0}}}) {
        SCOPED_TRACE(c.name);
        carriage->setLocalPosition({0, 1, 0});
        hold(c.key);
        frames(30);  // 1.5 units of travel for 1 unit of distance
        // The comparison is exact on purpose: adding steps of 0.05 without stopping at the goal
        // would overshoot it or leave a rounding error. The five further frames with the key still
        // down show that it does not jitter there.
        EXPECT_EQ(carriage->localPosition(), c.goal);
        frames(5);
        EXPECT_EQ(carriage->localPosition(), c.goal);
        release(c.key);
        frames();
    }
}

TEST_F(MoveliftcarTest, PartOffTheLineMovesStraightToTheGoalAndEndsOnIt) {
    const Vec3 start{0.6f, 0.8f, 0.0f};  // 1 unit from forwardPos, off the line between the goals
    carriage->setLocalPosition(start);
    hold(kLower);
    frames(1);
    // The start is (0.6, 0.8), of length 1, and the goal is the origin, so a step of 0.05 along
    // the straight line leaves 0.95 of the vector. After 19 frames 0.05 is left; the 20th frame
    // arrives and the 21st must change nothing.
    expectNearVec(carriage->localPosition(), start * (1.0f - 0.05f));
    frames(18);
    expectNearVec(carriage->localPosition(), start * 0.05f);
    frames(2);
    EXPECT_EQ(carriage->localPosition(), lift->forwardPos);
}

TEST_F(MoveliftcarTest, ButtonsAndKeysAddUp) {
    using Press = void (Moveliftcar::*)();
    struct Case {
        const char* name;
        Press button;   // nullptr: no button
        KeyCode key;    // None: no key
        KeyCode key2;
        float expectedY;  // after one frame from y = 1
    };
    // One control's travel in one frame, 0.05, so button and key together give 0.9 or 1.1 and
    // opposite controls leave 1.
    const float step = 0.5f * kDt;
    const Case cases[] = {
        {"lower button", &Moveliftcar::indirbuton, KeyCode::None, KeyCode::None, 1 - step},
        {"raise button", &Moveliftcar::kaldirbuton, KeyCode::None, KeyCode::None, 1 + step},
        {"lower button and key", &Moveliftcar::indirbuton, kLower, KeyCode::None, 1 - 2 * step},
        {"raise button and key", &Moveliftcar::kaldirbuton, kRaise, KeyCode::None, 1 + 2 * step},
        {"lower button, raise key", &Moveliftcar::indirbuton, kRaise, KeyCode::None, 1},
        {"raise button, lower key", &Moveliftcar::kaldirbuton, kLower, KeyCode::None, 1},
        {"both keys", nullptr, kLower, kRaise, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        carriage->setLocalPosition({0, 1, 0});
        if (c.button) std::invoke(c.button, *lift);
        hold(c.key);
        hold(c.key2);
        frames();
        EXPECT_NEAR(carriage->localPosition().y, c.expectedY, 1e-5f);
        // Both stop methods run whatever the case pressed, since a button stays latched until told
        // otherwise and would leak into the next case.
        lift->indirbutondur();
        lift->kaldirbutondur();
        release(c.key);
        release(c.key2);
        frames();
        EXPECT_NEAR(carriage->localPosition().y, c.expectedY, 1e-5f) << "released controls still move";
    }
}

TEST_F(MoveliftcarTest, LatchedButtonKeepsMovingUntilTheGoal) {
    lift->kaldirbuton();
    // 19 frames of 0.05 bring it from 1 to 1.95, one step short. One more frame reaches the goal
    // and the other four must not pass it.
    frames(19);
    EXPECT_NEAR(carriage->localPosition().y, 1.95f, 1e-4f);
    frames(5);
    EXPECT_EQ(carriage->localPosition(), lift->rearPos);
}

TEST_F(MoveliftcarTest, FindsItsAudioSourceAtStartWithoutPlayingIt) {
    hold(kLower);
    frames(3);
    // The fixture leaves audioF unset, so a match means the component found the source on its own
    // object.
    EXPECT_EQ(lift->audioF.get(), sound);
    EXPECT_EQ(sound->playCount(), 0u);
}

TEST_F(MoveliftcarTest, MissingTargetIsSkipped) {
    lift->target = nullptr;
    hold(kLower);
    lift->kaldirbuton();
    frames(3);
    EXPECT_EQ(carriage->localPosition(), Vec3(0, 1, 0));
}

}  // namespace
}  // namespace sw::test
