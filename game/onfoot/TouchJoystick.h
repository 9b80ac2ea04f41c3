// TouchJoystick: an on-screen stick. The first finger (or the mouse) that goes down on its widget
// becomes its own until it lifts; meanwhile the stick reads where that finger stands from the
// widget's centre, as x and y in [-1, 1] (full deflection at half the widget's smaller side).
// Other fingers pressing it are ignored and its finger keeps it wherever it wanders, so two sticks
// work at once, one under each thumb.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
class RectTransform;

class TouchJoystick : public Component {
    SW_COMPONENT(TouchJoystick)
public:
    static void reflect(TypeBuilder<TouchJoystick>& t);

    // Follows its finger for this frame (once a frame, whoever asks first).
    void Update() override;
    // A hidden stick lets its finger go and reads zero.
    void OnDisable() override;

    // The deflection this frame, x right and y up, length at most 1; zero while no finger holds it.
    [[nodiscard]] Vec2 value();
    // True while a finger holds the stick.
    [[nodiscard]] bool held() const { return finger != kNoFinger; }

    Ref<RectTransform> knob;  // optional: moved with the finger to show the deflection
    float deadZone = 0.1f;    // deflections shorter than this read zero

    static constexpr int kNoFinger = -1000;

private:
    void refresh();
    void letGo();

    int finger = kNoFinger;     // id of the pointer that holds the stick
    Vec2 deflection;            // this frame's value
    std::int64_t readFrame = -1;  // the frame deflection belongs to
    Vec2 knobRest;              // the knob's anchoredPosition at rest
    bool knobRead = false;
};

}  // namespace sw
