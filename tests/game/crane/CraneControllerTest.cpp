/*
 * Runs the crane controller on a CraneRig by keys and by the press and release methods of its
 * on-screen buttons, then compares transforms, rope limit, panel read-outs, engine pitch and
 * cables with worked values. Most tests walk a table and build a new rig for each row, so no
 * latch, key or flag carries over. The usual order is to set speeds and limits, run a frame so the
 * controller starts, take a reading, apply the control, run frames and compare. Keyed motions need
 * crane mode and in part a released hook, while the button latches need neither. Internal flags
 * and angles are read by name through the rig's field().
 */
#include "game/crane/CraneController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "tests/game/crane/CraneRig.h"

namespace sw::test {
namespace {

// The expected steps assume that a rig frame without an argument lasts this long, so the two must
// agree.
constexpr float kDt = 0.02f;

// A snapshot of everything a crane control can move, to tell which control acted.
struct Pose {
    Quat slew;
    Quat boom;
    Vec3 section0;
    // The rope limit is a number on the controller, unlike the other entries, which are read from
    // transforms.
    float limit;
    Vec3 rackFL;
    Vec3 supportFL;
};

// The values must follow the field order of Pose: section, rack and support are all Vec3, so a
// swapped pair would still compile and blame the wrong part.
Pose pose(const CraneRig& rig) {
    return {rig.superstructure.localRotation(), rig.pivot.localRotation(), rig.sections[0]->localPosition(),
            rig.crane.limitHook, rig.racks[0]->localPosition(), rig.supports[0]->localPosition()};
}

// Every control under test gets travel, speeds and a start away from its ends.
void setUpMotions(CraneRig& rig) {
    // Racks and supports get their speeds here; both start between their ends, so either direction
    // shows as movement.
    rig.setOutriggerTravel(1.0f, 1.0f);
    rig.setTelescopeTravel(1.0f);
    // At 30 degrees per second one 0.02 s frame turns 0.6 degrees, enough for an exact comparison
    // to notice.
    rig.crane.speedRotationCrane = 30.0f;
    rig.crane.speedArrow0 = 10.0f;
    // The wide bounds keep the boom's 0.2 degree steps clear of the clamp in both directions.
    rig.crane.minValueArrow0 = -80.0f;
    rig.crane.maxValueArrow0 = 80.0f;
    rig.crane.speedHoock = 1.0f;
    // Hauling in stops once the limit is below 0, so the start at 1 leaves room for a 0.02 step
    // down as well as up.
    rig.crane.limitHook = 1.0f;
    // Standing part of the way out, the first section can slide forward and back; at an end one of
    // the two moves would not show.
    rig.sections[0]->setLocalPosition({0, 0, 0.5f});
}

// Each value selects one field of Pose in moved(), so a new part needs an entry in both.
enum class Part { Slew, Boom, Telescope, Winch, Rack, Support };

// Compares without tolerance on purpose: a blocked control must leave its value untouched, and one
// small step must already count as movement.
bool moved(const Pose& before, const Pose& after, Part part) {
    switch (part) {
        case Part::Slew: return !(before.slew == after.slew);
        case Part::Boom: return !(before.boom == after.boom);
        case Part::Telescope: return before.section0 != after.section0;
        case Part::Winch: return before.limit != after.limit;
        case Part::Rack: return before.rackFL != after.rackFL;
        // Leaves the switch for the shared return below, which gives the function a result on
        // every path.
        case Part::Support: break;
    }
    return before.supportFL != after.supportFL;
}

// One row of the guard test: the keys to hold, the part they should move and whether the hook must
// be off its stowed place first.
struct KeyedControl {
    const char* name;
    // Two entries mean a modifier plus a direction key; a single entry means the key is pressed
    // alone.
    std::vector<KeyCode> held;
    Part part;
    bool needsHookReleased;
};

// The last two rows press a key that needs a modifier without it, so they must stay still in all
// four states.
const std::vector<KeyedControl> kKeyedControls{
    {"slew left", {keys::slewLeft}, Part::Slew, true},
    {"slew right", {keys::slewRight}, Part::Slew, true},
    {"boom up", {keys::boomUp}, Part::Boom, true},
    {"boom down", {keys::boomDown}, Part::Boom, true},
    {"telescope forward", {keys::teleMod, keys::teleFwd}, Part::Telescope, true},
    {"telescope back", {keys::teleMod, keys::teleBack}, Part::Telescope, true},
    {"pay out", {keys::hookMod, keys::hookUp}, Part::Winch, true},
    {"haul in", {keys::hookMod, keys::hookDown}, Part::Winch, true},
    {"rack FL up", {keys::outMod, keys::rackUp[0]}, Part::Rack, false},
    {"rack FL down", {keys::outMod, keys::rackDown[0]}, Part::Rack, false},
    {"support FL forward", {keys::outMod, keys::supFwd[0]}, Part::Support, false},
    {"support FL back", {keys::outMod, keys::supBack[0]}, Part::Support, false},
    {"telescope key without its modifier", {keys::teleFwd}, Part::Telescope, true},
    {"rack key without its modifier", {keys::rackUp[0]}, Part::Rack, false},
};

// Crane mode gates every key; slewing, boom, telescope and winch also need the hook released.
TEST(CraneControllerGuards, KeyedMotionsObeyCraneModeAndHookState) {
    struct State {
        bool craneMode;
        bool hookReleased;
    };
    // Four states times fourteen controls gives 56 rigs, each with one control held for one frame.
    for (const State state : {State{false, false}, State{false, true}, State{true, false}, State{true, true}}) {
        for (const KeyedControl& control : kKeyedControls) {
            CraneRig rig;
            setUpMotions(rig);
            rig.frame();
            // The release goes first because the hook toggle itself needs crane mode; the mode
            // under test is written afterwards and so has the last word.
            if (state.hookReleased) rig.releaseHookByKey();
            rig.crane.onOffCrane_Bool = state.craneMode;
            // This frame lets the new mode take effect before the snapshot, so only the control's
            // own frame lies between the two poses.
            rig.frame();
            const Pose before = pose(rig);
            for (KeyCode k : control.held) rig.press(k);
            rig.frame();
            // Slew and boom keys act without a modifier; other parts need two held keys. The lone
            // telescope key has one entry and is not Slew or Boom, so no movement is expected from
            // it even with crane mode on and the hook released.
            const bool withModifier = control.held.size() == 2 || control.part == Part::Slew ||
                                      control.part == Part::Boom;
            // For example, a rack key with its modifier moves in crane mode with the hook still
            // stowed, while a telescope key in the same state does not.
            const bool expected =
                withModifier && state.craneMode && (state.hookReleased || !control.needsHookReleased);
            EXPECT_EQ(moved(before, pose(rig), control.part), expected)
                << control.name << " with crane mode " << state.craneMode << ", hook released " << state.hookReleased;
        }
    }
}

// Pairs the method that sets a latch with the one that clears it, and names the part that must
// move in between.
struct Latch {
    const char* name;
    void (CraneController::*press)();
    void (CraneController::*release)();
    Part part;
};

// The method names do not follow one pattern, so each row ties both pointers to the flag name
// shown in a failure and to the part that moves.
const std::vector<Latch> kLatches{
    {"ayakgenislet", &CraneController::ayakgenisac, &CraneController::ayakgenisacdur, Part::Support},
    {"ayakdaralt", &CraneController::ayakdaraltkapat, &CraneController::ayakdaraltkapatdur, Part::Support},
    {"ayaklarac", &CraneController::ayaklariactir, &CraneController::ayaklaractirdur, Part::Rack},
    {"ayaklarkapat", &CraneController::ayaklarikapattir, &CraneController::ayaklarkapattirdur, Part::Rack},
    {"koluzat", &CraneController::koluzatac, &CraneController::koluzaltdur, Part::Telescope},
    {"kolkisalt", &CraneController::kolkisaltac, &CraneController::kolkisaltdur, Part::Telescope},
    {"kolindir", &CraneController::koluindir, &CraneController::kolindirdur, Part::Boom},
    {"kolkaldir", &CraneController::kolukaldir, &CraneController::kolkaldirdur, Part::Boom},
    {"kabinsag", &CraneController::kabinsagac, &CraneController::kabinsagacdur, Part::Slew},
    {"kabinsol", &CraneController::kabinsolac, &CraneController::kabinsolacdur, Part::Slew},
    {"halatindir", &CraneController::halatindirac, &CraneController::halatindiracdur, Part::Winch},
    {"halatkaldir", &CraneController::halatkaldirac, &CraneController::halatkaldiracdur, Part::Winch},
};

// On-screen buttons work with the crane mode off and the hook stowed, and stop on release.
TEST(CraneControllerLatches, RunInEveryStateWhileSetAndStopOnRelease) {
    for (const Latch& latch : kLatches) {
        CraneRig rig;
        setUpMotions(rig);
        rig.frame();
        // Taken after the starting frame, so anything the controller sets up on its first frame is
        // not counted as movement.
        Pose before = pose(rig);
        (rig.crane.*latch.press)();
        rig.frame();
        EXPECT_TRUE(moved(before, pose(rig), latch.part)) << latch.name << " did not move while set";
        (rig.crane.*latch.release)();
        // Taken again after the release but before the next frame; otherwise the step made while
        // the latch was set would count against the release.
        before = pose(rig);
        rig.frame();
        EXPECT_FALSE(moved(before, pose(rig), latch.part)) << latch.name << " moved after release";
    }
}

// Opposite controls held together: the first of the pair acts.
TEST(CraneControllerKeys, FirstOfOppositeKeysWins) {
    struct Case {
        const char* name;
        // Holds both opposite keys, with the modifier where one is needed; the next list is the
        // same without the second key.
        std::vector<KeyCode> both;
        std::vector<KeyCode> first;
    };
    const std::vector<Case> cases{
        {"slew", {keys::slewLeft, keys::slewRight}, {keys::slewLeft}},
        {"boom", {keys::boomUp, keys::boomDown}, {keys::boomUp}},
        {"telescope", {keys::teleMod, keys::teleFwd, keys::teleBack}, {keys::teleMod, keys::teleFwd}},
        {"winch", {keys::hookMod, keys::hookUp, keys::hookDown}, {keys::hookMod, keys::hookUp}},
        {"rack", {keys::outMod, keys::rackUp[0], keys::rackDown[0]}, {keys::outMod, keys::rackUp[0]}},
        {"support", {keys::outMod, keys::supFwd[0], keys::supBack[0]}, {keys::outMod, keys::supFwd[0]}},
    };
    for (const Case& c : cases) {
        // Both runs start from their own identically prepared rig and last equally long, which is
        // what makes an exact comparison of their results fair.
        const auto run = [](const std::vector<KeyCode>& held) {
            CraneRig rig;
            setUpMotions(rig);
            rig.releaseHookByKey();
            rig.frame();
            for (KeyCode k : held) rig.press(k);
            rig.frames(3);
            return pose(rig);
        };
        const Pose both = run(c.both);
        const Pose first = run(c.first);
        // Compares the whole pose, so it fails if the second key wins, if the two cancel out, or
        // if the pair disturbs another part.
        EXPECT_TRUE(both.slew == first.slew && both.boom == first.boom && both.section0 == first.section0 &&
                    both.limit == first.limit && both.rackFL == first.rackFL && both.supportFL == first.supportFL)
            << c.name;
    }
}

// A latch and its key in the same frame step the part twice (and count twice on the panel).
TEST(CraneControllerLatches, LatchAndKeyInOneFrameStepTwice) {
    // A row names a latch and keys that drive the same motion in the same sense, the number to
    // watch and its signed change for a single step.
    struct Case {
        const char* name;
        void (CraneController::*press)();
        std::vector<KeyCode> held;
        std::function<float(const CraneRig&)> measure;
        // The check doubles this value, so it must be the change of one step only.
        float perStep;
    };
    // Slewing at 30 degrees per second changes the indicator by -0.6 in a 0.02 s step, so latch
    // and key together must give -1.2. The counts change by whole steps whatever the frame time,
    // so they must rise by 2.
    const std::vector<Case> cases{
        {"slew", &CraneController::kabinsagac, {keys::slewLeft},
         [](const CraneRig& r) { return r.panel.rotZ; }, -30.0f * kDt},
        {"boom count", &CraneController::koluindir, {keys::boomDown},
         [](const CraneRig& r) { return static_cast<float>(r.panel.meterArrowPos2); }, 1.0f},
        {"boom angle", &CraneController::koluindir, {keys::boomDown},
         [](const CraneRig& r) { return r.field<Vec3>(r.crane, "myRotationArrow0").x; }, -10.0f * kDt},
        {"telescope count", &CraneController::kolkisaltac, {keys::teleMod, keys::teleBack},
         [](const CraneRig& r) { return static_cast<float>(r.panel.meterArrowPos1); }, 1.0f},
        {"telescope", &CraneController::koluzatac, {keys::teleMod, keys::teleFwd},
         [](const CraneRig& r) { return r.sections[0]->localPosition().z; }, 1.0f * kDt},
        {"rope limit", &CraneController::halatindirac, {keys::hookMod, keys::hookUp},
         [](const CraneRig& r) { return r.crane.limitHook; }, 1.0f * kDt},
        {"racks", &CraneController::ayaklariactir, {keys::outMod, keys::rackUp[0]},
         [](const CraneRig& r) { return r.racks[0]->localPosition().y; }, 1.0f * kDt},
    };
    for (const Case& c : cases) {
        CraneRig rig;
        setUpMotions(rig);
        // The panel turns its indicator at its own speed, set apart from the crane's; the slew row
        // measures the panel.
        rig.panel.speesRotation = 30.0f;
        // Starting both counts at 100 keeps them well away from 0, where the telescope count stops
        // going down.
        rig.panel.meterArrowPos1 = 100;
        rig.panel.meterArrowPos2 = 100;
        rig.releaseHookByKey();
        rig.frame();
        // Read after the hook release and an idle frame, so the difference below holds just the
        // one frame with both inputs.
        const float before = c.measure(rig);
        (rig.crane.*c.press)();
        for (KeyCode k : c.held) rig.press(k);
        rig.frame();
        EXPECT_NEAR(c.measure(rig) - before, 2.0f * c.perStep, 1e-4f) << c.name;
    }
}

// Every sliding part lands exactly on its end position and stays there without drift.
TEST(CraneControllerMotion, EndPositionsReachedExactlyAndHeld) {
    // A row sets one latch and lists sampled parts beside the end each of them must reach.
    struct Case {
        const char* name;
        void (CraneController::*press)();
        // A function rather than stored values, because positions must be read anew after each
        // batch of frames.
        std::function<std::vector<std::pair<Vec3, Vec3>>(const CraneRig&)> partsAndEnds;
    };
    const std::vector<Case> cases{
        {"racks up", &CraneController::ayaklariactir,
         [](const CraneRig& r) {
             // Front left and back right stand for the set here; the lowering row samples the
             // other two corners.
             return std::vector<std::pair<Vec3, Vec3>>{{r.racks[0]->localPosition(), r.crane.uPRackFL},
                                                       {r.racks[3]->localPosition(), r.crane.uPRackBR}};
         }},
        {"racks down", &CraneController::ayaklarikapattir,
         [](const CraneRig& r) {
             return std::vector<std::pair<Vec3, Vec3>>{{r.racks[1]->localPosition(), r.crane.downRackFR},
                                                       {r.racks[2]->localPosition(), r.crane.downRackBL}};
         }},
        {"supports out", &CraneController::ayakgenisac,
         [](const CraneRig& r) {
             // The supports are sampled the same way: one diagonal pair going out, the other
             // coming in.
             return std::vector<std::pair<Vec3, Vec3>>{{r.supports[0]->localPosition(), r.crane.forSupportFL},
                                                       {r.supports[3]->localPosition(), r.crane.forSupportBR}};
         }},
        {"supports in", &CraneController::ayakdaraltkapat,
         [](const CraneRig& r) {
             return std::vector<std::pair<Vec3, Vec3>>{{r.supports[1]->localPosition(), r.crane.backSupportFR},
                                                       {r.supports[2]->localPosition(), r.crane.backSupportBL}};
         }},
        {"telescope out", &CraneController::koluzatac,
         [](const CraneRig& r) {
             // The first and last sections are checked, each against its own end.
             return std::vector<std::pair<Vec3, Vec3>>{{r.sections[0]->localPosition(), r.crane.forArrow_0},
                                                       {r.sections[3]->localPosition(), r.crane.forArrow_3}};
         }},
    };
    for (const Case& c : cases) {
        CraneRig rig;
        rig.setOutriggerTravel(0.7f, 0.9f);
        rig.setTelescopeTravel(1.3f);
        // The starts are off on several axes, and the checks compare whole vectors, so each
        // component has to arrive at the end's exact value.
        for (Transform* t : rig.racks) t->setLocalPosition({0.01f, 0.3f, -0.02f});
        for (Transform* t : rig.supports) t->setLocalPosition({0.2f, 0.01f, 0.0f});
        (rig.crane.*c.press)();
        // 400 frames at 1/60 s last about 6.7 s; at 0.7 units per second a rack could cover about
        // 4.7 units, more than the 2 between its ends.
        rig.frames(400, 1.0f / 60.0f);
        // Exact equality requires the last step to be cut to land on the end; a part that only
        // closes in on it or steps past it would fail.
        for (const auto& [position, end] : c.partsAndEnds(rig)) EXPECT_EQ(position, end) << c.name;
        // The latch is still set, so these frames keep driving the part into its end and must not
        // shift it.
        rig.frames(200, 1.0f / 60.0f);
        for (const auto& [position, end] : c.partsAndEnds(rig)) EXPECT_EQ(position, end) << c.name << " drifted";
    }
}

// A held key brings a part from one end to the other in L / speed seconds, within one frame, at any frame rate.
TEST(CraneControllerMotion, TravelTimeIsDistanceOverSpeedAtAnyFrameRate) {
    constexpr float kSpeed = 0.5f;
    constexpr float kTravel = 2.0f;  // down (-1) to up (+1)
    // With dt 0.3 a step is 0.15, so 2 units take 14 frames or 4.2 s, inside the allowed 4.0 to
    // 4.3 s.
    for (const float dt : {1.0f / 120.0f, 1.0f / 60.0f, 1.0f / 30.0f, 0.05f, 0.1f, 0.3f}) {
        CraneRig rig;
        rig.setOutriggerTravel(kSpeed, kSpeed);
        rig.racks[0]->setLocalPosition(rig.crane.downRackFL);
        // The hook stays stowed, since the outriggers need only crane mode and their modifier.
        rig.crane.onOffCrane_Bool = true;
        rig.press(keys::outMod);
        rig.press(keys::rackUp[0]);
        float elapsed = 0.0f;
        // Ends the loop if the rack never arrives; by then the elapsed time is far above the upper
        // bound, so the test fails instead of hanging.
        int guard = 0;
        while (rig.racks[0]->localPosition() != rig.crane.uPRackFL && guard++ < 10000) {
            rig.frame(dt);
            elapsed += dt;
        }
        EXPECT_GE(elapsed, kTravel / kSpeed - 1e-3f) << "dt " << dt;
        // The last step is partly unused, so arrival may be late by up to one frame; the extra
        // 0.001 covers rounding in the summed time.
        EXPECT_LE(elapsed, kTravel / kSpeed + dt + 1e-3f) << "dt " << dt;
    }
}

// Switching direction keys reverses a corner in the first frame the new key is held.
TEST(CraneControllerMotion, OutriggerReversesOnTheFirstFrameOfTheOtherKey) {
    CraneRig rig;
    rig.setOutriggerTravel(1.0f, 1.0f);
    rig.crane.onOffCrane_Bool = true;
    rig.press(keys::outMod);
    // Index 2 is the back left corner, whose flag is checked at the end.
    rig.press(keys::supFwd[2]);
    rig.frames(5);
    const float out = rig.supports[2]->localPosition().x;
    // Five steps of 0.02 at 1 unit per second from a start at 0 give 0.1.
    EXPECT_NEAR(out, 5 * kDt, 1e-5f);
    rig.release(keys::supFwd[2]);
    rig.press(keys::supBack[2]);
    rig.frame();
    // The first frame of the other key must already step back, from 0.1 to 0.08; a frame spent
    // only on changing direction would leave 0.1.
    EXPECT_NEAR(rig.supports[2]->localPosition().x, out - kDt, 1e-5f);
    // Only this corner's flag turns over; the front left one keeps its constructed value of true.
    EXPECT_FALSE(rig.field<bool>(rig.crane, "supportBL_Bool"));
    EXPECT_TRUE(rig.field<bool>(rig.crane, "supportFL_Bool"));
}

// The rack set commands the corner flags; the support set leaves them as they were.
TEST(CraneControllerMotion, WholeSetOperationsAndTheCornerFlags) {
    CraneRig rig;
    rig.setOutriggerTravel(1.0f, 1.0f);
    // Both sets are latched before the same frame, so one frame shows how each treats its flags.
    rig.crane.ayaklarikapattir();
    rig.crane.ayakdaraltkapat();
    rig.frame();
    for (const char* flag : {"rackFL_Bool", "rackFR_Bool", "rackBL_Bool", "rackBR_Bool"})
        EXPECT_FALSE(rig.field<bool>(rig.crane, flag)) << flag;
    // These are still the constructed values, though the supports do move inward in the same
    // frame, as the loop below checks.
    for (const char* flag : {"supportFL_Bool", "supportFR_Bool", "supportBL_Bool", "supportBR_Bool"})
        EXPECT_TRUE(rig.field<bool>(rig.crane, flag)) << flag;
    for (std::size_t i = 0; i < 4; ++i) {
        // One step at 1 unit per second moves each part from 0 to -0.02.
        EXPECT_NEAR(rig.racks[i]->localPosition().y, -kDt, 1e-6f);
        EXPECT_NEAR(rig.supports[i]->localPosition().x, -kDt, 1e-6f);
    }
}

// The elevation is a tracked continuous angle: it passes 0 without wrapping and stops on its bounds.
TEST(CraneControllerBoom, ElevationClampOnAContinuousAngle) {
    // startX is the angle given to the pivot, and expectedX the tracked elevation after the given
    // number of frames.
    struct Case {
        const char* name;
        float startX;
        float minDeg, maxDeg;
        bool up;
        int frames;
        float expectedX;
    };
    // A step is 10 * 0.02 = 0.2 degrees, so 200 frames allow 40, more than the 30 from 10 down to
    // -20. Below the bounds, the boom at 5 goes up to 10 even though the control asks for down.
    const std::vector<Case> cases{
        {"down through 0 to the lower bound", 10.0f, -20.0f, 30.0f, false, 200, -20.0f},
        {"up to the upper bound", 10.0f, -20.0f, 30.0f, true, 200, 30.0f},
        {"one step down from 10", 10.0f, -20.0f, 30.0f, false, 1, 9.8f},
        {"start above the bounds moves onto the nearer bound", 50.0f, 0.0f, 30.0f, false, 1, 30.0f},
        {"start below the bounds moves onto the nearer bound", 5.0f, 10.0f, 30.0f, false, 1, 10.0f},
    };
    for (const Case& c : cases) {
        CraneRig rig;
        rig.crane.speedArrow0 = 10.0f;
        rig.crane.minValueArrow0 = c.minDeg;
        rig.crane.maxValueArrow0 = c.maxDeg;
        // The turns of 15 and 5 about the other axes are there to show that elevating leaves them
        // alone.
        rig.pivot.setLocalEulerAngles({c.startX, 15.0f, 5.0f});
        rig.frame();  // Start reads the angles
        // Later checks use the stored y and z instead of 15 and 5, which may come back slightly
        // changed from the stored rotation.
        const Vec3 start = rig.field<Vec3>(rig.crane, "myRotationArrow0");
        if (c.up) rig.crane.kolukaldir();
        else rig.crane.koluindir();
        rig.frames(c.frames);
        const Vec3 tracked = rig.field<Vec3>(rig.crane, "myRotationArrow0");
        EXPECT_NEAR(tracked.x, c.expectedX, 1e-4f) << c.name;
        EXPECT_EQ(tracked.y, start.y) << c.name;
        EXPECT_EQ(tracked.z, start.z) << c.name;
        const Quat expected = Quat::euler({c.expectedX, start.y, start.z});
        // A quaternion and its negative describe the same rotation, so the size of the dot product
        // is compared: 1 means equal orientation.
        EXPECT_NEAR(std::fabs(dot(rig.pivot.localRotation(), expected)), 1.0f, 1e-5f) << c.name;
    }
}

// At a bound the boom stands still while the marker, the count and the engine nudge go on.
TEST(CraneControllerBoom, HeldAtItsBoundTheReadOutKeepsCounting) {
    CraneRig rig;
    rig.crane.speedArrow0 = 10.0f;
    rig.crane.minValueArrow0 = 0.0f;
    rig.crane.maxValueArrow0 = 30.0f;
    // Starts exactly on the upper bound, so raising has no travel left from the first step.
    rig.pivot.setLocalEulerAngles({30.0f, 0.0f, 0.0f});
    // A high start keeps the count above 0 for all ten steps.
    rig.panel.meterArrowPos2 = 500;
    rig.engine.pitch = 0.75f;
    rig.frame();
    const Quat atBound = rig.pivot.localRotation();
    rig.crane.kolukaldir();
    rig.frames(10);
    EXPECT_NEAR(std::fabs(dot(rig.pivot.localRotation(), atBound)), 1.0f, 1e-6f);
    // Raising takes one off per frame, so ten frames turn 500 into 490 without any movement of the
    // boom.
    EXPECT_EQ(rig.panel.meterArrowPos2, 490);
    EXPECT_GT(rig.engine.pitch, 0.75f);
}

// Slewing has no limit; the indicator angle follows it past a full turn either way.
TEST(CraneControllerSlew, PastAFullTurnInEitherSense) {
    struct Case {
        void (CraneController::*press)();
        // Gives the sense of the turn about the world's up axis; the panel's indicator runs the
        // opposite way.
        float sign;
    };
    for (const Case c : {Case{&CraneController::kabinsagac, 1.0f}, Case{&CraneController::kabinsolac, -1.0f}}) {
        CraneRig rig;
        rig.crane.speedRotationCrane = 90.0f;
        // The indicator integrates its own speed, so it matches the superstructure only when both
        // speeds are equal.
        rig.panel.speesRotation = 90.0f;
        (rig.crane.*c.press)();
        rig.frames(100, 0.05f);  // 5 s: 450 degrees
        // As an orientation 450 degrees equals 90, so this cannot show a lost full turn; the
        // indicator checks below do that.
        const Quat expected = Quat::angleAxis(c.sign * 450.0f, Vec3::up());
        EXPECT_NEAR(std::fabs(dot(rig.superstructure.rotation(), expected)), 1.0f, 1e-4f);
        // The indicator must not wrap: a positive turn of 450 reads -450, not -90.
        EXPECT_FLOAT_EQ(rig.panel.rotZ, -c.sign * 450.0f);
        EXPECT_EQ(rig.textRot.text, c.sign > 0 ? "-450" : "450");
        // This value grows by the frame time, not by the angle: 100 frames of 0.05 s make 5 at any
        // slewing speed.
        EXPECT_NEAR(rig.crane.panelRotation, c.sign * 5.0f, 1e-4f);
    }
}

// The superstructure turns about the world vertical even when the carrier stands tilted.
TEST(CraneControllerSlew, TurnsAboutTheWorldVerticalOnATiltedCarrier) {
    CraneRig rig;
    // With a level carrier the world's vertical and the carrier's own would be the same, and the
    // test could not tell them apart.
    rig.carrier.transform().setLocalEulerAngles({12.0f, 0.0f, -7.0f});
    rig.crane.speedRotationCrane = 45.0f;
    const Quat before = rig.superstructure.rotation();
    rig.crane.kabinsagac();
    rig.frames(10);
    // The turn is multiplied on the left, which applies it about the world axis; on the right it
    // would be about the superstructure's own tilted axis. The angle is 45 * 10 * 0.02 = 9
    // degrees.
    const Quat expected = Quat::angleAxis(45.0f * 10 * kDt, Vec3::up()) * before;
    EXPECT_NEAR(std::fabs(dot(rig.superstructure.rotation(), expected)), 1.0f, 1e-5f);
}

// Each telescope section stops on its own end, while the read-out keeps counting down to 0.
TEST(CraneControllerTelescope, ForwardAtTheEndKeepsCountingDownToZero) {
    CraneRig rig;
    rig.setTelescopeTravel(1.0f);
    // One step of 0.02 would carry a section to 1.01: the first must be stopped short at its end,
    // while the second has travel left and gets there.
    for (Transform* s : rig.sections) s->setLocalPosition({0, 0, 0.99f});
    // Seven frames follow in all, more than the three counts left, so the read-out must stop at 0
    // and not go negative.
    rig.panel.meterArrowPos1 = 3;
    rig.crane.koluzatac();
    rig.frame();
    EXPECT_EQ(rig.sections[0]->localPosition(), rig.crane.forArrow_0);
    EXPECT_NEAR(rig.sections[1]->localPosition().z, 0.99f + kDt, 1e-6f);
    rig.frames(6);
    EXPECT_EQ(rig.textPos1.text, "0");
    EXPECT_EQ(rig.sections[0]->localPosition(), rig.crane.forArrow_0);
}

// Hauling in stops once the limit is below 0; paying out grows it by v * t at any frame rate.
TEST(CraneControllerWinch, HaulInStopsBelowZeroAndPayOutIsFrameRateFree) {
    // Runs the same haul by latch and by key, since both ways in must obey the same stop.
    for (const bool keyed : {false, true}) {
        CraneRig rig;
        rig.crane.speedHoock = 10.0f;  // 0.2 per 0.02 s frame
        rig.crane.limitHook = 0.5f;
        if (keyed) {
            rig.releaseHookByKey();
            rig.press(keys::hookMod);
            rig.press(keys::hookDown);
        } else {
            rig.crane.halatkaldirac();
        }
        rig.frames(10);
        // The limit goes 0.5, 0.3, 0.1, -0.1: the test for below 0 comes before a step, so the
        // last step may cross it, and the other seven frames change nothing.
        EXPECT_NEAR(rig.crane.limitHook, -0.1f, 1e-5f) << (keyed ? "keyed" : "latched");
        EXPECT_FALSE(rig.field<bool>(rig.crane, "stopHook"));
    }
    for (const float dt : {1.0f / 60.0f, 0.04f, 0.25f}) {
        CraneRig rig;
        rig.crane.speedHoock = 0.8f;
        rig.crane.halatindirac();
        // Gives 120, 50 and 8 frames, each 2 s in total; rounding keeps a quotient just under a
        // whole number from losing a frame.
        const int n = static_cast<int>(std::lround(2.0f / dt));
        rig.frames(n, dt);
        // Paying out starts from 0, so 0.8 units per second for 2 s must give 1.6 whatever the
        // frame length.
        EXPECT_NEAR(rig.crane.limitHook, 0.8f * 2.0f, 1e-4f) << "dt " << dt;
    }
}

// The hook toggle releases in crane mode and stows only while the panel reports the crane stowed.
TEST(CraneControllerHook, ToggleNeedsCraneModeAndTheStowedPanel) {
    struct Case {
        const char* name;
        bool craneMode;
        // Says whether the hook is already released when the toggle key goes down; expectHanging
        // is the state afterwards.
        bool hookHanging;
        const char* slewText;
        bool expectHanging;
    };
    // Stowing needs a slew text that reads 0: the empty text counts as not stowed, just as 3 does.
    const std::vector<Case> cases{
        {"release in crane mode", true, false, "0", true},
        {"release with crane mode off", false, false, "0", false},
        {"stow with all read-outs 0", true, true, "0", false},
        {"stow with the slew number 3", true, true, "3", true},
        {"stow with an empty slew text", true, true, "", true},
        {"stow with crane mode off", false, true, "0", true},
    };
    for (const Case& c : cases) {
        CraneRig rig;
        // Both other read-outs stay at 0 in all rows, so the slew text alone decides whether the
        // panel reports a stowed crane.
        rig.textPos1.text = "0";
        rig.textPos2.text = "0";
        rig.textRot.text = c.slewText;
        if (c.hookHanging) rig.releaseHookByKey();
        // Set after the optional release, which needs crane mode itself and would otherwise fail
        // in the rows with the mode off.
        rig.crane.onOffCrane_Bool = c.craneMode;
        rig.frame();
        rig.press(keys::hookToggle);
        rig.frame();
        // The flag is true while the hook is stowed, hence the negation.
        const bool hanging = !rig.crane.onHook_Bool;
        EXPECT_EQ(hanging, c.expectHanging) << c.name;
        // Three things must change together: the hook flag, the flag that unlocks the keyed
        // motions, and dopCable, which is active only while the hook is stowed.
        EXPECT_EQ(rig.field<bool>(rig.crane, "startArrow_Bool"), c.expectHanging) << c.name;
        EXPECT_EQ(rig.dopCable.activeSelf(), !c.expectHanging) << c.name;
    }
}

// The release frame does not slew yet (the toggle comes after the motion keys); the next frame does.
TEST(CraneControllerHook, ReleasingUnlocksKeyedMotionsFromTheNextFrame) {
    CraneRig rig;
    rig.crane.speedRotationCrane = 30.0f;
    rig.crane.onOffCrane_Bool = true;
    // Both keys are down before the first frame, so only the order of the steps inside the
    // controller can delay the slewing.
    rig.press(keys::slewLeft);
    rig.press(keys::hookToggle);
    const Quat before = rig.superstructure.rotation();
    rig.frame();
    EXPECT_TRUE(rig.superstructure.rotation() == before);
    rig.frame();
    EXPECT_FALSE(rig.superstructure.rotation() == before);
}

// Every motion step nudges the engine pitch toward 1.89; the rack set nudges once per corner.
TEST(CraneControllerSound, EngineNudgePerMotionStep) {
    // Repeats the expected blend towards the crane pitch. With dt 0.05 each nudge closes 0.04 of
    // the gap, so one from 0.75 gives about 0.796.
    const auto nudged = [](float p, int times, float dt) {
        for (int i = 0; i < times; ++i) p = lerpClamped(p, CraneController::kCranePitch, dt * 0.8f);
        return p;
    };
    struct Case {
        const char* name;
        void (CraneController::*press)();
        // Counts how often the blend is applied in one frame; four small nudges do not equal one
        // of four times the size.
        int nudges;
    };
    // The support set leaves the pitch alone, so its row expects exactly the starting value.
    const std::vector<Case> cases{
        {"slew", &CraneController::kabinsagac, 1},      {"boom", &CraneController::kolukaldir, 1},
        {"telescope", &CraneController::koluzatac, 1},  {"pay out", &CraneController::halatindirac, 1},
        {"racks", &CraneController::ayaklariactir, 4},  {"supports", &CraneController::ayakgenisac, 0},
    };
    for (const Case& c : cases) {
        CraneRig rig;
        setUpMotions(rig);
        rig.engine.pitch = 0.75f;
        (rig.crane.*c.press)();
        rig.frame(0.05f);
        EXPECT_FLOAT_EQ(rig.engine.pitch, nudged(0.75f, c.nudges, 0.05f)) << c.name;
    }
    CraneRig rig;
    rig.engine.pitch = 1.0f;
    rig.crane.kabinsagac();
    // A long frame checks the factor by plain arithmetic: 0.3 * 0.8 = 0.24 of the gap from 1.0 to
    // 1.89, about 1.214.
    rig.frame(0.3f);
    rig.crane.kabinsagacdur();
    EXPECT_FLOAT_EQ(rig.engine.pitch, 1.0f + (1.89f - 1.0f) * 0.24f);
}

// Moves a transform in Update, after the crane controller, as another component might.
class Mover : public Component {
    SW_COMPONENT(Mover)
public:
    // Adds a fixed half unit per frame regardless of frame time, so the target is somewhere new
    // each time the aim is checked.
    void Update() override { target->setLocalPosition(target->localPosition() + Vec3{0.0f, 0.5f, 0.0f}); }
    // Not owned, and used without a check, so it has to be set before the first frame.
    Transform* target = nullptr;
};

// The cylinder pair is aimed after every frame's updates, each keeping its own up; skipped if one is missing.
TEST(CraneControllerCylinder, AimedAfterEveryFrameAndSkippedWhenOneIsMissing) {
    CraneRig rig;
    // The barrel hangs on the superstructure and the rod on the boom pivot, so the two have
    // different parents and are compared in world space.
    Transform& barrel = rig.superstructure.gameObject().createChild("Barrel").transform();
    Transform& rod = rig.pivot.gameObject().createChild("Rod").transform();
    barrel.setLocalPosition({0, 0, 0});
    rod.setLocalPosition({0, 1, 3});
    rig.crane.pisA = &barrel;
    rig.crane.pisB = &rod;
    // The mover shifts the rod during the updates. If the controller aimed in its own Update, it
    // would use the rod's place from before the shift and the directions below would not match.
    rig.scene.createObject("Mover").addComponent<Mover>().target = &rod;
    for (int i = 0; i < 3; ++i) {
        rig.frame();
        const Vec3 toRod = (rod.position() - barrel.position()).normalized();
        EXPECT_NEAR(dot(barrel.forward(), toRod), 1.0f, 1e-5f) << "frame " << i;
        // The rod looks back along the same line, so the two parts face each other.
        EXPECT_NEAR(dot(rod.forward(), toRod * -1.0f), 1.0f, 1e-5f) << "frame " << i;
    }

    CraneRig lone;
    Transform& onlyBarrel = lone.superstructure.gameObject().createChild("Barrel").transform();
    onlyBarrel.setLocalEulerAngles({0.0f, 33.0f, 0.0f});
    // Only one of the pair is set, so the aim must be skipped and the barrel must keep its
    // rotation.
    lone.crane.pisA = &onlyBarrel;
    const Quat before = onlyBarrel.rotation();
    lone.frames(2);
    EXPECT_TRUE(onlyBarrel.rotation() == before);
}

// Each cable gets exactly the two world positions of its ends; cableHook2 is always 0.017 wide.
TEST(CraneControllerCables, DrawnFromTheirEndPointsEveryFrame) {
    CraneRig rig;
    std::array<LineRenderer*, 5> lines{};
    // Ends 2i and 2i + 1 belong to line i; the field table and the checks below both rely on this
    // pairing.
    std::array<Transform*, 10> ends{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = &rig.carrier.createChild("Cable" + std::to_string(i)).addComponent<LineRenderer>();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        ends[i] = &rig.pivot.gameObject().createChild("End" + std::to_string(i)).transform();
        ends[i]->setLocalPosition({static_cast<float>(i), 1.0f, 2.0f});
    }
    rig.crane.cableArrow1 = lines[0];
    rig.crane.cableHook1 = lines[1];
    rig.crane.cableHook2 = lines[2];
    rig.crane.cableHook3 = lines[3];
    rig.crane.cableHook4 = lines[4];
    // Listed in pairs in the order of the lines above: the two ends of cableArrow1 first, then
    // those of cableHook1 to cableHook4.
    Ref<Transform>* endFields[10] = {&rig.crane.pointCable_1A, &rig.crane.pointCable_2A, &rig.crane.pointHook1A,
                                     &rig.crane.pointHook2A, &rig.crane.pointHook1B, &rig.crane.pointHook2B,
                                     &rig.crane.pointHook1C, &rig.crane.pointHook2C, &rig.crane.pointHook1D,
                                     &rig.crane.pointHook2D};
    for (std::size_t i = 0; i < 10; ++i) *endFields[i] = ends[i];
    // A wrong starting width shows that the controller writes the width of cableHook2 itself.
    lines[2]->widthMultiplier = 3.0f;
    // Starting with five points shows that the count is brought back to two.
    lines[3]->setPositionCount(5);
    // Turning the superstructure makes world and local positions differ, so local ones passed to a
    // line would be caught.
    rig.superstructure.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    rig.frame();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i]->positionCount(), 2) << "cable " << i;
        EXPECT_EQ(lines[i]->getPosition(0), ends[2 * i]->position()) << "cable " << i;
        EXPECT_EQ(lines[i]->getPosition(1), ends[2 * i + 1]->position()) << "cable " << i;
    }
    EXPECT_FLOAT_EQ(lines[2]->widthMultiplier, 0.017f);
    // cableHook1 keeps its width of 1, so the fixed width is not applied to every cable.
    EXPECT_FLOAT_EQ(lines[1]->widthMultiplier, 1.0f);
}

