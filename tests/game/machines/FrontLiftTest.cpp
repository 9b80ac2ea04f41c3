/*
 * Checks that a two-sided lift slides each side with its own keys, stops exactly on the set end
 * positions and raises the engine pitch while a key is held. One FrontLift drives two parts of the
 * same machine and reaches the audio source through the RearArron beside it. The rows run in
 * sequence on the same lift, so each starts from the positions the previous one left.
 */
#include "game/machines/FrontLift.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/machines/MachineFixture.h"
#include "game/machines/RearArron.h"

namespace sw::test {
namespace {

constexpr KeyCode kMod = KeyCode::RightShift;
constexpr KeyCode kFor = KeyCode::Z;
constexpr KeyCode kBak = KeyCode::X;

class FrontLiftTest : public MachineFixture {
protected:
    FrontLiftTest() {
        Object& machine = make("Machine");
        sound = &machine.addComponent<AudioSource>();
        rear = &machine.addComponent<RearArron>();
        part = &make("JackL", {}, &machine).transform();
        partB = &make("JackR", {}, &machine).transform();
    }
    Object& machineObject() { return rear->gameObject(); }

    AudioSource* sound = nullptr;
    RearArron* rear = nullptr;
    Transform* part = nullptr;
    Transform* partB = nullptr;
};

TEST_F(FrontLiftTest, FrontLiftSlidesBothSidesAndStopsExactlyOnTheirEnds) {
    FrontLift& lift = machineObject().addComponent<FrontLift>();
    lift.targetA_L = part;
    lift.targetB_R = partB;
    lift.speed = 1.0f;
    lift.KeyFOR_L = kFor, lift.KeyAB_L = kMod, lift.KeyBAK_L = kBak;
    lift.forwardPos_L = {0, -0.55f, 0}, lift.rearPos_L = {0, 0.35f, 0};
    lift.KeyFOR_R = KeyCode::C, lift.KeyAB_R = KeyCode::RightControl, lift.KeyBAK_R = KeyCode::V;
    lift.forwardPos_R = {0, -0.55f, 0}, lift.rearPos_R = {0, 0.35f, 0};
    lift.soundG = rear;

    struct Case {
        const char* name;
        KeyCode modifier, key;
        // Both sides are given in each row, so a key that also moved the other side would be
        // noticed.
        Vec3 left, right;  // after the key is held long enough
    };
    const Case cases[] = {
        {"left down", kMod, kFor, {0, -0.55f, 0}, {0, 0, 0}},
        {"right down", KeyCode::RightControl, KeyCode::C, {0, -0.55f, 0}, {0, -0.55f, 0}},
        {"left up", kMod, kBak, {0, 0.35f, 0}, {0, -0.55f, 0}},
        {"right up", KeyCode::RightControl, KeyCode::V, {0, 0.35f, 0}, {0, 0.35f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(c.modifier);
        hold(c.key);
        // The longest way is 0.9, from -0.55 to 0.35. At speed 1 and 0.1 s a frame that takes nine
        // frames, so twelve are enough.
        frames(12);
        // The way from 0 to -0.55 is five and a half steps of 0.1, so the exact comparison holds
        // only if the last step is cut short at the end position.
        EXPECT_EQ(part->localPosition(), c.left);
        EXPECT_EQ(partB->localPosition(), c.right);
        // The side has already stopped by now, so the pitch follows the held key and not the
        // movement.
        EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
        release(c.modifier);
        release(c.key);
        frames();
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    }
}

}  // namespace
}  // namespace sw::test
