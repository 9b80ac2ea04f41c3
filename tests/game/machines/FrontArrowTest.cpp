/*
 * Checks how a loader's arm, bucket and linkage turn about X from keys, buttons and a slider, and
 * how the piston pairs aim at each other. The fixture wires one FrontArrow to a small hierarchy
 * with the bucket and linkage under the arm, and the tests hold keys, step frames of 0.1 s and
 * compare the angles the component keeps. An arm step turns the bucket and linkage the opposite
 * way, so one key changes all three angles. The engine pitch rises to 1.14 with a step taken and
 * returns to 1 when a direction key is released.
 */
#include "game/machines/FrontArrow.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Widgets.h"
#include "game/machines/MachineFixture.h"

namespace sw::test {
namespace {

class FrontArrowTest : public MachineFixture {
protected:
    FrontArrowTest() {
        Object& machine = make("Loader");
        sound = &machine.addComponent<AudioSource>();
        front = &machine.addComponent<FrontArrow>();
        arm = &make("Arm", {0, 1, 1}, &machine).transform();
        det = &make("Linkage", {0, 1, 0.5f}, arm ? &arm->gameObject() : nullptr).transform();
        plate = &make("Bucket", {0, 0, 2}, &arm->gameObject()).transform();
        // Set before the first frame because the component reads its linkage angle from the scene
        // when it starts; every expected linkage angle counts from this 5.
        det->setLocalEulerAngles({5, 0, 0});
        slider = &make("Slider").addComponent<Slider>();
        slider->minValue = -50.0f;
        slider->maxValue = 50.0f;

        FrontArrow& f = *front;
        // The arm and the bucket have separate modifier keys, so a test can drive both in the same
        // frame.
        f.KeyFOR1 = KeyCode::UpArrow, f.KeyAB1 = KeyCode::LeftShift, f.KeyBAK1 = KeyCode::DownArrow;
        f.KeyFOR2 = KeyCode::RightArrow, f.KeyAB2 = KeyCode::LeftControl, f.KeyBAK2 = KeyCode::LeftArrow;
        f.Det = det;
        f.arm = arm;
        f.plate = plate;
        f.armSpeed = 10.0f;   // 1 degree per frame
        f.plateSpeed = 20.0f;  // 2 degrees per frame
        f.DetSpeed = 10.0f;
        f.minArmAngle = -10.0f, f.maxArmAngle = 10.0f;
        f.minPlateAngle = -30.0f, f.maxPlateAngle = 30.0f;
        f.minDetAngle = -40.0f, f.maxDetAngle = 40.0f;
        f.sliderbir = slider;
    }

    // Compares the angles FrontArrow keeps in its own fields. The transforms follow them during a
    // frame, so they are checked separately where that matters.
    void expectAngles(float armX, float plateX, float detX) {
        EXPECT_NEAR(front->armRot.x, armX, 1e-4f);
        EXPECT_NEAR(front->plateRot.x, plateX, 1e-4f);
        EXPECT_NEAR(front->DetRot.x, detX, 1e-4f);
    }

