// FrontBucket and Ticks: one keyed rotating joint each, pitching the backhoe's engine sound. Ticks
// behaves exactly as FrontBucket, so one table runs both.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "game/machines/FrontBucket.h"
#include "game/machines/RearArron.h"
#include "game/machines/Ticks.h"
#include "game/machines/MachineFixture.h"

namespace sw::test {
namespace {

// The direction keys act only while this modifier is held with them.
constexpr KeyCode kMod = KeyCode::RightShift;
constexpr KeyCode kFor = KeyCode::Z;
constexpr KeyCode kBak = KeyCode::X;

// The members are public because the case functions reach them through a FrontBucketTest
// reference. The test bodies are classes derived from this one, and C++ does not let a derived
// class use protected members through a reference to its base.
class FrontBucketTest : public MachineFixture {
public:
    FrontBucketTest() {
        Object& machine = make("Machine");
        // The audio source sits on the same object as the RearArron; the parts hold a reference to
        // the RearArron and change the pitch through it.
        sound = &machine.addComponent<AudioSource>();
        rear = &machine.addComponent<RearArron>();
        part = &make("Part", {}, &machine).transform();
        piston1 = &make("Piston1", {0, 0, 0}).transform();
        piston2 = &make("Piston2", {0, 1, 1}).transform();
    }

    // A rotating part on the given component type, set up through its own field names.
    template <class T>
    T& rotating(Ref<Transform> T::*target, Ref<Transform> T::*p1, Ref<Transform> T::*p2, Ref<RearArron> T::*soundField) {
        T& c = machineObject().addComponent<T>();
        c.*target = part;
        c.*p1 = piston1;
        c.*p2 = piston2;
        c.*soundField = rear;
        c.KeyFOR = kFor, c.KeyAB = kMod, c.KeyBAK = kBak;
        // At 0.1 s a frame this speed turns the part by 1 degree a frame, within -15 to 5.
        c.speed = 10.0f, c.minValue = -15.0f, c.maxValue = 5.0f;
        c.myRotAxis = RotAxis::ZAxis;
        return c;
    }
    Object& machineObject() { return rear->gameObject(); }

    AudioSource* sound = nullptr;
    RearArron* rear = nullptr;
    Transform* part = nullptr;
    Transform* piston1 = nullptr;
    Transform* piston2 = nullptr;
};

TEST_F(FrontBucketTest, RotatingPartsHoldAtTheirClampAndPitchTheBackhoesSound) {
    struct Case {
        const char* name;
        // The returned pointer leads into the component itself, so it shows the current angle on
        // each read, but it is valid only until that component is destroyed at the end of the row.
        std::function<Vec3*(FrontBucketTest&)> add;  // adds the component, returns its Euler vector
    };
    const Case cases[] = {
        {"FrontBucket",
         [](FrontBucketTest& f) {
             return &f.rotating<FrontBucket>(&FrontBucket::target, &FrontBucket::Pis1T, &FrontBucket::Pis2T,
                                             &FrontBucket::soundT).myRotation;
         }},
        {"Ticks",
         [](FrontBucketTest& f) {
             return &f.rotating<Ticks>(&Ticks::target_Ticks, &Ticks::Piston1A, &Ticks::Piston2A, &Ticks::soundR)
                         .myRotation;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before leaves the part at -15, so the start angle is set again before the new
        // component reads it.
        part->setLocalEulerAngles({0, 0, 2});
        Vec3& euler = *c.add(*this);
        frames();
        EXPECT_NEAR(euler.z, 2.0f, 1e-4f) << "read from the target at start";
        hold(kMod);
        hold(kFor);
        frames(2);
        EXPECT_NEAR(euler.z, 4.0f, 1e-4f);
        // Five more steps from 4 would give 9, so the part must be held at exactly 5. The pitch
        // stays up while the key is held, even though the part no longer turns.
        frames(5);
        EXPECT_EQ(euler.z, 5.0f);
        expectSameRotation(part->localRotation(), Quat::euler(0, 0, 5));
        EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
        release(kFor);
        hold(kBak);
        // Twenty steps take the part from 5 to -15; the other ten press against the lower clamp.
        frames(30);
        EXPECT_EQ(euler.z, -15.0f);
        release(kBak);
        frames();
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
        // The cylinder pair was aimed after the frame.
        expectNearVec(piston1->forward(), (piston2->position() - piston1->position()).normalized());
        release(kMod);
        frames();
        // Both types are looked up because the row does not name its own, and one of the lists is
        // empty. A component left behind would react to the same keys and turn the same part in
        // the next row.
        for (Component* old : machineObject().getComponents<FrontBucket>()) old->destroy();
        for (Component* old : machineObject().getComponents<Ticks>()) old->destroy();
        frames();
    }
}

TEST_F(FrontBucketTest, WithoutASoundReferenceThePartStillMoves) {
    FrontBucket& bucket = rotating<FrontBucket>(&FrontBucket::target, &FrontBucket::Pis1T, &FrontBucket::Pis2T,
                                                &FrontBucket::soundT);
    // Cleared after the shared setup, so the missing sound is the only difference from the parts
    // in the table.
    bucket.soundT = nullptr;
    hold(kMod);
    hold(kFor);
    frames(2);
    EXPECT_FLOAT_EQ(bucket.myRotation.z, 2.0f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
}

}  // namespace
}  // namespace sw::test
