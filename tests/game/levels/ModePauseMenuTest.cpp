// The driving levels' pause menu: the keys and buttons stop and start the game clock, one gamepad
// Start press (which also reports Escape) toggles once, and a level left while paused never leaves
// the next scene frozen.
#include "game/levels/ModePauseMenu.h"

#include "tests/game/levels/LevelFixture.h"

namespace sw::test {
namespace {

class ModePauseMenuTest : public LevelFixture {
protected:
    ModePauseMenuTest() {
        panel.setActive(false);
        menu.panel = &panel;
        runFrames(1);
    }
    Object& panel = make("PausePanel");
    ModePauseMenu& menu = make("Pause").addComponent<ModePauseMenu>();
};

TEST_F(ModePauseMenuTest, KeysAndButtonsStopAndStartTheClock) {
    world.input().keyEvent(KeyCode::Escape, true);
    runFrames(1);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_TRUE(panel.activeSelf());
    world.input().keyEvent(KeyCode::Escape, false);
    runFrames(1);
    EXPECT_EQ(world.time().timeScale(), 0.0f) << "releasing the key keeps the pause";

    // The gamepad's Start reports both its button and Escape in the same frame.
    world.input().keyEvent(KeyCode::JoystickButton7, true);
    world.input().keyEvent(KeyCode::Escape, true);
    runFrames(1);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(panel.activeSelf());

    menu.Toggle();
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    menu.Resume();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ModePauseMenuTest, LeavingWhilePausedRunsTheClockAgain) {
    menu.Pause();
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    world.unloadAllScenes();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(ModePauseMenuTest, LeavingUnpausedLeavesAnotherPauseAlone) {
    world.time().setTimeScale(0.0f);  // someone else's pause
    world.unloadAllScenes();
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    world.time().setTimeScale(1.0f);
}

}  // namespace
}  // namespace sw::test
