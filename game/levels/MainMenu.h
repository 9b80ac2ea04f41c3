// MainMenu: menu buttons that load a scene by name behind the loading overlay, or quit.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;

class MainMenu : public Component {
    SW_COMPONENT(MainMenu)
public:
    static void reflect(TypeBuilder<MainMenu>& t);

    // Shows the loading overlay, then loads the scene called name in place of the current one.
    void LoadLevel(std::string name);
    // Quits the application.
    void Exit();

    Ref<Object> Loading;  // the loading overlay
};

}  // namespace sw
