// The pause menu: its key opens and closes it and stops the game clock meanwhile; a blocking menu
// (finish, failure) keeps it shut; taking it away gives the clock back.
#include "game/shared/PauseMenu.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace sw::test {
namespace {

TEST(PauseMenu, KeyOpensAndClosesAndStopsTheClock) {
    Log log;
    log.setEcho(false);
    World world(log);
    Scene& scene = world.createScene("level");
    Object& root = scene.createObject("Pause");
    Object& panel = scene.createObject("Panel", &root);
    Object& help = scene.createObject("Help", &root);
    Object& finish = scene.createObject("FinishMenu");
    panel.setActive(false);
    help.setActive(false);
    finish.setActive(false);
    PauseMenu& menu = root.addComponent<PauseMenu>();
    menu.panel = &panel;
    menu.help = &help;
    menu.blockedBy = {&finish};
    // A scale other than 1 shows that closing the menu restores the value found on opening, and
    // not a fixed 1.
    world.time().setTimeScale(0.5f);
    // Press and release each get a frame of their own, so the menu sees the key go up before the
    // next tap presses it again.
    const auto tap = [&] {
        world.input().keyEvent(KeyCode::Escape, true);
        world.frame(0.02f);
        world.input().keyEvent(KeyCode::Escape, false);
        world.frame(0.02f);
    };
    tap();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    menu.ControlsHelp();
    EXPECT_TRUE(help.activeSelf());
    EXPECT_FALSE(panel.activeSelf()) << "the help takes the menu's place";
    menu.ControlsHelp();
    EXPECT_FALSE(help.activeSelf());
    EXPECT_TRUE(panel.activeSelf());
    // Opens the help once more, so the next tap comes while the help shows and the panel is
    // hidden; that single tap has to close both and restart the clock.
    menu.ControlsHelp();
    tap();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(help.activeSelf());
    EXPECT_EQ(world.time().timeScale(), 0.5f) << "the clock runs as before";

    finish.setActive(true);
    tap();
    EXPECT_FALSE(panel.activeSelf()) << "no pause over the finish menu";
    finish.setActive(false);

    // Opened by the call this time, not by the key. The clock must be back as soon as the root is
    // deactivated, since no frame runs before the check.
    menu.Pause();
    root.setActive(false);
    EXPECT_EQ(world.time().timeScale(), 0.5f) << "a menu taken away while open gives the clock back";
}

}  // namespace
}  // namespace sw::test
