// CourseMenu: the checkpoint course's way back to the main menu (a button and Escape).
#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;

class CourseMenu : public Component {
    SW_COMPONENT(CourseMenu)
public:
    static void reflect(TypeBuilder<CourseMenu>& t);

    // Escape leaves for the menu.
    void Update() override;
    // Bound to the menu button: loads the main menu scene.
    void ExitToMenu();

    KeyCode key = KeyCode::Escape;
};

}  // namespace sw
