// DriverPanel: marks a HUD canvas that belongs to the driver's seat (drive pads, gear buttons,
// gauges). While the driver is out the on-foot switch hides it: its canvas stops drawing and taking
// pointers, the keys of its buttons (ButtonKey) stop pressing them and its held touch keys let go,
// whatever shows or hides the objects inside meanwhile. Showing it puts back exactly what hiding switched off.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;

class DriverPanel : public Component {
    SW_COMPONENT(DriverPanel)
public:
    static void reflect(TypeBuilder<DriverPanel>& t);

    // Switches off the canvas on this object and every button key and touch key below it (shown or not).
    void hide();
    // Switches back on what hide switched off.
    void show();
    [[nodiscard]] bool hidden() const { return hidden_; }

private:
    bool hidden_ = false;
    std::vector<Ref<Component>> switchedOff_;
};

}  // namespace sw
