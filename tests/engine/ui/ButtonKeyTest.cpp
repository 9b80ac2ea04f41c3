// A key that works an on-screen button as a pointer would, and writes itself on the button's label.
#include "engine/ui/ButtonKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace sw {
namespace {

// Each key change is followed by a frame, because the button reacts when the world steps; events
// gathers the callbacks in the order they ran, so the comparisons check order as well as count.
TEST(ButtonKey, PressesReleasesAndClicksOnlyWhileTheButtonIsUsable) {
    Log log;
    log.setEcho(false);
    World world(log);
    Scene& scene = world.createScene("ui");
    Object& o = scene.createObject("Engine");
    Button& b = o.addComponent<Button>();
    std::vector<std::string> events;
    b.onPress.push_back([&] { events.push_back("press"); });
    b.onRelease.push_back([&] { events.push_back("release"); });
    b.onClick.push_back([&] { events.push_back("click"); });
    Text& label = scene.createObject("Label", &o).addComponent<Text>();
    ButtonKey& key = o.addComponent<ButtonKey>();
    key.key = KeyCode::V;
    key.label = &label;
    key.caption = "Crane engine";
    // The label is filled in by the frame: the caption, two spaces, then the key cap.
    world.frame(0.02f);
    EXPECT_EQ(label.text, "Crane engine  V");

    world.input().keyEvent(KeyCode::V, true);
    world.frame(0.02f);
    EXPECT_TRUE(b.pressed());
    world.input().keyEvent(KeyCode::V, false);
    world.frame(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));

    // The whole press and release happens while interactable is false, so neither end of it may
    // reach a callback.
    b.interactable = false;
    events.clear();
    world.input().keyEvent(KeyCode::V, true);
    world.frame(0.02f);
    world.input().keyEvent(KeyCode::V, false);
    world.frame(0.02f);
    EXPECT_TRUE(events.empty()) << "a button that cannot be used ignores its key";

    b.interactable = true;
    world.input().keyEvent(KeyCode::V, true);
    world.frame(0.02f);
    // No frame runs between hiding the object and the check, so the release has to come from the
    // deactivation itself. The list was last cleared before the ignored press, so it holds this
    // press alone.
    o.setActive(false);  // hidden while held: let go, no click
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST(ButtonKey, KeyCapsAreShort) {
    // Letters and function keys show their own name, a digit drops its prefix, and longer names
    // are shortened.
    const std::pair<KeyCode, const char*> cases[] = {{KeyCode::Alpha3, "3"},      {KeyCode::Return, "Enter"},
                                                     {KeyCode::Escape, "Esc"},    {KeyCode::F1, "F1"},
                                                     {KeyCode::LeftShift, "Shift"}, {KeyCode::V, "V"}};
    for (const auto& [k, cap] : cases) EXPECT_EQ(ButtonKey::keyCap(k), cap);
}

}  // namespace
}  // namespace sw