    AudioSource* sound = nullptr;
    FrontArrow* front = nullptr;
    Transform* arm = nullptr;
    Transform* det = nullptr;
    Transform* plate = nullptr;
    Slider* slider = nullptr;
};

TEST_F(FrontArrowTest, ArmMovesWithTheBucketAndLinkageCounterRotating) {
    hold(KeyCode::LeftShift);
    hold(KeyCode::UpArrow);
    // Each frame adds 1 to the arm and takes 1 from the bucket and the linkage: 0 + 4 = 4, 0 - 4 =
    // -4, 5 - 4 = 1. The bucket is a child of the arm, so 4 and -4 cancel in its world rotation.
    frames(4);
    expectAngles(4, -4, 1);  // the linkage started at its scene angle of 5
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
    expectSameRotation(arm->localRotation(), Quat::euler(4, 0, 0));
    expectSameRotation(plate->localRotation(), Quat::euler(-4, 0, 0));
    expectSameRotation(det->localRotation(), Quat::euler(1, 0, 0));
    // The bucket keeps its attitude relative to the machine.
    expectSameRotation(plate->rotation(), Quat::identity());
    release(KeyCode::UpArrow);
    hold(KeyCode::DownArrow);
    // Six steps back from there: 4 - 6 = -2, -4 + 6 = 2 and 1 + 6 = 7.
    frames(6);
    expectAngles(-2, 2, 7);
}

TEST_F(FrontArrowTest, StepsThatWouldLeaveTheirLimitsAreRefusedWhole) {
    using Method = void (FrontArrow::*)();
    // Each start lies closer to a limit than one step, and only in the direction under test. A
    // control that moved the other way would be allowed to step and would change the angles, so
    // the table also fixes the direction of each button.
    struct Case {
        const char* name;
        Method press;     // nullptr: by keys
        KeyCode modifier;
        KeyCode key;
        float armX, plateX;  // start
    };
    const Case cases[] = {
        {"arm up by key", nullptr, KeyCode::LeftShift, KeyCode::UpArrow, 9.5f, 0},
        {"arm down by key", nullptr, KeyCode::LeftShift, KeyCode::DownArrow, -9.5f, 0},
        {"arm up by button", &FrontArrow::butononkovaindir, KeyCode::None, KeyCode::None, 9.5f, 0},
        {"arm down by button", &FrontArrow::butononkovakaldir, KeyCode::None, KeyCode::None, -9.5f, 0},
        {"bucket plus by key", nullptr, KeyCode::LeftControl, KeyCode::RightArrow, 0, 29},
        {"bucket minus by key", nullptr, KeyCode::LeftControl, KeyCode::LeftArrow, 0, -29},
        {"bucket plus by button", &FrontArrow::indirbuton, KeyCode::None, KeyCode::None, 0, 29},
        {"bucket minus by button", &FrontArrow::kaldirbuton, KeyCode::None, KeyCode::None, 0, -29},
    };
    frames();  // started: the linkage angle is read
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The angles are written straight into the component, so no row depends on where the
        // previous one ended.
        front->armRot = {c.armX, 0, 0};
        front->plateRot = {c.plateX, 0, 0};
        front->DetRot = {5, 0, 0};
        sound->pitch = 1.0f;
        if (c.press) std::invoke(c.press, *front);
        hold(c.modifier);
        hold(c.key);
        // From 9.5 an arm step would reach 10.5, past 10, and from 29 a bucket step would reach
        // 31, past 30. The angle must stay at 9.5 or 29 instead of moving up to the limit, and a
        // refused arm step must not turn the bucket or linkage either.
        frames(3);
        expectAngles(c.armX, c.plateX, 5);
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f) << "a refused step raised the pitch";
        // The row does not say which stop call belongs to its button, so all four are made. The
        // frame at the end of the loop lets the key releases take effect before the next row.
        front->indirbutondur();
        front->kaldirbutondur();
        front->butononkovaindirdur();
        front->butononkovakaldirdur();
        release(c.modifier);
        release(c.key);
        frames();
    }
}

TEST_F(FrontArrowTest, LimitsEnteredMinAboveMaxAreSwappedAndThenWork) {
    front->minArmAngle = 10.0f, front->maxArmAngle = -10.0f;
    front->minPlateAngle = 30.0f, front->maxPlateAngle = -30.0f;
    front->minDetAngle = 40.0f, front->maxDetAngle = -40.0f;
    hold(KeyCode::LeftShift);
    hold(KeyCode::UpArrow);
    hold(KeyCode::LeftControl);
    hold(KeyCode::LeftArrow);
    // The limits are put in order while the component runs, not when they are assigned, so a frame
    // must pass before they are read back.
    frames();
    EXPECT_EQ(front->minArmAngle, -10.0f);
    EXPECT_EQ(front->maxArmAngle, 10.0f);
    EXPECT_EQ(front->minPlateAngle, -30.0f);
    EXPECT_EQ(front->maxPlateAngle, 30.0f);
    EXPECT_EQ(front->minDetAngle, -40.0f);
    EXPECT_EQ(front->maxDetAngle, 40.0f);
    // The bucket gets both movements in one frame: -1 against the arm and -2 from its own key.
    expectAngles(1, -1 - 2, 4);
    // After ten frames in all the arm is at 10, the bucket at 10 * -3 = -30 and the linkage at 5 -
    // 10 = -5. Landing exactly on a limit is allowed; from then on each step is refused, and with
    // the arm held the linkage stays at -5.
    frames(20);
    expectAngles(10, -30, -5);  // the arm stops at its maximum, the bucket at its minimum
}

