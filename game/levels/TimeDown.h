// TimeDown: a stand-alone countdown in minutes and seconds ("2:5") that fails the mission manager
// on its own object once both run out, then stops.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Text;

class TimeDown : public Component {
    SW_COMPONENT(TimeDown)
public:
    static void reflect(TypeBuilder<TimeDown>& t);

    void Update() override;

    Ref<Text> _text;
    float seconds = 59.0f;  // seconds part of the remaining time
    float minutes = 0.0f;   // whole minutes of the remaining time
};

}  // namespace sw
