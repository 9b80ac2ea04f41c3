// The player's controls in the real crane scene: a rebinding stored in the per-user settings is
// there again after a restart and works the crane; the pad chords follow it.
#include "game/controls/ControlsApplier.h"

#include <gtest/gtest.h>

#include "game/controls/KeyController.h"
#include "game/crane/CraneController.h"
#include "tests/game/levels/GirisRig.h"

namespace sw::test {
namespace {

// The game as it starts: the shipped settings with the player's file on top, the crane's level 0.
struct CraneGame {
    // The order matters: settings and the type registry become services, and the level numbers are
    // stored, before the scene that uses them is loaded. loadScene only makes the request and
    // applyPending carries it out; the two frames then let the new objects start.
    explicit CraneGame(const std::filesystem::path& userFile) {
        settings.load(Settings::defaultsFile(kContent), userFile, rig.log);
        rig.world.addService(settings);
        rig.world.addService(rig.types);
        rig.store.setInt("TruckLevelIDvinc", 0);
        rig.store.setInt("TruckLevelNumvinc", 1);
        EXPECT_TRUE(rig.scenes->loadScene("vinc"));
        rig.scenes->applyPending();
        rig.frames(2);
    }
    // The scenes go first, while their components can still reach the services; then the services
    // are withdrawn in the reverse order of their adding.
    ~CraneGame() {
        rig.world.unloadAllScenes();
        rig.world.removeService(rig.types);
        rig.world.removeService(settings);
    }
    // Press and release get a frame each. Sent within one frame, the press could be over before
    // the controls had looked at it.
    void tap(KeyCode key) {
        rig.world.input().keyEvent(key, true);
        rig.frames(1);
        rig.world.input().keyEvent(key, false);
        rig.frames(1);
    }
    [[nodiscard]] CraneController& crane() const { return *rig.world.findFirst<CraneController>(); }
    [[nodiscard]] ControlsApplier& controls() const { return *rig.world.findFirst<ControlsApplier>(); }

