/*
 * Drives a fully wired RearArron through its three ways in: modifier and key, button press and
 * release methods, and joint steps called by name through the type registry. The fixture gives
 * each joint an object of its own, and state() gathers all eight joints into one array, so a test
 * can compare snapshots and also see that the other joints stayed still. Speeds are set so that
 * one frame moves a slide by 0.1 units or a segment by 1 degree, and the expected numbers are
 * counted in such frames. The remaining tests cover the sound, the angles read at start and the
 * aiming of the piston pairs.
 */
#include "game/machines/RearArron.h"

#include <gtest/gtest.h>

#include <functional>

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quat.h"
#include "engine/scene/Reflection.h"
#include "game/machines/MachineFixture.h"
#include "game/machines/RegisterMachines.h"

namespace sw::test {
namespace {

// One modifier serves all eight joints, so holding it once arms every key and several joints can
// be driven together.
constexpr KeyCode kMod = KeyCode::LeftShift;

// Joint indices into a state snapshot.
enum Joint : std::size_t { kLegL, kLegR, kCarriage, kSeg1, kSeg2, kSeg3, kSeg4, kSlide5, kJointCount };
using State = std::array<float, kJointCount>;

// Wires every joint but no piston, so the piston test can fill those references itself. Nothing
// has run when a test begins: the component starts in the first frame the test asks for.
class RearArronTest : public MachineFixture {
protected:
    RearArronTest() {
        Object& machine = make("Backhoe");
        sound = &machine.addComponent<AudioSource>();
        rear = &machine.addComponent<RearArron>();
        RearArron& r = *rear;
        legL = &make("LegL", {}, &machine).transform();
        legR = &make("LegR", {}, &machine).transform();
        carriage = &make("Carriage", {}, &machine).transform();
        slide5 = &make("Dipper", {}, &machine).transform();
        for (std::size_t i = 0; i < 4; ++i) seg[i] = &make("Seg" + std::to_string(i + 1), {}, &machine).transform();

        r.targetA_L = legL;
        r.targetB_R = legR;
        r.speed = 1.0f;
        r.KeyFOR_L = KeyCode::Q, r.KeyAB_L = kMod, r.KeyBAK_L = KeyCode::A;
        // A leg's forward end is the low one, so its forward key makes y fall. That is why the leg
        // steps with "up" in their names have negative changes in the tables below.
        r.forwardPos_L = {0, -1, 0}, r.rearPos_L = {0, 1, 0};
        r.KeyFOR_R = KeyCode::W, r.KeyAB_R = kMod, r.KeyBAK_R = KeyCode::S;
        r.forwardPos_R = {0, -1, 0}, r.rearPos_R = {0, 1, 0};
        r.arrow0 = carriage;
        r.KeyFOR_Arrow = KeyCode::E, r.KeyAB_Arrow = kMod, r.KeyBAK_Arrow = KeyCode::D;
        // The carriage slides along x, the legs along y and the dipper along z, so one coordinate
        // is enough to describe each slide.
        r.forwardPos_Arrow = {1, 0, 0}, r.rearPos_Arrow = {-1, 0, 0};
        r.speedRear_Arron = 1.0f;

        r.Arrow1 = seg[0];
        r.KeyFOR_Arrow1 = KeyCode::T, r.KeyAB_Arrow1 = kMod, r.KeyBAK_Arrow1 = KeyCode::G;
        // 10 degrees a second at 0.1 s a frame is 1 degree a frame. The limits are equal on both
        // sides, so a full swing of 40 degrees takes 40 frames.
        r.speedRear_Arrow1 = 10.0f, r.minValue_Arrow1 = -20.0f, r.maxValue_Arrow1 = 20.0f;
        r.myRotAxis_Arrow1 = RotAxis::XAxis;
        r.Arrow2 = seg[1];
        r.KeyFOR_Arrow2 = KeyCode::Y, r.KeyAB_Arrow2 = kMod, r.KeyBAK_Arrow2 = KeyCode::H;
        r.speedRear_Arrow2 = 10.0f, r.minValue_Arrow2 = -20.0f, r.maxValue_Arrow2 = 20.0f;
        // Neighbouring segments turn about different axes. A step about the wrong axis leaves the
        // number that state() reads unchanged and fails the test.
        r.myRotAxis_Arrow2 = RotAxis::YAxis;
        r.Arrow3 = seg[2];
        r.KeyFOR_Arrow3 = KeyCode::U, r.KeyAB_Arrow3 = kMod, r.KeyBAK_Arrow3 = KeyCode::J;
        r.speedRear_Arrow3 = 10.0f, r.minValue_Arrow3 = -20.0f, r.maxValue_Arrow3 = 20.0f;
        r.myRotAxis_Arrow3 = RotAxis::ZAxis;
        r.Arrow4 = seg[3];
        r.KeyFOR_Arrow4 = KeyCode::I, r.KeyAB_Arrow4 = kMod, r.KeyBAK_Arrow4 = KeyCode::K;
        r.speedRear_Arrow4 = 10.0f, r.minValue_Arrow4 = -20.0f, r.maxValue_Arrow4 = 20.0f;
        r.myRotAxis_Arrow4 = RotAxis::XAxis;

        r.arrow5 = slide5;
        r.KeyFOR_Arrow5 = KeyCode::O, r.KeyAB_Arrow5 = kMod, r.KeyBAK_Arrow5 = KeyCode::L;
        r.forwardPos_Arrow5 = {0, 0, 1}, r.rearPos_Arrow5 = {0, 0, -1};
        r.speedRear_Arron5 = 1.0f;
    }

