// KeyLabel: writes its text, with key tokens ("Hook  {N}") shown as the player presses them now
// (see KeyText.h), on the Text of its object, and again whenever the device last used, the pad
// chords or the player's keys change.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace sw {

template <class T>
class TypeBuilder;

class KeyLabel : public Component {
    SW_COMPONENT(KeyLabel)
public:
    static void reflect(TypeBuilder<KeyLabel>& t);

    // Writes the text.
    void Start() override;
    // Writes it again when what it shows has changed.
    void Update() override;

    std::string text;

private:
    void write();
    InputDevice shownDevice_ = InputDevice::KeyboardMouse;
    std::uint64_t shownLabels_ = 0;
    bool written_ = false;
};

}  // namespace sw
