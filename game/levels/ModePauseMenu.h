// ModePauseMenu: the pause menu of a driving level. Escape, the gamepad's Start or the top bar's
// Pause button stop the game clock (time scale 0) and show the panel with resume, retry, controls
// help and menu; resume (or the same keys again) sets the time scale back to 1. Leaving the level
// while paused (retry, menu, any scene load) also sets it back, so no scene opens frozen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;
class Object;

class ModePauseMenu : public Component {
    SW_COMPONENT(ModePauseMenu)
public:
    static void reflect(TypeBuilder<ModePauseMenu>& t);

    // The keys toggle the pause.
    void Update() override;
    // A pause never outlives the level: the clock runs again when the menu goes away.
    void OnDestroy() override;

    // Button: stops the clock and shows the panel.
    void Pause();
    // Button: hides the panel and runs the clock again.
    void Resume();
    // Button or key: pauses when running, resumes when paused.
    void Toggle();

    Ref<Object> panel;                            // shown while paused
    KeyCode pauseKey = KeyCode::Escape;           // keyboard pause
    KeyCode padKey = KeyCode::JoystickButton7;    // gamepad Start

private:
    bool paused = false;
};

}  // namespace sw