    // One number per joint: the sliding axis of each slide, the turning axis of each segment.
    [[nodiscard]] State state() const {
        // The order must match the Joint enum, because the tests index the snapshot with it.
        // Slides are read from their transforms and segments from the component's stored vectors,
        // so a segment's transform needs a check of its own.
        return {legL->localPosition().y, legR->localPosition().y, carriage->localPosition().x,
                rear->myRotation_Arrow1.x, rear->myRotation_Arrow2.y, rear->myRotation_Arrow3.z,
                rear->myRotation_Arrow4.x, slide5->localPosition().z};
    }

    AudioSource* sound = nullptr;
    RearArron* rear = nullptr;
    Transform* legL = nullptr;
    Transform* legR = nullptr;
    Transform* carriage = nullptr;
    Transform* slide5 = nullptr;
    std::array<Transform*, 4> seg{};
};

TEST_F(RearArronTest, SlidingJointsHeldPastTheirEndStayExactlyOnIt) {
    struct Case {
        const char* name;
        KeyCode key;
        Transform* part;
        Vec3 goal;
    };
    // Each slide is driven to both of its ends, with the expected position equal to the end set in
    // the fixture.
    const Case cases[] = {
        {"left leg down", KeyCode::Q, legL, {0, -1, 0}},
        {"left leg up", KeyCode::A, legL, {0, 1, 0}},
        {"right leg down", KeyCode::W, legR, {0, -1, 0}},
        {"right leg up", KeyCode::S, legR, {0, 1, 0}},
        {"carriage one way", KeyCode::E, carriage, {1, 0, 0}},
        {"carriage other way", KeyCode::D, carriage, {-1, 0, 0}},
        {"dipper out", KeyCode::O, slide5, {0, 0, 1}},
        {"dipper in", KeyCode::L, slide5, {0, 0, -1}},
    };
    hold(kMod);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& part = *c.part;
        part.setLocalPosition({0.3f, 0.3f, 0.3f});  // off the line: still ends exactly on the goal
        hold(c.key);
        // From (0.3, 0.3, 0.3) to (0, -1, 0) is about 1.37 units, covered in 14 frames. The other
        // frames push against the end, where the position must not overshoot or swing back.
        frames(25);  // 2.5 units of travel for at most 1.4 of distance
        EXPECT_EQ(part.localPosition(), c.goal);
        EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
        release(c.key);
        // The component notices the released key in its next frame, and only then sets the pitch
        // back.
        frames();
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    }
}

TEST_F(RearArronTest, RotatingSegmentsHoldAtTheirClamp) {
    struct Case {
        const char* name;
        KeyCode key;
        Joint joint;
        float clamp;
    };
    // Up comes before down for each segment, so all four finish at -20, which the transform checks
    // after the loop count on.
    const Case cases[] = {
        {"Arrow1 up", KeyCode::T, kSeg1, 20}, {"Arrow1 down", KeyCode::G, kSeg1, -20},
        {"Arrow2 up", KeyCode::Y, kSeg2, 20}, {"Arrow2 down", KeyCode::H, kSeg2, -20},
        {"Arrow3 up", KeyCode::U, kSeg3, 20}, {"Arrow3 down", KeyCode::J, kSeg3, -20},
        {"Arrow4 up", KeyCode::I, kSeg4, 20}, {"Arrow4 down", KeyCode::K, kSeg4, -20},
    };
    hold(kMod);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(c.key);
        frames(45);  // 45 degrees of travel for at most 40
        EXPECT_EQ(state()[c.joint], c.clamp);
        // Three more frames with the key still down show that the angle rests on the limit and
        // does not just pass through it.
        frames(3);
        EXPECT_EQ(state()[c.joint], c.clamp);
        release(c.key);
        frames();
    }
    // The transforms carry the stored vectors, one axis each.
    expectSameRotation(seg[0]->localRotation(), Quat::euler(-20, 0, 0));
    expectSameRotation(seg[1]->localRotation(), Quat::euler(0, -20, 0));
    expectSameRotation(seg[2]->localRotation(), Quat::euler(0, 0, -20));
    expectSameRotation(seg[3]->localRotation(), Quat::euler(-20, 0, 0));
}

