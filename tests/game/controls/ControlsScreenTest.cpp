// The controls screen in the main menu: every machine's controls, rebinding stored for the next
// level, Escape closing it.
#include "game/controls/ControlsScreen.h"

#include <gtest/gtest.h>

#include "tests/game/levels/GirisRig.h"

namespace sw::test {
namespace {

// The services are added before the menu opens and removed after its scenes are unloaded, so the
// screen has them for its whole life. The user file is read here, which means a test that wants
// stored settings must write them first.
struct MenuWithSettings {
    explicit MenuWithSettings(const std::filesystem::path& userFile) {
        settings.load(Settings::defaultsFile(kContent), userFile, rig.log);
        rig.world.addService(settings);
        rig.world.addService(rig.types);
        rig.openMenu();
    }
    ~MenuWithSettings() {
        rig.world.unloadAllScenes();
        rig.world.removeService(rig.types);
        rig.world.removeService(settings);
    }
    [[nodiscard]] std::string text(const std::string& path) const { return rig.at(path).getComponent<Text>()->text; }
    // The release needs its own frame, because a pad shoulder is decided on release: until then it
    // could still be the first half of a chord.
    void key(KeyCode k) {
        rig.world.input().keyEvent(k, true);
        rig.frames(1);
        rig.world.input().keyEvent(k, false);
        rig.frames(1);
    }

    Settings settings;
    GirisRig rig;
};

// The component sits on the parent and the panel below it is what gets switched on and off, so
// tests read the panel's activeSelf to tell whether the screen is open.
const std::string kPanel = "ControlsScreen/Panel";

TEST(ControlsScreen, TheMenuListsEveryMachineAndStoresARebinding) {
    TempFolder folder;
    MenuWithSettings menu(folder / "settings.json");
    menu.rig.click("Canvas/ControlsButton");
    menu.rig.frames(1);
    ASSERT_TRUE(menu.rig.at(kPanel).activeSelf());
    auto& screen = *menu.rig.at("ControlsScreen").getComponent<ControlsScreen>();

    std::vector<std::string> titles;
    // Pages wrap around, so the walk stops when the first title comes back; the limit of 20 ends
    // it should that title not return. There are 14 pages, so the loop breaks on the 15th look and
    // leaves the screen on "Driving" again.
    for (int i = 0; i < 20; ++i) {
        const std::string title = menu.text(kPanel + "/PageTitle");
        if (!titles.empty() && title == titles.front()) break;
        titles.push_back(title);
        screen.NextPage();
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Driving", "Crane (1/2)", "Crane (2/2)", "Outriggers (1/3)",
                                                "Outriggers (2/3)", "Outriggers (3/3)", "Forklift", "Loader (1/2)",
                                                "Loader (2/2)", "Backhoe (1/3)", "Backhoe (2/3)", "Backhoe (3/3)",
                                                "Cameras", "Sensitivity and touch layout"}));

    // Counting from "Driving" as 0, two Crane and three Outriggers pages put "Forklift" at 6.
    // Adding a page before it shifts this number as well as the list above.
    for (int i = 0; i < 6; ++i) screen.NextPage();
    ASSERT_EQ(menu.text(kPanel + "/PageTitle"), "Forklift");
    EXPECT_EQ(menu.text(kPanel + "/Row0/Label"), "Mast raise");
    EXPECT_EQ(menu.text(kPanel + "/Row0/Pad/Label"), "RS Up");
    // Rows are shared between the pages, so those a page doesn't need are hidden.
    EXPECT_FALSE(menu.rig.at(kPanel + "/Row2").activeSelf()) << "two controls, two rows";
    // The click makes the cell wait for a key, and the next key pressed becomes the binding
    // instead of acting on the menu.
    menu.rig.click(kPanel + "/Row0/Key");
    menu.key(KeyCode::M);
    EXPECT_EQ(menu.text(kPanel + "/Row0/Key/Label"), "M");
    // The file already holds the new key while the screen is still open: the rebinding is stored
    // at once and doesn't wait for closing.
    EXPECT_NE(readBytes(folder / "settings.json").find("\"forklift.Key2\": \"M\""), std::string::npos);

    menu.key(KeyCode::Escape);
    EXPECT_FALSE(menu.rig.at(kPanel).activeSelf());
    EXPECT_FALSE(menu.rig.world.input().keyCapture()) << "the keys are the menu's again";
}

// Works through one row, the horn, with its cells left in turn waiting, cancelled, bound and
// refused. Escape has two meanings here: during a capture it ends the capture, otherwise it closes
// the screen.
TEST(ControlsScreen, EscapeCancelsACaptureAndAPadPageTakesOnlyPadControls) {
    TempFolder folder;
    MenuWithSettings menu(folder / "settings.json");
    menu.rig.click("Canvas/ControlsButton");
    menu.rig.frames(1);
    menu.rig.click(kPanel + "/Row1/Pad");  // the horn
    // A key of the wrong kind neither binds nor cancels, which is why the prompt is still showing
    // afterwards.
    menu.key(KeyCode::H);                   // a keyboard key: still waiting for the pad
    EXPECT_EQ(menu.text(kPanel + "/Row1/Pad/Label"), "press a button");
    menu.key(KeyCode::Escape);
    EXPECT_EQ(menu.text(kPanel + "/Row1/Pad/Label"), "LS") << "cancelled: as it was";
    EXPECT_TRUE(menu.rig.at(kPanel).activeSelf()) << "the first Escape only cancels";

    menu.rig.click(kPanel + "/Row1/Pad");
    menu.key(KeyCode::PadRightShoulder);  // a shoulder let go alone is the control itself
    EXPECT_EQ(menu.text(kPanel + "/Row1/Pad/Label"), "RB");
    menu.rig.click(kPanel + "/Row1/Key");
    // The refused key ends with the label back at B, and the reason goes to the status line so the
    // player can see why nothing changed.
    menu.key(KeyCode::W);  // the game keeps W for driving
    EXPECT_EQ(menu.text(kPanel + "/Row1/Key/Label"), "B");
    EXPECT_EQ(menu.text(kPanel + "/Status"), "W is kept for driving and the menus");
}

}  // namespace
}  // namespace sw::test
