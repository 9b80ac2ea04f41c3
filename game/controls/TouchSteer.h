// TouchSteer: an on-screen steering button that a single pointer can use while another control is
// held. Held down it steers like a key for as long as it is held; a short tap locks the steering
// to its side until it is tapped again or the opposite side is pressed, so a mouse player can lock
// the wheel and then hold Gas. While locked the button shows its lit colour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;
class Image;

class TouchSteer : public Component {
    SW_COMPONENT(TouchSteer)
public:
    static void reflect(TypeBuilder<TouchSteer>& t);

    // Bound to the button's press: a locked side unlocks, otherwise the key goes down.
    void press();
    // Bound to the button's release: a short press locks, a long one lets the key go.
    void release();
    // Lets the key go and drops the lock (the opposite side was pressed, or the controls hid).
    void unlock();
    // A button hidden while held or locked lets its key go.
    void OnDisable() override;

    KeyCode key = KeyCode::None;
    Ref<TouchSteer> opposite;     // the other side's button, unlocked when this one is pressed
    Ref<Image> face;              // tinted while locked
    Color lockedColor = Color::rgba8(255, 200, 40);
    float tapSeconds = 0.35f;     // a press shorter than this (real time) locks

private:
    void setFace(bool lit);

    bool down = false;       // the key is held by this button
    bool locked = false;     // held after the pointer let go
    bool unlocking = false;  // the current press only ends a lock
    double pressedAt = 0.0;  // real time of the press, seconds
    Color normalColor;       // the face's colour when not locked
    bool faceRead = false;
};

}  // namespace sw