// A press call only marks the button as held and the frames do the moving. Each row is followed by
// its opposite, so the joints return to about where they were and stay clear of their ends.
TEST_F(RearArronTest, EachButtonMovesItsJointOnceAFrameWithoutTouchingThePitch) {
    using Method = void (RearArron::*)();
    struct Case {
        const char* name;
        Method press;
        Method release;
        // A zero is checked too: that joint must not move. The first two buttons drive both legs
        // at once, so their rows have two changes.
        State delta;  // per frame
    };
    const float s = 0.1f;  // units per frame
    const float a = 1.0f;  // degrees per frame
    const Case cases[] = {
        {"arkakaldirbuton", &RearArron::arkakaldirbuton, &RearArron::arkakaldirbutondur, {-s, -s, 0, 0, 0, 0, 0, 0}},
        {"arkaindirbuton", &RearArron::arkaindirbuton, &RearArron::arkaindirdurbuton, {s, s, 0, 0, 0, 0, 0, 0}},
        {"kepcebirac", &RearArron::kepcebirac, &RearArron::kepcebiracdur, {0, 0, 0, a, 0, 0, 0, 0}},
        {"kepcekapats", &RearArron::kepcekapats, &RearArron::kepcekapatdur, {0, 0, 0, -a, 0, 0, 0, 0}},
        {"arkakepcesabirsol", &RearArron::arkakepcesabirsol, &RearArron::arkakepcesabirsoldur, {0, 0, s, 0, 0, 0, 0, 0}},
        {"arkakepcesabitsag", &RearArron::arkakepcesabitsag, &RearArron::arkakepcesabitsagdur, {0, 0, -s, 0, 0, 0, 0, 0}},
        {"bombirileriac", &RearArron::bombirileriac, &RearArron::bombirileriacdur, {0, 0, 0, 0, a, 0, 0, 0}},
        {"bombirgeriac", &RearArron::bombirgeriac, &RearArron::bombirgeriacdur, {0, 0, 0, 0, -a, 0, 0, 0}},
        {"bomikiileriac", &RearArron::bomikiileriac, &RearArron::bomikiileriacdur, {0, 0, 0, 0, 0, a, 0, 0}},
        {"bomikigeriac", &RearArron::bomikigeriac, &RearArron::bomikigeriacdur, {0, 0, 0, 0, 0, -a, 0, 0}},
        {"bomkokac", &RearArron::bomkokac, &RearArron::bombacdur, {0, 0, 0, 0, a, 0, 0, 0}},
        {"bomkokkapat", &RearArron::bomkokkapat, &RearArron::bombkokkapatdur, {0, 0, 0, 0, -a, 0, 0, 0}},
        {"arkabomacs", &RearArron::arkabomacs, &RearArron::arkabomacdur, {0, 0, 0, 0, 0, 0, a, 0}},
        {"arkabomkapat", &RearArron::arkabomkapat, &RearArron::arkabomkapatdur, {0, 0, 0, 0, 0, 0, -a, 0}},
    };
    frames();
    // Neither 1.0 nor 1.14, the two values the keys set, so any write to the pitch by a button
    // shows at the end. It is set after a first frame, once the component has started.
    sound->pitch = 0.7f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const State before = state();
        std::invoke(c.press, *rear);
        frames(2);
        const State moved = state();
        // Two frames must give exactly two steps. A step taken by the press call itself would make
        // it three and fail here.
        for (std::size_t j = 0; j < kJointCount; ++j) EXPECT_NEAR(moved[j] - before[j], 2 * c.delta[j], 1e-5f) << "joint " << j;
        std::invoke(c.release, *rear);
        frames();
        // Compared exactly, since a released button must leave every joint untouched.
        EXPECT_EQ(state(), moved) << "released button still moves";
    }
    EXPECT_FLOAT_EQ(sound->pitch, 0.7f);
}

