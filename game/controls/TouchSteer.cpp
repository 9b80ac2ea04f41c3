/*
 * Holds a steering key while its button is pressed, and keeps it held after a short tap until the
 * next press. down tracks whether the key-down is still owed a key-up, and locked whether a tap
 * left it held.
 */
#include "game/controls/TouchSteer.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

// The face's own colour is read once, before the first change overwrites it.
void TouchSteer::setFace(bool lit) {
    Image* image = face.get();
    if (!image) return;
    if (!faceRead) {
        normalColor = image->color;
        faceRead = true;
    }
    image->color = lit ? lockedColor : normalColor;
}

void TouchSteer::press() {
    if (key == KeyCode::None) return;
    if (locked) {
        unlock();
        unlocking = true;
        return;
    }
    unlocking = false;
    // Lets the opposite key go, locked or merely held, before this one goes down.
    if (TouchSteer* other = opposite.get()) other->unlock();
    down = true;
    pressedAt = time().unscaledTime();
    input().keyEvent(key, true);
}

void TouchSteer::release() {
    if (unlocking) {
        unlocking = false;
        return;
    }
    if (!down) return;
    // A tap returns with the key still down. With tapSeconds at 0.25, a release after 0.1 s locks
    // and one after 0.4 s lets go.
    if (time().unscaledTime() - pressedAt < tapSeconds) {
        locked = true;
        setFace(true);
        return;
    }
    down = false;
    input().keyEvent(key, false);
}

// Also ends a plain hold; does nothing when neither applies.
void TouchSteer::unlock() {
    if (locked) setFace(false);
    locked = false;
    if (!down) return;
    down = false;
    input().keyEvent(key, false);
}

void TouchSteer::OnDisable() {
    unlocking = false;
    unlock();
}

void TouchSteer::reflect(TypeBuilder<TouchSteer>& t) {
    t.field("key", &TouchSteer::key)
        .field("opposite", &TouchSteer::opposite)
        .field("face", &TouchSteer::face)
        .field("lockedColor", &TouchSteer::lockedColor)
        .field("tapSeconds", &TouchSteer::tapSeconds)
        .privateField("down", &TouchSteer::down)
        .privateField("locked", &TouchSteer::locked)
        .method("press", &TouchSteer::press)
        .method("release", &TouchSteer::release);
}

}  // namespace sw
