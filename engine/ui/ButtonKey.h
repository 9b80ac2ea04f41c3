// ButtonKey: a keyboard key that works the on-screen button on its object (press with the key going
// down, release and click with it going up), so every on-screen control has a key. It writes the key
// after the button's caption on its label ("Crane engine  V"), or the pad chord that holds the key
// ("Crane engine  X") while a game controller was the last device used. The key acts only while the
// button is shown and usable, as a pointer would.
#pragma once

#include <string>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;
class Text;

class ButtonKey : public Component {
    SW_COMPONENT(ButtonKey)
public:
    static void reflect(TypeBuilder<ButtonKey>& t);

    // Writes "caption  key" on the label (when both are set).
    void Start() override;
    // Presses the button when the key goes down, releases and clicks it when the key comes up.
    void Update() override;
    // A key held while the button is hidden lets the button go, without a click.
    void OnDisable() override;

    // The short name a player reads on a key cap: "V", "3", "Enter", "Esc", "F1".
    [[nodiscard]] static std::string keyCap(KeyCode key);
    // Writes the label again (after the key or the pad chords changed).
    void refreshLabel();

    KeyCode key = KeyCode::None;
    Ref<Text> label;
    std::string caption;

private:
    bool held_ = false;
    // What the label was last written for, so it is rewritten only when that changes.
    InputDevice shownDevice_ = InputDevice::KeyboardMouse;
    std::uint64_t shownLabels_ = 0;
};

}  // namespace sw