TEST_F(RearArronTest, KeysNeedTheirModifierButReleaseResetsThePitchWithoutIt) {
    hold(kMod);
    hold(KeyCode::Y);
    frames();
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
    release(kMod);
    // With the modifier up, Y alone neither turns the segment past the 1 degree it has reached nor
    // resets the pitch.
    frames(2);
    EXPECT_FLOAT_EQ(rear->myRotation_Arrow2.y, 1.0f) << "moved without its modifier";
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
    // The modifier is still up here. The reset depends on the direction key alone, otherwise
    // letting go of the modifier first would leave the pitch raised.
    release(KeyCode::Y);
    frames();
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
}

// One frame must serve a leg, a segment and the dipper alike, so handling one joint's keys may not
// keep the others from being looked at.
TEST_F(RearArronTest, SeveralTriplesMoveInTheSameFrame) {
    hold(kMod);
    hold(KeyCode::Q);
    hold(KeyCode::U);
    hold(KeyCode::O);
    frames();
    const State s = state();
    EXPECT_NEAR(s[kLegL], -0.1f, 1e-6f);
    EXPECT_NEAR(s[kSeg3], 1.0f, 1e-6f);
    EXPECT_NEAR(s[kSlide5], 0.1f, 1e-6f);
}

TEST_F(RearArronTest, OnlyTheLeftLegsForwardKeyStartsTheSoundWithoutRestartingIt) {
    // One second of silence, which the source only points to. It is a local of this test, while
    // the source belongs to the fixture and lives longer.
    AudioClip clip("engine", std::vector<float>(44100, 0.0f), 44100);
    sound->clip = &clip;
    sound->loop = true;
    hold(kMod);
    // W moves the right leg forward and A moves the left leg back. Both joints are driven, yet
    // neither key may start the sound.
    hold(KeyCode::W);
    hold(KeyCode::A);
    frames();
    EXPECT_FALSE(sound->isPlaying());
    hold(KeyCode::Q);
    // Q stays down for three frames but counts as one start, so the component must not call play
    // again on a source that is already playing.
    frames(3);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->playCount(), 1u) << "restarted while playing";
    // Detaches the clip before it goes out of scope, so the source is not left pointing at a
    // destroyed object.
    sound->clip = nullptr;
}

TEST_F(RearArronTest, StartReadsTheSegmentsEulerAngles) {
    // Must come before the first frame, because the component copies the segments' angles when it
    // starts.
    seg[1]->setLocalEulerAngles({0, 12, 0});
    frames();
    // The fixture never assigns audioF, so the component has to find the AudioSource on its own
    // object.
    EXPECT_EQ(rear->audioF.get(), sound);
    expectNearVec(rear->myRotation_Arrow2, {0, 12, 0});
    hold(kMod);
    hold(KeyCode::Y);
    frames();
    // 12 read at start plus one step of 1 degree. Without the reading, the segment would jump to
    // 1.
    EXPECT_NEAR(rear->myRotation_Arrow2.y, 13.0f, 1e-4f);
}

