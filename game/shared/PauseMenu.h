// PauseMenu: the in-level pause menu (content/prefabs/pause_menu.json). Its key (Escape; a gamepad's
// Start also sends Escape) or the top-bar button opens it: the game clock stops (time scale 0) and
// the panel offers resume, retry (the same level again), the controls help and the main menu.
// Any mode scene can instance the prefab; nothing in it names the crane.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;
class Object;

class PauseMenu : public Component {
    SW_COMPONENT(PauseMenu)
public:
    static void reflect(TypeBuilder<PauseMenu>& t);

    // The key opens the menu, or closes it while open.
    void Update() override;
    // A menu taken away while open gives the game clock back.
    void OnDisable() override;

    // Opens the menu and stops the game clock; ignored while a blocking menu (finish, failure) is shown.
    void Pause();
    // Closes the menu (and the help) and restarts the game clock.
    void Resume();
    // Loads this scene again: the level chosen in the progress store opens anew.
    void Retry();
    // Shows the controls help in the menu's place, or hides it and shows the menu again.
    void ControlsHelp();
    // Loads the main menu scene.
    void Menu();

    KeyCode key = KeyCode::Escape;
    Ref<Object> panel;
    Ref<Object> help;
    std::vector<Ref<Object>> blockedBy;
    std::string menuScene = "giris";

private:
    [[nodiscard]] bool blocked() const;
    bool paused_ = false;
    float scaleBefore_ = 1.0f;
};

}  // namespace sw
