/*
 * Presses and releases an on-screen button by its methods, then reads UpArrow back from the
 * world's input after at least one frame.
 */
#include "game/controls/TouchKey.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/machines/MachineFixture.h"

namespace sw::test {
namespace {

class TouchKeyTest : public MachineFixture {
protected:
    TouchKeyTest() {
        button = &make("Gas").addComponent<TouchKey>();
        button->key = KeyCode::UpArrow;
        frames();
    }
    [[nodiscard]] bool held() { return world.input().getKey(KeyCode::UpArrow); }

    TouchKey* button = nullptr;
};

TEST_F(TouchKeyTest, HoldsItsKeyFromPressToReleaseAndFeedsTheAxis) {
    button->press();
    frames(3);
    EXPECT_TRUE(held());
    EXPECT_GT(world.input().getAxis("Vertical"), 0.0f);
    button->release();
    frames();
    EXPECT_FALSE(held());
}

TEST_F(TouchKeyTest, HidingAHeldButtonLetsTheKeyGo) {
    button->press();
    frames();
    // No release() is called here, so hiding the button must by itself let the key go.
    button->gameObject().setActive(false);
    frames();
    EXPECT_FALSE(held());
}

TEST_F(TouchKeyTest, ReleaseWithoutPressAndNoKeyLeaveTheKeyboardAlone) {
    hold(KeyCode::UpArrow);  // the keyboard's own key stays down
    // The button was not pressed, so its release must not lift a key the keyboard holds.
    button->release();
    frames();
    EXPECT_TRUE(held());
    // With no key assigned, a full press and release must leave UpArrow down.
    button->key = KeyCode::None;
    button->press();
    button->release();
    frames();
    EXPECT_TRUE(held());
}

}  // namespace
}  // namespace sw::test