TEST_F(RearArronTest, AMissingPistonSkipsOnlyItsPair) {
    using Slot = Ref<Transform> RearArron::*;
    // Pointers to the component's members, so one loop can fill, clear and check all seven pairs.
    const std::array<std::array<Slot, 2>, 7> pairs{{
        {&RearArron::Piston1F, &RearArron::Piston2F}, {&RearArron::Piston1G, &RearArron::Piston2G},
        {&RearArron::Piston1B, &RearArron::Piston2B}, {&RearArron::Piston1C, &RearArron::Piston2C},
        {&RearArron::Piston1D, &RearArron::Piston2D}, {&RearArron::Det1D, &RearArron::Det2D},
        {&RearArron::Det1C, &RearArron::Det2C},
    }};
    std::array<std::array<Transform*, 2>, 7> pistons{};
    for (std::size_t missing = 0; missing < pairs.size(); ++missing) {
        SCOPED_TRACE(missing);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const float x = static_cast<float>(i);
            for (std::size_t end = 0; end < 2; ++end) {
                // Pistons are made in the first round and used again in later ones, which only put
                // them back in place.
                if (!pistons[i][end]) pistons[i][end] = &make("Piston").transform();
                // Pair i has its ends at (i, 0, 0) and (i, 1, 1), so the right direction lies on
                // no axis and cannot be met by an unturned piston.
                pistons[i][end]->setLocalPosition({x, static_cast<float>(end), static_cast<float>(end)});
                // Wipes the aim left by the previous round, which would otherwise hide a pair that
                // was skipped by mistake.
                pistons[i][end]->setLocalRotation(Quat::identity());
                rear->*pairs[i][end] = pistons[i][end];
            }
        }
        // Only the first end is taken away. The second is still set and must keep its rotation,
        // since it has nothing to face.
        rear->*pairs[missing][0] = nullptr;
        frames();
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            Transform& a = *pistons[i][0];
            Transform& b = *pistons[i][1];
            if (i == missing) {
                expectSameRotation(b.localRotation(), Quat::identity());
            } else {
                // The two ends face each other, so their forward vectors are opposite.
                expectNearVec(a.forward(), (b.position() - a.position()).normalized());
                expectNearVec(b.forward(), (a.position() - b.position()).normalized());
            }
        }
    }
}

// Scene buttons and scenarios reach the joint steps by name, as they reach FrontLift's.
TEST_F(RearArronTest, EveryJointStepIsCallableByName) {
    TypeRegistry types;
    registerMachinesTypes(types);
    const TypeInfo* type = types.find("RearArron");
    ASSERT_TRUE(type);
    struct Case {
        const char* name;
        std::size_t joint;
        float perCall;  // change of the joint's number per call, one frame's step
    };
    const float s = 0.1f, a = 1.0f;
    const Case cases[] = {
        {"RearliftupL", kLegL, -s}, {"RearliftdowenL", kLegL, s}, {"RearliftupR", kLegR, -s},
        {"RearliftdowenR", kLegR, s}, {"Arrow0up", kCarriage, s}, {"Arrow0dowen", kCarriage, -s},
        {"Arrow1up", kSeg1, a},     {"Arrow1dowen", kSeg1, -a},   {"Arrow2up", kSeg2, a},
        {"Arrow2dowen", kSeg2, -a}, {"Arrow3up", kSeg3, a},       {"Arrow3dowen", kSeg3, -a},
        {"Arrow4up", kSeg4, a},     {"Arrow4dowen", kSeg4, -a},   {"Arrow5up", kSlide5, s},
        {"Arrow5dowen", kSlide5, -s},
    };
    // Lets the component start before the first snapshot. The calls below are made between frames,
    // so the difference between snapshots is the work of the call alone.
    frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodInfo* method = type->findMethod(c.name);
        ASSERT_TRUE(method);
        EXPECT_TRUE(method->params.empty());
        const State before = state();
        Value result;
        std::string error;
        // invoke reports failure through its return value and fills in error, which the message
        // prints.
        ASSERT_TRUE(method->invoke(rear, {}, result, error)) << error;
        const State after = state();
        for (std::size_t j = 0; j < kJointCount; ++j)
            EXPECT_NEAR(after[j] - before[j], j == c.joint ? c.perCall : 0.0f, 1e-5f) << "joint " << j;
    }
}

}  // namespace
}  // namespace sw::test