    // Declared before rig, so it is destroyed after it and outlives the world that refers to it as
    // a service. The constructor can still use rig.log, since its body runs once both members
    // exist.
    Settings settings;
    GirisRig rig{true};
};

TEST(ControlsApplier, ARebindingIsSavedSurvivesARestartAndDrivesTheCrane) {
    TempFolder folder;
    const std::filesystem::path user = folder / "settings.json";
    const ControlAction& mode = *findControlAction("crane.onOffCrane");
    {
        // The inner scope ends the first game completely before the second one starts from the
        // same file, so the file is what carries the binding across.
        CraneGame game(user);
        ASSERT_TRUE(game.rig.world.findFirst<ControlsApplier>());
        const RebindResult r = game.controls().bindings().rebindKey(mode, KeyCode::K, ClashPolicy::Refuse);
        ASSERT_TRUE(r.applied) << r.message;
        ASSERT_TRUE(game.controls().Save());
        EXPECT_EQ(game.rig.world.findFirst<KeyController>()->onOffCrane, KeyCode::K) << "in force at once";
    }
    // An ASSERT, because the rest of the test has no meaning if the key never reached the file; on
    // failure the file's content is printed.
    ASSERT_NE(readBytes(user).find("\"crane.onOffCrane\": \"K\""), std::string::npos) << readBytes(user);

    CraneGame game(user);
    EXPECT_EQ(game.rig.world.findFirst<KeyController>()->onOffCrane, KeyCode::K);
    // The engine is started and given 60 frames first, so that a crane mode still off after Tab
    // can be put down to the key and not to a dead engine.
    game.tap(KeyCode::V);  // the crane's engine
    game.rig.frames(60);
    game.tap(KeyCode::Tab);
    EXPECT_FALSE(game.crane().onOffCrane_Bool) << "the old key does nothing now";
    game.tap(KeyCode::K);
    EXPECT_TRUE(game.crane().onOffCrane_Bool) << "the player's key switches to crane mode";
    // A pad control works by holding down the bound keyboard key, so after the rebinding Y has to
    // show up as K and no longer as Tab.
    game.rig.world.input().keyEvent(KeyCode::PadY, true);  // and the pad's chord holds the new key
    game.rig.frames(1);
    EXPECT_TRUE(game.rig.world.input().getKey(KeyCode::K));
    game.rig.world.input().keyEvent(KeyCode::PadY, false);
    game.rig.frames(1);
    // K had switched crane mode on, so the same key coming from the pad switches it off again.
    // This shows the crane acted on it, beyond the key merely reading as held.
    EXPECT_FALSE(game.crane().onOffCrane_Bool);
}

// A binding lives in three places: the bindings table, the KeyController in the scene and the
// touch button that holds the same key. The test follows a swap and a reset through them.
TEST(ControlsApplier, ResetRestoresTheScenesKeysAndTheTouchButtonsFollow) {
    TempFolder folder;
    CraneGame game(folder / "settings.json");
    ControlsApplier& c = game.controls();
    const ControlAction& hook = *findControlAction("crane.onOffHook");
    const ControlAction& sling = *findControlAction("crane.cargoCapture");
    ASSERT_TRUE(c.bindings().rebindKey(hook, KeyCode::Return, ClashPolicy::Swap).applied);
    // rebindKey and resetGroup change the table alone; Apply copies the result into the scene's
    // key map and touch buttons. Unlike Save in the test above, it is used here without looking at
    // the file.
    c.Apply();
    KeyController& map = *game.rig.world.findFirst<KeyController>();
    EXPECT_EQ(map.onOffHook, KeyCode::Return);
    EXPECT_EQ(map.cargoCapture, KeyCode::N) << "swapped";
    // Reads the button's key through the type registry, by component and field name, as a whole
    // number that is then cast back to a KeyCode. The names are plain strings, so renaming the
    // component or its field breaks this at run time and not at compile time.
    auto touchKeyOf = [&](const char* path) {
        Object* o = game.rig.world.find(path);
        EXPECT_TRUE(o) << path;
        Value v;
        std::string error;
        EXPECT_TRUE(readField(game.rig.types, *o->getComponentByTypeName("TouchKey"), "key", v, error)) << error;
        return static_cast<KeyCode>(v.as<std::int64_t>());
    };
    EXPECT_EQ(touchKeyOf("Level0/Rig/Controls/TopBar/Hook"), KeyCode::Return) << "the Hook button holds the hook's key";
    EXPECT_EQ(touchKeyOf("Level0/Rig/Controls/TopBar/Sling"), KeyCode::N);

    // Hook and sling are both in the Crane group, so one reset undoes both sides of the swap: N
    // goes back to the hook and Return to the sling.
    c.bindings().resetGroup(ControlGroup::Crane);
    c.Apply();
    EXPECT_EQ(map.onOffHook, KeyCode::N);
    EXPECT_EQ(map.cargoCapture, KeyCode::Return);
    EXPECT_EQ(touchKeyOf("Level0/Rig/Controls/TopBar/Hook"), KeyCode::N);
    EXPECT_EQ(c.bindings().key(sling), KeyCode::Return);
}

TEST(ControlsApplier, BadEntriesInTheSettingsAreLoggedAndTheRestApplies) {
    TempFolder folder;
    // Written before the game is built, because CraneGame reads the file in its constructor.
    writeBytes(folder / "settings.json",
               R"({"controls": {"keys": {"crane.onOffHook": "Nope", "crane.turning": "F5"}, "deadZone": 0.5,
                   "orbit": {"sensitivity": 2, "invert": true}}})");
    CraneGame game(folder / "settings.json");
    EXPECT_EQ(game.rig.world.findFirst<KeyController>()->turning, KeyCode::F5);
    // The unknown key name leaves the hook on its default N, while F5 from the same object is
    // accepted.
    EXPECT_EQ(game.rig.world.findFirst<KeyController>()->onOffHook, KeyCode::N);
    EXPECT_TRUE(game.rig.log.contains("controls.keys.crane.onOffHook: expected a keyboard key name"));
    EXPECT_FLOAT_EQ(game.rig.world.input().stickDeadZone(), 0.5f);
    // The "orbit" section ends up as the tuning of the pointer axis: the factor 2 and the
    // inversion both arrive on "Mouse Y".
    EXPECT_EQ(game.rig.world.input().axisTuning("Mouse Y"), (AxisTuning{2.0f, true}));
}

}  // namespace
}  // namespace sw::test
