/*
 * Runs the same checks over the four modes' success panels, which share the SuccessPanel interface
 * and differ in the keys they advance, the loading text and the log line. A table row supplies a
 * factory for its panel, and build places that panel in a scene with a new ParkingManager. A frame
 * must run before the buttons are used, because the panel looks for its manager then.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/levels/SuccessPanels.h"
#include "tests/game/levels/LevelFixture.h"

namespace sw::test {
namespace {

struct PanelCase {
    const char* name;
    Mode mode;
    bool loadingOnRetry;
    std::function<SuccessPanel&(Object&)> add;
};

// Returns the concrete panel as its base type, so that panels of all four classes fit the one
// function type in the table.
template <class T>
SuccessPanel& addPanel(Object& o) {
    return o.addComponent<T>();
}

// Tests below pick rows by position, 0 for the crane and 3 for the dozer, so the order matters.
const PanelCase kPanels[] = {
    {"successvinc", Mode::Crane, false, addPanel<successvinc>},
    {"successforklift", Mode::Forklift, true, addPanel<successforklift>},
    {"SuccessTraktor", Mode::Tractor, true, addPanel<SuccessTraktor>},
    {"Success", Mode::Dozer, false, addPanel<Success>},
};

class SuccessPanelsTest : public LevelFixture {
protected:
    // Points manager at the newest one; after unloadAllScenes the pointer is stale until the next
    // call.
    SuccessPanel& build(const PanelCase& c) {
        manager = &makeManager();
        SuccessPanel& panel = c.add(make("Panel"));
        panel.LoadingTXT = makeText("LoadingText");
        panel.LoadingTXT->text = "Retry?";
        return panel;
    }
    ParkingManager* manager = nullptr;
};

struct ContinueCase {
    int index, count;
};

// Continue adds one to both keys without comparing them: 0/5 becomes 1/6, although level 0 is not
// the newest of five. The store is emptied for each case so that the other modes' keys can be
// expected to read 0.
TEST_F(SuccessPanelsTest, ContinueAdvancesOnlyItsOwnModesPair) {
    for (const PanelCase& c : kPanels) {
        for (const ContinueCase& k : {ContinueCase{2, 2}, ContinueCase{0, 5}, ContinueCase{9, 9}}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(k.index) + "/" + std::to_string(k.count));
            store.deleteAll();
            const ModeKeys& keys = modeKeys(c.mode);
            store.setInt(keys.levelIdKey, k.index);
            store.setInt(keys.levelNumKey, k.count);
            SuccessPanel& panel = build(c);
            runFrames(1);
            panel.Continue();
            EXPECT_EQ(store.getInt(keys.levelIdKey), k.index + 1);
            EXPECT_EQ(store.getInt(keys.levelNumKey), k.count + 1);
            for (const ModeKeys& other : kModeKeys) {
                if (other.mode == c.mode) continue;
                EXPECT_EQ(store.getInt(other.levelIdKey), 0) << other.levelIdKey;
                EXPECT_EQ(store.getInt(other.levelNumKey), 0) << other.levelNumKey;
            }
            world.unloadAllScenes();
        }
    }
}

TEST_F(SuccessPanelsTest, OnlyTheDozerPanelLogsTheNewCount) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        store.setInt(modeKeys(c.mode).levelNumKey, 4);
        SuccessPanel& panel = build(c);
        runFrames(1);
        (void)log.take();
        panel.Continue();
        bool logged = false;
        // The stored count of 4 becomes 5, and the line joins the word and the new number without
        // a space.
        for (const LogLine& line : log.take()) logged = logged || line.text == "levelsuan5";
        EXPECT_EQ(logged, c.mode == Mode::Dozer);
        world.unloadAllScenes();
    }
}

TEST_F(SuccessPanelsTest, RetryShowsLoadingOnlyInTheForkliftAndTractorPanels) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.name);
        store.setInt(modeKeys(c.mode).levelIdKey, 3);
        SuccessPanel& panel = build(c);
        runFrames(1);
        panel.Retry();
        // The text set by build must survive in the panels that show no loading message.
        EXPECT_EQ(panel.LoadingTXT->text, c.loadingOnRetry ? "Loading..." : "Retry?");
        EXPECT_EQ(store.getInt(modeKeys(c.mode).levelIdKey), 3);
        world.unloadAllScenes();
    }
}

TEST_F(SuccessPanelsTest, ActiveHelperTogglesTheHelpObjectOnceTheManagerIsFound) {
    SuccessPanel& panel = build(kPanels[0]);
    Object& helper = *manager->Helper;
    Object& parent = make("HelpHolder");
    helper.setParent(&parent);
    panel.ActiveHelper();  // before the panel has looked for the manager: ignored
    EXPECT_FALSE(helper.activeSelf());
    runFrames(1);
    EXPECT_EQ(panel.manager.get(), manager);
    // The second toggle depends on this: a panel that asked whether the object is visible in the
    // hierarchy would get false both times and switch it on twice.
    parent.setActive(false);  // its own state flips, whatever its parents show
    panel.ActiveHelper();
    EXPECT_TRUE(helper.activeSelf());
    panel.ActiveHelper();
    EXPECT_FALSE(helper.activeSelf());
}

TEST_F(SuccessPanelsTest, ActiveHelperWithoutAManagerInTheSceneIsIgnored) {
    SuccessPanel& panel = addPanel<successvinc>(make("Panel"));
    runFrames(2);
    panel.ActiveHelper();
    EXPECT_EQ(panel.manager.get(), nullptr);
}

TEST_F(SuccessPanelsTest, DurdurPausesTheGameClockAndDevamResumesIt) {
    // The cast is valid only while row 3 creates a Success, the class that has durdur and devam.
    auto& panel = static_cast<Success&>(build(kPanels[3]));
    runFrames(1);
    panel.durdur();
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    const double before = world.time().time();
    runSeconds(1.0);
    EXPECT_EQ(world.time().time(), before);
    panel.devam();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    runSeconds(1.0);
    EXPECT_GT(world.time().time(), before);
}

}  // namespace
}  // namespace sw::test
