// TouchKey: an on-screen button that holds a key while it is pressed, so touch and mouse drive the
// same controls as the keyboard (the driving axes, the hand brake, the horn).
#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;

class TouchKey : public Component {
    SW_COMPONENT(TouchKey)
public:
    static void reflect(TypeBuilder<TouchKey>& t);

    // Bound to the button's press: the key goes down at the next frame.
    void press();
    // Bound to the button's release: the key goes up at the next frame.
    void release();
    // A button hidden while held (the controls vanish at a finish) lets its key go.
    void OnDisable() override;

    KeyCode key = KeyCode::None;

private:
    bool pressed = false;
};

}  // namespace sw
