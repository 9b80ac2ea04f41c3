// Rebinding with clashes refused or swapped, reset per group, and the settings section's format.
#include "game/controls/ControlBindings.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

// Returns the row inside the shared table, not a copy. The tests compare addresses with the rows
// that clash results point to, so that identity matters.
const ControlAction& action(std::string_view id) {
    const ControlAction* a = findControlAction(id);
    EXPECT_TRUE(a) << id;
    return *a;
}

// Both policies face the same request: the mode key, Tab by default, is to become N, which the
// hook holds. The messages are compared word for word because they are text for the player.
TEST(ControlBindings, ARebindingThatClashesIsRefusedOrSwapped) {
    ControlBindings b;
    const ControlAction& mode = action("crane.onOffCrane");
    const ControlAction& hook = action("crane.onOffHook");

    // Refusing changes neither binding but still reports the row in the way, so the caller can
    // name it.
    RebindResult refused = b.rebindKey(mode, KeyCode::N, ClashPolicy::Refuse);
    EXPECT_FALSE(refused.applied);
    EXPECT_EQ(refused.clash, &hook);
    EXPECT_EQ(refused.message, "N already works Hook release / stow: kept as it was");
    EXPECT_EQ(b.key(mode), KeyCode::Tab);
    EXPECT_EQ(b.key(hook), KeyCode::N);

    // The hook receives the key that the mode gives up, so the swap leaves neither control without
    // a key.
    RebindResult swapped = b.rebindKey(mode, KeyCode::N, ClashPolicy::Swap);
    EXPECT_TRUE(swapped.applied);
    EXPECT_EQ(swapped.clash, &hook);
    EXPECT_EQ(b.key(mode), KeyCode::N);
    EXPECT_EQ(b.key(hook), KeyCode::Tab);
    EXPECT_EQ(swapped.message, "Crane / drive mode is now N; Hook release / stow takes Tab");
}

// A clash needs the same machine and the same whole chord, modifier included. Modifier rows are
// the exception: they may share a key among themselves but not with a plain key, whichever of the
// two is being rebound.
TEST(ControlBindings, ClashesFollowTheChordWithinOneMachine) {
    struct Case {
        const char* id;
        KeyCode key;
        const char* clashWith;  // nullptr: no clash
    };
    const Case cases[] = {
        {"crane.arrowBack_B", KeyCode::Y, "crane.hookDown_B"},    // Shift+Y both
        {"crane.arrowBack_B", KeyCode::R, nullptr},               // Shift+R against plain R (boom)
        {"crane.beepSound", KeyCode::LeftShift, "crane.arrow_AB"},  // a plain key on a modifier
        {"crane.hook_AB", KeyCode::LeftControl, nullptr},         // modifiers are shared by design
        {"crane.hook_AB", KeyCode::R, "crane.arrowDown"},         // a modifier on a plain key
        {"forklift.Key2", KeyCode::Q, nullptr},                   // another machine's Q
        {"loader.KeyFOR1", KeyCode::Z, nullptr},                  // Shift+Z against the backhoe's Ctrl+Z
        {"loader.KeyFOR1", KeyCode::G, "loader.liftBAK_R"},       // Shift+G is the loader's own
        {"crane.craneEngine", KeyCode::Alpha3, "crane.beamsOut"},  // on-screen buttons' keys count too
    };
    for (const Case& c : cases) {
        // Fresh bindings per case keep the cases independent. keyClash is asked about a key that
        // has not been assigned, so the other rows still have their defaults.
        ControlBindings b;
        const ControlAction* clash = b.keyClash(action(c.id), c.key);
        const ControlAction* expected = c.clashWith ? findControlAction(c.clashWith) : nullptr;
        EXPECT_EQ(clash, expected) << c.id << " on " << keyName(c.key) << " clashes with " << (clash ? clash->id : "none");
    }
}

// Swap is the permissive policy, so a refusal here comes from the key itself and not from a clash.
// PadA is on the list because a pad control can't serve as a keyboard key, even though both are
// KeyCodes.
TEST(ControlBindings, KeysTheGameKeepsAreRefused) {
    ControlBindings b;
    for (KeyCode k : {KeyCode::W, KeyCode::LeftArrow, KeyCode::Escape, KeyCode::F8, KeyCode::Mouse0, KeyCode::PadA}) {
        const RebindResult r = b.rebindKey(action("crane.onOffHook"), k, ClashPolicy::Swap);
        EXPECT_FALSE(r.applied) << keyName(k);
    }
    EXPECT_EQ(b.key(action("crane.onOffHook")), KeyCode::N);
    // The pad side has reserved controls too: Start is turned down under Swap as well.
    EXPECT_FALSE(b.rebindPad(action("crane.onOffHook"), {KeyCode::None, KeyCode::PadStart}, ClashPolicy::Swap).applied);
    EXPECT_FALSE(b.rebindPad(action("crane.hook_AB"), {KeyCode::None, KeyCode::PadX}, ClashPolicy::Swap).applied)
        << "a modifier has no pad control of its own";
}

