// Field tests, ShowWhen and StepGuide on a small fixture: components whose fields (public and
// private) the tests read through reflection, as the crane HUD and the first level's guide do.
#include "game/shared/FieldTest.h"

#include <gtest/gtest.h>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/crane/CraneController.h"
#include "game/crane/ONOFFTruckCrane.h"
#include "game/shared/ShowWhen.h"
#include "game/shared/StepGuide.h"

namespace sw::test {
namespace {

// Holds a crane and its power switch in the state they are created in, which the tests build on:
// onHook_Bool and startCrane_Bool begin true, startArrow_Bool false.
struct SharedRig {
    Log log;
    World world{log};
    TypeRegistry types;
    Scene& scene;
    CraneController& crane;
    ONOFFTruckCrane& power;
    SharedRig() : scene(world.createScene("rig")), crane(scene.createObject("Crane").addComponent<CraneController>()),
                  power(scene.createObject("Power").addComponent<ONOFFTruckCrane>()) {
        log.setEcho(false);
        // Tests name fields as text and find them through this registry, so both sets of types
        // must be registered before a test is evaluated.
        registerEngineTypes(types);
        registerGameTypes(types);
        world.addService(types);
    }
    void frame() { world.frame(0.02f); }
};

TEST(FieldTest, ReadsBoolsNumbersTextsAndReferences) {
    SharedRig rig;
    // A float holds 0.75 exactly, so the >= case below can check the equal value without rounding
    // trouble.
    rig.crane.limitHook = 0.75f;
    Text& text = rig.scene.createObject("T").addComponent<Text>();
    text.text = "0";
    struct Case {
        const char* test;
        const Component* on;
        bool expected;
    };
    // Most fields appear with a test and its opposite, so an evaluation that returned the same
    // answer every time would fail. The quoted "0" compares as text, and null asks whether a
    // reference is set.
    const Case cases[] = {
        {"onHook_Bool == true", &rig.crane, true},      {"onHook_Bool != true", &rig.crane, false},
        {"startArrow_Bool == false", &rig.crane, true},  // private
        {"limitHook > 0.5", &rig.crane, true},          {"limitHook <= 0.5", &rig.crane, false},
        {"limitHook >= 0.75", &rig.crane, true},        {"limitHook < 1", &rig.crane, true},
        {"text == \"0\"", &text, true},                  {"text != \"0\"", &text, false},
        {"carControllerTruck == null", &rig.power, true}, {"carControllerTruck != null", &rig.power, false},
        {"startCrane_Bool == true", &rig.power, true},
    };
    for (const Case& c : cases) {
        FieldTest t;
        std::string error;
        ASSERT_TRUE(t.parse(c.test, error)) << c.test << ": " << error;
        EXPECT_EQ(t.holds(rig.types, *c.on, error), c.expected) << c.test;
    }
    FieldTest t;
    std::string error;
    // Parsing looks only at the form of the test, so an unknown field passes here. It is holds()
    // that meets the component, returns false and names the field in the error.
    ASSERT_TRUE(t.parse("noSuchField == 1", error));
    EXPECT_FALSE(t.holds(rig.types, rig.crane, error));
    EXPECT_NE(error.find("noSuchField"), std::string::npos) << error;
    // The first has no operator or value, the second no field name, and the third a value that is
    // neither a number, true, false, null nor quoted text. Clearing the error first makes sure
    // that any text found in it comes from this parse.
    for (const char* bad : {"onHook_Bool", "== true", "limitHook > soon"}) {
        error.clear();
        EXPECT_FALSE(t.parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Targets follow the tests every frame; orTests add an alternative; hiddenBy wins over both.
TEST(ShowWhen, ShowsTargetsWhileTheTestsHold) {
    SharedRig rig;
    Object& target = rig.scene.createObject("Target");
    Object& cover = rig.scene.createObject("Cover");
    cover.setActive(false);
    ShowWhen& show = rig.scene.createObject("Hud").addComponent<ShowWhen>();
    show.targets = {&target};
    show.sources = {&rig.crane};
    show.tests = {"onOffCrane_Bool == true"};
    // One alternative is enough: onHook_Bool turning false brings the target up while
    // startCrane_Bool is still true. The main test has to hold as well.
    show.orSources = {&rig.crane, &rig.power};
    show.orTests = {"onHook_Bool == false", "startCrane_Bool == false"};
    show.hiddenBy = {&cover};
    rig.frame();
    EXPECT_FALSE(target.activeSelf()) << "crane mode off";
    rig.crane.onOffCrane_Bool = true;
    rig.frame();
    EXPECT_FALSE(target.activeSelf()) << "neither alternative holds";
    rig.crane.onHook_Bool = false;
    rig.frame();
    EXPECT_TRUE(target.activeSelf());
    cover.setActive(true);
    rig.frame();
    EXPECT_FALSE(target.activeSelf()) << "hidden while the cover shows";
    cover.setActive(false);
    rig.frame();
    EXPECT_TRUE(target.activeSelf());

    show.toggleKey = KeyCode::F8;
    // The key acts on its press: one press hides the target although its tests hold, the release
    // changes nothing, and the next press shows it again. The release between them is needed for
    // the second press to count as new.
    rig.world.input().keyEvent(KeyCode::F8, true);
    rig.frame();
    EXPECT_FALSE(target.activeSelf()) << "hidden by hand";
    rig.world.input().keyEvent(KeyCode::F8, false);
    rig.frame();
    EXPECT_FALSE(target.activeSelf());
    rig.world.input().keyEvent(KeyCode::F8, true);
    rig.frame();
    EXPECT_TRUE(target.activeSelf()) << "and shown again";
}

TEST(ShowWhen, ABadTestIsLoggedAndChangesNothing) {
    SharedRig rig;
    Object& target = rig.scene.createObject("Target");
    ShowWhen& show = rig.scene.createObject("Hud").addComponent<ShowWhen>();
    show.targets = {&target};
    show.sources = {&rig.crane};
    // A single = is not an operator, so the test cannot be parsed. The target stays active, as it
    // was created, and the log names the object that carries the faulty test.
    show.tests = {"onOffCrane_Bool = true"};
    rig.frame();
    EXPECT_TRUE(target.activeSelf());
    EXPECT_TRUE(rig.log.contains("ShowWhen on 'Hud'"));
}

// Only the current step shows; a step whose test holds moves on (several in one frame if they all
// hold), and the done text follows the last.
TEST(StepGuide, ShowsOnlyTheNextStepAndMovesOnWhenItIsDone) {
    SharedRig rig;
    Text& text = rig.scene.createObject("Hint").addComponent<Text>();
    StepGuide& guide = rig.scene.createObject("Guide").addComponent<StepGuide>();
    guide.text = &text;
    guide.steps = {"engine", "mode", "hook"};
    // The three lists run in parallel: step i is done when tests[i] holds on sources[i]. The first
    // step reads the power switch, the other two the crane.
    guide.sources = {&rig.power, &rig.crane, &rig.crane};
    guide.tests = {"startCrane_Bool == false", "onOffCrane_Bool == true", "onHook_Bool == false"};
    guide.doneText = "done";
    rig.frame();
    EXPECT_EQ(text.text, "engine");
    // The second step's test holds from here on, but the first step's does not, so the guide stays
    // where it is.
    rig.crane.onOffCrane_Bool = true;
    rig.frame();
    EXPECT_EQ(text.text, "engine") << "steps go in order";
    // Starting the crane turns startCrane_Bool false, which ends the first step. The same frame
    // then passes the second and stops at the third, as onHook_Bool is still true.
    rig.power.StartCrane();
    rig.frame();
    EXPECT_EQ(text.text, "hook") << "the engine step done, the mode step was done already";
    rig.crane.onHook_Bool = false;
    rig.frame();
    EXPECT_EQ(text.text, "done");
}

}  // namespace
}  // namespace sw::test