// The controller's defaults: hook stowed, hook not released, crane mode off, every part toward its first end.
TEST(CraneControllerDefaults, ConstructedState) {
    // No frame is run, so these are the values from construction, before the controller has done
    // anything.
    CraneRig rig;
    const CraneController& c = rig.crane;
    EXPECT_TRUE(c.onHook_Bool);
    EXPECT_FALSE(c.onOffCrane_Bool);
    // Other tests depend on these starting values, such as the support flags that must still be
    // true after the whole set moves.
    for (const char* name : {"stopHook", "arrowFor_Bool", "rackFL_Bool", "rackFR_Bool", "rackBL_Bool", "rackBR_Bool",
                             "supportFL_Bool", "supportFR_Bool", "supportBL_Bool", "supportBR_Bool"})
        EXPECT_TRUE(rig.field<bool>(c, name)) << name;
    // With all latches clear, a new crane moves nothing until a button or key asks for it.
    for (const char* name : {"startArrow_Bool", "kolindir", "kolkaldir", "kabinsag", "kabinsol", "halatindir",
                             "halatkaldir", "koluzat", "kolkisalt", "ayaklarac", "ayaklarkapat", "ayakgenislet",
                             "ayakdaralt"})
        EXPECT_FALSE(rig.field<bool>(c, name)) << name;
}

}  // namespace
}  // namespace sw::test