// A PadChord is a shoulder followed by a control, with None for no shoulder. The boom's default is
// the right stick up alone; with RB that same stick direction belongs to another crane control,
// while with LB it is free.
TEST(ControlBindings, PadChordsClashOnlyWithTheSameShoulder) {
    ControlBindings b;
    const ControlAction& boom = action("crane.arrowDown");
    EXPECT_EQ(b.padClash(boom, {KeyCode::PadRightShoulder, KeyCode::PadRightStickUp}), &action("crane.arrowBack_B"));
    EXPECT_EQ(b.padClash(boom, {KeyCode::PadLeftShoulder, KeyCode::PadRightStickUp}), nullptr);
    const RebindResult r = b.rebindPad(boom, {KeyCode::None, KeyCode::PadA}, ClashPolicy::Swap);
    ASSERT_TRUE(r.applied);
    // A was the hook's, so the swap hands the hook the boom's former chord. The RB chord on the
    // same stick direction is untouched, as the next line shows.
    EXPECT_EQ(b.pad(action("crane.onOffHook")), (PadChord{KeyCode::None, KeyCode::PadRightStickUp}));
    EXPECT_EQ(ControlBindings::chordText(b.pad(action("crane.arrowBack_B"))), "RB+RS Up");
}

TEST(ControlBindings, ResetRestoresTheGroupsDefaultsOnly) {
    ControlBindings b;
    b.setSceneKey(action("crane.onOffHook"), KeyCode::K);  // the scene's own key is the default there
    ASSERT_TRUE(b.rebindKey(action("crane.onOffHook"), KeyCode::M, ClashPolicy::Swap).applied);
    ASSERT_TRUE(b.rebindPad(action("crane.onOffHook"), {KeyCode::None, KeyCode::PadRightStick}, ClashPolicy::Swap).applied);
    // The id begins with "crane." but the control belongs to the Cameras group. A reset goes by
    // group, not by the id's prefix.
    ASSERT_TRUE(b.rebindKey(action("crane.cameraCraneA_B"), KeyCode::F5, ClashPolicy::Swap).applied);
    b.resetGroup(ControlGroup::Crane);
    EXPECT_EQ(b.key(action("crane.onOffHook")), KeyCode::K);
    EXPECT_EQ(b.pad(action("crane.onOffHook")), (PadChord{KeyCode::None, KeyCode::PadA}));
    EXPECT_EQ(b.key(action("crane.cameraCraneA_B")), KeyCode::F5) << "another group keeps the player's key";
    b.resetGroup(ControlGroup::Cameras);
    EXPECT_EQ(b.key(action("crane.cameraCraneA_B")), KeyCode::C);
    // Only differences from the defaults are written. The hook's K is the scene's own key and
    // therefore counts as a default, so it is not stored either.
    EXPECT_EQ(b.toJson()["keys"], nlohmann::json::object()) << "nothing left to store";
}

// The first half writes changed bindings and tuning and reads them back; the second feeds in a
// section where good and bad entries are mixed, and expects each bad one to cost no more than
// itself.
TEST(ControlBindings, TheSettingsSectionRoundTripsAndBadEntriesAreTold) {
    ControlBindings b;
    ASSERT_TRUE(b.rebindKey(action("crane.onOffHook"), KeyCode::K, ClashPolicy::Refuse).applied);
    ASSERT_TRUE(b.rebindPad(action("crane.cargoCapture"), {KeyCode::PadLeftShoulder, KeyCode::PadB}, ClashPolicy::Refuse).applied);
    b.tuning.steering = {1.5f, true};
    b.tuning.zoom.invert = true;
    b.tuning.deadZone = 0.1f;
    b.tuning.touchScale = 1.25f;
    b.tuning.touchOpacity = 0.5f;
    std::vector<std::string> problems;
    const ControlBindings back = ControlBindings::fromJson(b.toJson(), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(back.key(action("crane.onOffHook")), KeyCode::K);
    EXPECT_EQ(back.pad(action("crane.cargoCapture")), (PadChord{KeyCode::PadLeftShoulder, KeyCode::PadB}));
    EXPECT_EQ(back.tuning, b.tuning);
    // The stored form joins KeyCode names with a plus sign, unlike the short "RB+RS Up" style that
    // chordText gives for display.
    EXPECT_EQ(b.toJson()["pad"]["crane.cargoCapture"], "PadLeftShoulder+PadB");

    const nlohmann::json bad = nlohmann::json::parse(R"({
        "keys": {"crane.nothing": "K", "crane.onOffHook": "NoSuchKey", "crane.onOffCrane": "W", "crane.turning": "F5"},
        "pad": {"crane.onOffHook": "Q", "crane.hook_AB": "PadA"},
        "steering": {"sensitivity": 99, "invert": "yes"},
        "deadZone": "wide", "touchOpacity": 0
    })");
    problems.clear();
    const ControlBindings read = ControlBindings::fromJson(bad, problems);
    // The seven are the unknown control, the unknown key name, the reserved W, a keyboard key on
    // the pad, a pad control on a modifier, the text for invert and the text for deadZone. The
    // sensitivity of 99 and the opacity of 0 are numbers out of range: they are clamped and not
    // reported.
    EXPECT_EQ(problems.size(), 7u);
    EXPECT_EQ(problems.front(), "controls.keys.crane.nothing: no such control");
    EXPECT_EQ(read.key(action("crane.turning")), KeyCode::F5) << "the good entry among the bad is kept";
    EXPECT_EQ(read.key(action("crane.onOffHook")), KeyCode::N);
    EXPECT_EQ(read.key(action("crane.onOffCrane")), KeyCode::Tab);
    EXPECT_FLOAT_EQ(read.tuning.steering.sensitivity, ControlBindings::kMaxSensitivity);
    EXPECT_FALSE(read.tuning.steering.invert);
    // A value of the wrong type leaves the default in place, whereas a number out of range moves
    // to the nearest limit.
    EXPECT_FLOAT_EQ(read.tuning.deadZone, Input::kDefaultStickDeadZone);
    EXPECT_FLOAT_EQ(read.tuning.touchOpacity, ControlBindings::kMinTouchOpacity);
}

}  // namespace
}  // namespace sw
