/*
 * Turns button presses into key events, with the pressed flag pairing them.
 */
#include "game/controls/TouchKey.h"

#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"

namespace sw {

void TouchKey::press() {
    if (key == KeyCode::None) return;
    pressed = true;
    input().keyEvent(key, true);
}

// The flag makes a second release do nothing, so OnDisable after a normal release sends no extra
// key-up.
void TouchKey::release() {
    if (!pressed) return;
    pressed = false;
    input().keyEvent(key, false);
}

void TouchKey::OnDisable() { release(); }

void TouchKey::reflect(TypeBuilder<TouchKey>& t) {
    t.field("key", &TouchKey::key)
        .privateField("pressed", &TouchKey::pressed)
        .method("press", &TouchKey::press)
        .method("release", &TouchKey::release);
}

}  // namespace sw
