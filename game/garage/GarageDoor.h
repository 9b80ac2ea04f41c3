// GarageDoor: the main menu's way into the garage.
#pragma once

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

// The garage scene's name; it holds "Garage", so menu prop cameras switch themselves off there.
inline constexpr std::string_view kGarageSceneName = "Garage";

class GarageDoor : public Component {
    SW_COMPONENT(GarageDoor)
public:
    static void reflect(TypeBuilder<GarageDoor>& t);

    // Button: opens the garage at the end of the frame.
    void OpenGarage();
};

}  // namespace sw