TEST_F(FrontArrowTest, ForwardKeyWinsOverBackKey) {
    hold(KeyCode::LeftShift);
    hold(KeyCode::UpArrow);
    hold(KeyCode::DownArrow);
    hold(KeyCode::LeftControl);
    hold(KeyCode::RightArrow);
    hold(KeyCode::LeftArrow);
    frames(2);
    // Two forward steps of each kind: the bucket gets -2 from the arm and +4 from its own key, and
    // the linkage goes from 5 to 3.
    expectAngles(2, -2 + 4, 3);
}

TEST_F(FrontArrowTest, ReleasingAnyDirectionKeyResetsThePitchEvenWithoutItsModifier) {
    for (KeyCode key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::LeftArrow}) {
        SCOPED_TRACE(static_cast<int>(key));
        // Raised by hand, because a direction key without its modifier moves nothing and so would
        // not raise the pitch itself.
        sound->pitch = 1.14f;
        hold(key);
        frames(2);
        expectAngles(0, 0, 5);
        EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
        release(key);
        frames();
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    }
}

TEST_F(FrontArrowTest, SliderTiltsTheBucketWithinItsLimits) {
    frames();  // Start adds the listener
    // The listener runs inside setValue, so the angle has changed before the next frame: -10 * 0.1
    // = -1. The bucket's transform takes it up only in the frame that follows.
    slider->setValue(10.0f);
    EXPECT_NEAR(front->plateRot.x, -1.0f, 1e-5f);  // -value * frame time
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
    frames();
    expectSameRotation(plate->localRotation(), Quat::euler(-1, 0, 0));
    front->plateRot.x = -29.5f;
    // This would tilt by -20 * 0.1 = -2, from -29.5 to -31.5 and past -30, so the whole tilt is
    // refused.
    slider->setValue(20.0f);
    EXPECT_FLOAT_EQ(front->plateRot.x, -29.5f) << "a tilt past the limit was taken";
}

TEST_F(FrontArrowTest, AMissingPistonSkipsOnlyItsPair) {
    using Slot = Ref<Transform> FrontArrow::*;
    // Pointers to members let one loop assign and check the five pairs, although each end is a
    // field of its own.
    const Slot pairs[5][2] = {{&FrontArrow::Pis1T, &FrontArrow::Pis2T}, {&FrontArrow::Pis1J, &FrontArrow::Pis2J},
                              {&FrontArrow::Pis1H, &FrontArrow::Pis2H}, {&FrontArrow::Pis1K, &FrontArrow::Pis2K},
                              {&FrontArrow::Pis1C, &FrontArrow::Pis2C}};
    Transform* ends[5][2]{};
    for (int i = 0; i < 5; ++i)
        for (int e = 0; e < 2; ++e) {
            // The two ends differ by (0, 1, 2), so aiming needs a real turn and an end left at
            // identity cannot pass as aimed.
            ends[i][e] = &make("Piston", {static_cast<float>(i), static_cast<float>(e), static_cast<float>(2 * e)}).transform();
            front->*pairs[i][e] = ends[i][e];
        }
    // Only the second end of the middle pair is removed. Its first end must keep its rotation, and
    // the pairs after it must still be aimed.
    front->*pairs[2][1] = nullptr;
    frames();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Transform& a = *ends[i][0];
        Transform& b = *ends[i][1];
        if (i == 2) {
            expectSameRotation(a.localRotation(), Quat::identity());
        } else {
            expectNearVec(a.forward(), (b.position() - a.position()).normalized());
            expectNearVec(b.forward(), (a.position() - b.position()).normalized());
        }
    }
}

}  // namespace
}  // namespace sw::test
