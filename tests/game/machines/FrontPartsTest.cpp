// FrontBucket and Ticks (one keyed rotating joint each) and FrontLift (two keyed sliding joints), all
// pitching the backhoe's engine sound.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "game/machines/FrontBucket.h"
#include "game/machines/FrontLift.h"
#include "game/machines/RearArron.h"
#include "game/machines/Ticks.h"
#include "game/machines/MachineFixture.h"

namespace sw::test {
namespace {

// Each part moves only while its modifier and one of its two direction keys are down, so the tests
// hold kMod next to kFor or kBak.
constexpr KeyCode kMod = KeyCode::RightShift;
constexpr KeyCode kFor = KeyCode::Z;
constexpr KeyCode kBak = KeyCode::X;

// Shares one machine object, with an AudioSource and a RearArron, between the parts under test.
// The moved parts are its children, while the two pistons sit at the scene root.
class FrontPartsTest : public MachineFixture {
public:
    FrontPartsTest() {
        Object& machine = make("Machine");
        sound = &machine.addComponent<AudioSource>();
        // None of its joints are wired. It serves here as the component that the parts' sound
        // references point to.
        rear = &machine.addComponent<RearArron>();
        part = &make("Part", {}, &machine).transform();
        partB = &make("PartB", {}, &machine).transform();
        piston1 = &make("Piston1", {0, 0, 0}).transform();
        // Seen from piston1 this lies along (0, 0.707, 0.707), which is no axis, so a piston left
        // unrotated fails the aim check.
        piston2 = &make("Piston2", {0, 1, 1}).transform();
    }

    // A rotating part on the given component type, set up through its own field names.
    template <class T>
    T& rotating(Ref<Transform> T::*target, Ref<Transform> T::*p1, Ref<Transform> T::*p2, Ref<RearArron> T::*sound) {
        T& c = machineObject().addComponent<T>();
        c.*target = part;
        c.*p1 = piston1;
        c.*p2 = piston2;
        c.*sound = rear;
        c.KeyFOR = kFor, c.KeyAB = kMod, c.KeyBAK = kBak;
        // With frames of 0.1 s, a speed of 10 turns the part 1 degree a frame, between -15 and 5.
        c.speed = 10.0f, c.minValue = -15.0f, c.maxValue = 5.0f;
        c.myRotAxis = RotAxis::ZAxis;
        return c;
    }
    Object& machineObject() { return rear->gameObject(); }

    AudioSource* sound = nullptr;
    RearArron* rear = nullptr;
    Transform* part = nullptr;
    Transform* partB = nullptr;
    Transform* piston1 = nullptr;
    Transform* piston2 = nullptr;
};

TEST_F(FrontPartsTest, RotatingPartsHoldAtTheirClampAndPitchTheBackhoesSound) {
    struct Case {
        const char* name;
        // The pointer leads into the component, so it must not be used after the component is
        // destroyed at the end of the case.
        std::function<Vec3*(FrontPartsTest&)> add;  // adds the component, returns its Euler vector
    };
    const Case cases[] = {
        {"FrontBucket",
         [](FrontPartsTest& f) {
             return &f.rotating<FrontBucket>(&FrontBucket::target, &FrontBucket::Pis1T, &FrontBucket::Pis2T,
                                             &FrontBucket::soundT).myRotation;
         }},
        {"Ticks",
         [](FrontPartsTest& f) {
             return &f.rotating<Ticks>(&Ticks::target_Ticks, &Ticks::Piston1A, &Ticks::Piston2A, &Ticks::soundR)
                         .myRotation;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the component is added, because the component takes its starting angle from
        // the target. It also undoes the -15 degrees left by the case before.
        part->setLocalEulerAngles({0, 0, 2});
        Vec3& euler = *c.add(*this);
        frames();
        EXPECT_NEAR(euler.z, 2.0f, 1e-4f) << "read from the target at start";
        hold(kMod);
        hold(kFor);
        // Two steps of 1 degree from 2 give 4.
        frames(2);
        EXPECT_NEAR(euler.z, 4.0f, 1e-4f);
        // Five more steps would reach 9. The exact comparison shows that the stored angle is cut
        // to 5.
        frames(5);
        EXPECT_EQ(euler.z, 5.0f);
        expectSameRotation(part->localRotation(), Quat::euler(0, 0, 5));
        // The raised pitch follows the held key, even when the part can turn no further.
        EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
        release(kFor);
        hold(kBak);
        // From 5, thirty steps would reach -25, so the lower limit of -15 must stop it.
        frames(30);
        EXPECT_EQ(euler.z, -15.0f);
        release(kBak);
        frames();
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
        // The cylinder pair was aimed after the frame.
        expectNearVec(piston1->forward(), (piston2->position() - piston1->position()).normalized());
        release(kMod);
        frames();
        // Both rotating types answer to the same keys and turn the same part, so a component left
        // over from this case would disturb the next one.
        for (Component* old : machineObject().getComponents<FrontBucket>()) old->destroy();
        for (Component* old : machineObject().getComponents<Ticks>()) old->destroy();
        frames();
    }
}

TEST_F(FrontPartsTest, WithoutASoundReferenceThePartStillMoves) {
    FrontBucket& bucket = rotating<FrontBucket>(&FrontBucket::target, &FrontBucket::Pis1T, &FrontBucket::Pis2T,
                                                &FrontBucket::soundT);
    // Cleared before the first frame, so the component never runs with a sound reference.
    bucket.soundT = nullptr;
    hold(kMod);
    hold(kFor);
    frames(2);
    EXPECT_FLOAT_EQ(bucket.myRotation.z, 2.0f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
}

TEST_F(FrontPartsTest, FrontLiftSlidesBothSidesAndStopsExactlyOnTheirEnds) {
    FrontLift& lift = machineObject().addComponent<FrontLift>();
    lift.targetA_L = part;
    lift.targetB_R = partB;
    lift.speed = 1.0f;
    lift.KeyFOR_L = kFor, lift.KeyAB_L = kMod, lift.KeyBAK_L = kBak;
    // The ends are 0.9 apart and a frame covers 0.1, so a full stroke takes nine frames.
    lift.forwardPos_L = {0, -0.55f, 0}, lift.rearPos_L = {0, 0.35f, 0};
    lift.KeyFOR_R = KeyCode::C, lift.KeyAB_R = KeyCode::RightControl, lift.KeyBAK_R = KeyCode::V;
    lift.forwardPos_R = {0, -0.55f, 0}, lift.rearPos_R = {0, 0.35f, 0};
    lift.soundG = rear;

    struct Case {
        const char* name;
        KeyCode modifier, key;
        // Positions carry over from case to case. Each row therefore also states where the side
        // that is not driven was left, and the rows depend on their order.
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
        // 1.2 units of travel for at most 0.9 of distance. The exact comparisons below allow no
        // overshoot.
        frames(12);
        EXPECT_EQ(part->localPosition(), c.left);
        EXPECT_EQ(partB->localPosition(), c.right);
        EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
        release(c.modifier);
        release(c.key);
        // The pitch returns to 1 in the frame that sees the key up, not in the release call
        // itself.
        frames();
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    }
}

}  // namespace
}  // namespace sw::test
